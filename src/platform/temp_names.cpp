#include "platform/temp_names.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

namespace tamrel::platform {
namespace {

constexpr std::string_view kMark = ".~tamrel-";
constexpr std::string_view kEnd = ".tmp";
constexpr size_t kDigits = 16;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

uint64_t FreshTempToken() {
    // The system's random source, mixed with the clock and a count: two
    // writers never draw alike, even where the random source is weak.
    static std::atomic<uint64_t> count{0};
    static const uint64_t seed = [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }();
    uint64_t x = seed ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (++count * 0x9E3779B97F4A7C15ull);
    // splitmix64's finaliser: every input bit reaches every output bit.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string TempNameSuffix(uint64_t token) {
    char digits[kDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(token));
    return std::string(kMark) + digits + std::string(kEnd);
}

bool IsOwnTempName(std::string_view targetName, std::string_view name) {
    if (targetName.empty() || name.size() != targetName.size() + kMark.size() + kDigits + kEnd.size()) return false;
    // Names are compared as the system compares them: without regard to the
    // case of Latin letters.
    for (size_t i = 0; i < targetName.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(targetName[i]) != lower(name[i])) return false;
    }
    name.remove_prefix(targetName.size());
    if (name.substr(0, kMark.size()) != kMark) return false;
    name.remove_prefix(kMark.size());
    for (size_t i = 0; i < kDigits; ++i)
        if (!IsHexDigit(name[i])) return false;
    return name.substr(kDigits) == kEnd;
}

}  // namespace tamrel::platform
