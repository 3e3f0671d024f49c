/*
 * Parses integer text in two steps. ParseInteger checks the form and builds an unsigned magnitude
 * capped at a limit, then the Try functions apply the sign and the width. StrToInt turns a failed
 * parse into EConvertError.
 */
#include "text/int_conv.h"

#include <string>

#include "text/faults.h"

namespace tamrel {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct ParsedInteger {
    bool negative = false;
    bool hex = false;
    uint64_t magnitude = 0;
};

// Leading blanks, then "-"/"+" and decimal digits, or a hexadecimal prefix
// and hex digits. Fails on anything else or when the magnitude exceeds `limit`.
std::optional<ParsedInteger> ParseInteger(std::string_view t, uint64_t limit) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    ParsedInteger p;
    // A hexadecimal prefix takes the place of a sign, so "-$10" and "$-1" both fail.
    if (t[0] == '$' || t[0] == 'x' || t[0] == 'X') {
        p.hex = true;
        t.remove_prefix(1);
    } else if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        p.hex = true;
        t.remove_prefix(2);
    } else if (t[0] == '-' || t[0] == '+') {
        p.negative = t[0] == '-';
        t.remove_prefix(1);
    }
    // A prefix or a sign with no digits after it fails.
    if (t.empty()) return std::nullopt;
    const uint64_t base = p.hex ? 16 : 10;
    // Any character after the digits fails, trailing blanks included.
    for (char c : t) {
        int d = p.hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0) return std::nullopt;
        // This tests magnitude * base + d <= limit without overflowing. With limit 0xFFFFFFFF,
        // base 16 and d = 15, the largest magnitude allowed is 0xFFFFFFF, which gives 0xFFFFFFFF.
        if (p.magnitude > (limit - static_cast<uint64_t>(d)) / base) return std::nullopt;
        p.magnitude = p.magnitude * base + static_cast<uint64_t>(d);
    }
    return p;
}

}  // namespace

std::optional<int32_t> TryStrToInt(std::string_view text) {
    auto p = ParseInteger(text, 0xFFFFFFFFull);
    if (!p) return std::nullopt;
    // A hexadecimal form may use all 32 bits ($FFFFFFFF is -1); decimal must fit.
    if (p->hex) return static_cast<int32_t>(static_cast<uint32_t>(p->magnitude));
    if (p->negative) {
        // A negative decimal may reach 0x80000000, which is -2147483648.
        if (p->magnitude > 0x80000000ull) return std::nullopt;
        // The negation is done in 64 bits because 0x80000000 has no positive int32_t.
        return static_cast<int32_t>(-static_cast<int64_t>(p->magnitude));
    }
    if (p->magnitude > 0x7FFFFFFFull) return std::nullopt;
    return static_cast<int32_t>(p->magnitude);
}

int32_t StrToInt(std::string_view text) {
    if (auto v = TryStrToInt(text)) return *v;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::optional<int64_t> TryStrToInt64(std::string_view text) {
    auto p = ParseInteger(text, 0xFFFFFFFFFFFFFFFFull);
    if (!p) return std::nullopt;
    // Hexadecimal uses all 64 bits here, so $FFFFFFFFFFFFFFFF gives -1.
    if (p->hex) return static_cast<int64_t>(p->magnitude);
    if (p->negative) {
        if (p->magnitude > 0x8000000000000000ull) return std::nullopt;
        // The negation is done as unsigned, so 0x8000000000000000 gives the least int64_t.
        return static_cast<int64_t>(0 - p->magnitude);
    }
    if (p->magnitude > 0x7FFFFFFFFFFFFFFFull) return std::nullopt;
    return static_cast<int64_t>(p->magnitude);
}

}  // namespace tamrel
