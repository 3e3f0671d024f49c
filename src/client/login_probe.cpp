/*
 * Follows the version's message pointer two levels into a client's memory and copies 16 bytes from
 * the final address as text. ReadPointer builds a little-endian 32-bit value. A zero address or a
 * short read at any step returns false before `text` is assigned.
 */
#include "client/login_probe.h"

#include <array>
#include <cstring>

namespace tamrel {
namespace {

// A zero address is refused without reading. The bytes are combined low first, so 01 02 03 04
// gives 0x04030201.
bool ReadPointer(platform::Processes& processes, platform::RawProcess process, uint32_t address, uint32_t& out) {
    if (address == 0) return false;
    uint8_t bytes[4];
    if (processes.readMemory(process, address, bytes, sizeof bytes) != sizeof bytes) return false;
    out = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
          static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

}  // namespace

bool ReadLoginProbe(platform::Processes& processes, const ClientAddresses& addresses, platform::RawProcess process,
                    int version, std::string& text) {
    uint32_t holder = 0, address = 0;
    if (!ReadPointer(processes, process, addresses.at(AddressRow::MessagePointer, version), holder)) return false;
    if (!ReadPointer(processes, process, holder, address) || address == 0) return false;
    std::array<char, kLoginProbeBytes> bytes{};
    if (processes.readMemory(process, address, bytes.data(), bytes.size()) != bytes.size()) return false;
    // strnlen stops at the first 0 or after 16 bytes, so a text with no terminator keeps all 16.
    text.assign(bytes.data(), strnlen(bytes.data(), bytes.size()));
    return true;
}

}  // namespace tamrel
