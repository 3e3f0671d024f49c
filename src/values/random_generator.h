#pragma once
// The random generator all scripts share: seed := seed * 134775813 + 1, and a
// draw below R is the upper half of the 64-bit product seed * R.
#include <atomic>
#include <cstdint>

namespace tamrel {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0) : seed_(seed) {}
    void setSeed(uint32_t seed) { seed_.store(seed); }
    // An integer from 0 to range - 1; from range to 0 for a negative range;
    // 0 when range is 0.
    int32_t draw(int32_t range) {
        uint32_t seed = seed_.load(std::memory_order_relaxed);
        uint32_t next;
        do {
            next = seed * 134775813u + 1u;
        } while (!seed_.compare_exchange_weak(seed, next, std::memory_order_relaxed));
        return static_cast<int32_t>((static_cast<int64_t>(next) * range) >> 32);
    }

private:
    std::atomic<uint32_t> seed_;
};

}  // namespace tamrel
