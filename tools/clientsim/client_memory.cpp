#include "client_memory.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace clientsim {
namespace {

// 0x500000-0x1600000: every address of the versions up to "3.0.0g". The
// section is uninitialised ("b"), so it costs no room in the file; the
// linker places it at 0x500000, above the program's own code and data.
constexpr uintptr_t kSectionStart = 0x500000;
constexpr size_t kSectionSize = 0x1100000;
__attribute__((section(".cmem,\"bw\" #"), used)) unsigned char g_clientMemory[kSectionSize];

struct Placed {
    uintptr_t start;
    size_t size;
};
std::vector<Placed> g_reserved;  // pages reserved outside the section

bool InSection(uintptr_t address, size_t size) {
    const auto start = reinterpret_cast<uintptr_t>(g_clientMemory);
    return start == kSectionStart && address >= start && address + size <= start + kSectionSize;
}

bool InReserved(uintptr_t address, size_t size) {
    for (const Placed& p : g_reserved)
        if (address >= p.start && address + size <= p.start + p.size) return true;
    return false;
}

bool Reserve(uintptr_t address, size_t size) {
    if (InReserved(address, size)) return true;
    const uintptr_t page = address & ~static_cast<uintptr_t>(0xFFFF);  // allocation granularity
    const size_t span = ((address + size - page) + 0xFFFF) & ~static_cast<size_t>(0xFFFF);
    void* p = VirtualAlloc(reinterpret_cast<void*>(page), span, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!p) return false;
    g_reserved.push_back({page, span});
    return true;
}

}  // namespace

std::vector<std::string> PlaceBlocks(const std::vector<tamrel::MemoryBlock>& blocks) {
    std::vector<std::string> problems;
    for (const auto& b : blocks) {
        const uintptr_t address = b.address;
        if (!InSection(address, b.bytes.size()) && !Reserve(address, b.bytes.size())) {
            char line[96];
            std::snprintf(line, sizeof line, "cannot place %u bytes at 0x%08x (error %lu)",
                          static_cast<unsigned>(b.bytes.size()), b.address, GetLastError());
            problems.emplace_back(line);
            continue;
        }
        std::memcpy(reinterpret_cast<void*>(address), b.bytes.data(), b.bytes.size());
    }
    return problems;
}

bool WriteValue(uint32_t address, uint32_t value) {
    if (address == 0 || (!InSection(address, 4) && !InReserved(address, 4))) return false;
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), &value, 4);
    return true;
}

}  // namespace clientsim
