#pragma once
// A character that answers reserved-word reads and writes from memory of its
// own, standing in for a client's memory where no client is read: tamrel-run
// on the simulated desktop and the tests. Writes are kept, so a script that
// sets `chardir` reads the new value back.
#include <array>
#include <map>
#include <mutex>

#include "values/reserved_words.h"

namespace tamrel {

class SimulatedCharacter final : public ClientValues {
public:
    SimulatedCharacter();

    void set(Reserved w, std::string value);
    void setSkill(int number, int tenths);
    // Reads fail while the character is unreachable (a closed client).
    void setReachable(bool reachable);

    std::optional<std::string> read(Reserved w, int skill, platform::RawProcess process, int clientVersion) override;
    bool write(Reserved w, platform::RawProcess process, int clientVersion, uint32_t value) override;

private:
    std::mutex mutex_;
    bool reachable_ = true;
    std::map<Reserved, std::string> values_;
    std::array<int, kSkillCount> skills_{};
};

}  // namespace tamrel
