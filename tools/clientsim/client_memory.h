#pragma once
// The client values at their fixed addresses in this process.
#include <cstdint>
#include <string>
#include <vector>

#include "client/client_image.h"

namespace clientsim {

// Copies each block to its address: inside the fixed section when it lies
// there, else into pages reserved at that address. Returns a line for each
// block that could not be placed.
std::vector<std::string> PlaceBlocks(const std::vector<tamrel::MemoryBlock>& blocks);

// Writes a 4-byte value at an address placed before; false when the
// address is not one of this process's client addresses.
bool WriteValue(uint32_t address, uint32_t value);

}  // namespace clientsim
