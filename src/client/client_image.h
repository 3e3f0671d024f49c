#pragma once
// How a client of a given version holds a profile's values in its memory:
// the blocks of bytes to place at their addresses. The simulated desktop
// and clientsim.exe both lay out a profile with this, so the memory reader
// reads a simulated client exactly as it reads a real one.
#include <cstdint>
#include <vector>

#include "client/char_params.h"

namespace tamrel {

struct MemoryBlock {
    uint32_t address = 0;
    std::vector<uint8_t> bytes;
};

// The pointers of the version lead into this range, which no version's
// table uses: status, message, war/hidden and console objects live here.
constexpr uint32_t kClientArenaBase = 0x01000000;
constexpr uint32_t kClientArenaSize = 0x00001000;

// Every block a client of `version` holds for the character (values the
// version has no address for are left out).
std::vector<MemoryBlock> LayOutClientMemory(const CharParams& character, int version);

}  // namespace tamrel
