#pragma once
// The run states of a slot that other threads set and its script thread
// reads at every line: stop, running, pause, shown and step mode. They are
// bits of one atomic word, so the line loop reads them all with one load;
// each bit reads and writes like an atomic bool of its own.
#include <atomic>
#include <cstdint>

namespace tamrel {

struct RunState {
    static constexpr uint32_t kStop = 1u << 0;
    static constexpr uint32_t kRunning = 1u << 1;
    static constexpr uint32_t kPaused = 1u << 2;
    static constexpr uint32_t kShown = 1u << 3;
    static constexpr uint32_t kStep = 1u << 4;
};

// One bit of a run-state word.
class StateBit {
public:
    StateBit(std::atomic<uint32_t>& word, uint32_t bit) : word_(word), bit_(bit) {}
    StateBit(const StateBit&) = delete;

    bool load() const { return (word_.load(std::memory_order_acquire) & bit_) != 0; }
    void store(bool on) {
        if (on) word_.fetch_or(bit_, std::memory_order_acq_rel);
        else word_.fetch_and(~bit_, std::memory_order_acq_rel);
    }
    operator bool() const { return load(); }
    StateBit& operator=(bool on) {
        store(on);
        return *this;
    }
    StateBit& operator=(const StateBit& other) { return *this = other.load(); }

private:
    std::atomic<uint32_t>& word_;
    const uint32_t bit_;
};

}  // namespace tamrel
