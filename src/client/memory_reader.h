#pragma once
// Reads and writes the character values in a client's memory at the fixed
// addresses of its version. Each group of values is read with the fewest
// copies: a pointer hop (two for older versions) and one block. A read fails
// when the version has no address for the item or fewer bytes than asked
// were copied.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "client/char_params.h"
#include "client/client_versions.h"
#include "platform/platform.h"

namespace tamrel {

struct StatusGroup {
    std::string Name;  // Windows-1251
    uint16_t Hits = 0, Str = 0, Stam = 0, Dex = 0, Mana = 0, Int = 0;
    uint32_t Gold = 0;
    uint16_t Armor = 0, Weight = 0;
};

struct PositionGroup {
    int32_t X = 0, Y = 0, Z = 0;
};

struct TargetPosition {
    int16_t X = 0, Y = 0, Z = 0;
};

// The one-byte switches of the client's options menu.
enum class ClientToggle { Names, Transparency, Criminal, Pathfind, AlwaysRun };

enum class Calibration { Done, NotNeeded, ReadFailed };

class ClientMemoryReader {
public:
    ClientMemoryReader(platform::Processes& processes, ClientAddresses& addresses)
        : processes_(processes), addresses_(addresses) {}

    using Process = platform::RawProcess;

    std::optional<StatusGroup> readStatus(Process p, int version);
    std::optional<std::string> readMessage(Process p, int version);
    std::optional<PositionGroup> readPosition(Process p, int version);
    std::optional<uint8_t> readDirection(Process p, int version);
    // A 4-byte value at its row (last object, target cursor, ...).
    std::optional<uint32_t> readValue(Process p, int version, AddressRow row);
    std::optional<TargetPosition> readLastTargetPosition(Process p, int version);
    std::optional<int16_t> readSkill(Process p, int version, int index);
    std::optional<std::array<int16_t, kCharSkillCount>> readSkills(Process p, int version);
    std::optional<uint32_t> readWar(Process p, int version);
    std::optional<uint32_t> readHidden(Process p, int version);
    std::optional<uint8_t> readToggle(Process p, int version, ClientToggle t);
    // The console's text (version "2.0.3" only).
    std::optional<std::string> readConsoleText(Process p, int version);

    bool writeValue(Process p, int version, AddressRow row, uint32_t value);
    bool writeWalkDirection(Process p, int version, uint32_t value);
    // axis 0, 1, 2: x, y, z.
    bool writeLastTargetPosition(Process p, int version, int axis, uint32_t value);
    // The value, then the war flag set or cleared to match.
    bool writeWar(Process p, int version, uint32_t value);
    bool writeToggle(Process p, int version, ClientToggle t, bool on);

    // Replaces the status pointer of versions 0..3 by the value found at its
    // original address in the given client.
    Calibration calibrate(Process p, int version);

    // Every value of the character, as the display shows them; a group
    // that cannot be read leaves its fields 0 and sets `failed`.
    CharParams readAll(Process p, int version, bool& failed);

private:
    bool read(Process p, uint32_t address, void* buffer, size_t size);
    bool write(Process p, uint32_t address, uint64_t value, size_t size);
    std::optional<uint32_t> readU32(Process p, uint32_t address);

    platform::Processes& processes_;
    ClientAddresses& addresses_;
};

}  // namespace tamrel
