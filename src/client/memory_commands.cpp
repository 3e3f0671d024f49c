/*
 * Carries out the readmem and writemem script commands. Each expands its parameters with
 * ExpandParams, turns the address word into a 32-bit number with NumberOf, and takes the type from
 * the first letter of the type word (b, w, d, c or s, in any case). readmem reads through
 * ReadTyped and stores the result, or "-1", in the named variable. writemem packs the value into
 * little-endian bytes and writes them to the process from runClientProcess, doing nothing when
 * that process is 0.
 */
#include "client/memory_commands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "i18n/engine_texts.h"
#include "platform/platform.h"
#include "text/faults.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "values/expand_params.h"
#include "values/slot_values.h"
#include "values/store_variable.h"

namespace tamrel {
namespace {

// This is the longest text that is read or written, and also the largest value its one-byte length
// prefix can hold.
constexpr size_t kMaxText = 255;

// A number word; a leading 0 makes it hexadecimal.
int64_t NumberOf(std::string text) {
    // For example, "0400" becomes "0x0400" and reads as 1024, while "400" stays decimal and "0x10"
    // is left alone. A lone "0" is decimal. A word that cannot be read throws EConvertError.
    if (text.size() >= 2 && text[0] == '0' && text[1] != 'x' && text[1] != 'X') text.insert(0, "0x");
    const auto v = TryStrToInt64(text);
    if (!v) throw EConvertError("'" + text + "' is not a valid integer value");
    return *v;
}

// Only the first byte is lowered, so "Dword" and "d" both select 'd'. An empty word gives '\0',
// which no case handles.
char TypeLetter(const std::string& word) { return word.empty() ? '\0' : LowerChar1251(word[0]); }

// What was read as the variable's text; no value when nothing could be read
// or the type is unknown.
std::optional<std::string> ReadTyped(SlotValues& t, uint64_t address, char type, const std::string& lengthWord) {
    auto& processes = t.platform().processes();
    const platform::RawProcess p = t.runClientProcess();
    if (p == 0) return std::nullopt;
    uint8_t b[kMaxText] = {};
    // A read counts only when every byte asked for arrives.
    auto read = [&](size_t n) { return processes.readMemory(p, address, b, n) == n; };
    switch (type) {
        case 'b': return read(1) ? std::optional(std::to_string(b[0])) : std::nullopt;
        case 'w': return read(2) ? std::optional(std::to_string(b[0] | (b[1] << 8))) : std::nullopt;
        case 'd': {
            if (!read(4)) return std::nullopt;
            // Bytes are assembled low first and printed unsigned, so FF FF FF FF reads as
            // 4294967295.
            const uint32_t v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
            return std::to_string(v);
        }
        case 'c': return read(1) ? std::optional(std::string(1, static_cast<char>(b[0]))) : std::nullopt;
        case 's': {
            // With no length word, nothing is read for 's'. The length is clamped to 0..255 and
            // includes the prefix byte.
            const int64_t wanted = lengthWord.empty() ? 0 : NumberOf(lengthWord);
            const size_t count = static_cast<size_t>(std::clamp<int64_t>(wanted, 0, kMaxText));
            if (count == 0) return std::nullopt;
            const size_t got = processes.readMemory(p, address, b, count);
            if (got == 0) return std::nullopt;
            // The first byte read is the text's length, capped by the bytes that came after it.
            // For example, a length word of 10 and a prefix of 20 give 9 characters. A read that
            // returns only the prefix yields an empty text.
            const size_t length = std::min<size_t>(b[0], got - 1);
            return std::string(reinterpret_cast<const char*>(b + 1), length);
        }
        default: return std::nullopt;
    }
}

}  // namespace

void ReadMemCommand(SlotValues& t, const std::string& line, int lineIndex) {
    // Parameter 1 is the variable's name as written. It must start with # or $ and have at least
    // one more character.
    const std::string variable = ExpandParams(t, line, 1);  // as written
    if (variable.size() < 2 || (variable[0] != '#' && variable[0] != '$'))
        t.EndRunWithError("(" + std::to_string(lineIndex) + t.Msg(msg::kCantDefineVariable));
    // The number is cut to 32 bits before widening, so an address of -1 becomes 0xFFFFFFFF.
    const auto address = static_cast<uint64_t>(static_cast<uint32_t>(NumberOf(ExpandParams(t, line, 2))));
    const char type = TypeLetter(ExpandParams(t, line, 3));
    // A failed read or an unknown type stores the text "-1".
    StoreVariable(t, variable, ReadTyped(t, address, type, ExpandParams(t, line, 4)).value_or("-1"));
}

void WriteMemCommand(SlotValues& t, const std::string& line, int) {
    const std::string value = ExpandParams(t, line, 1);  // as written
    const auto address = static_cast<uint64_t>(static_cast<uint32_t>(NumberOf(ExpandParams(t, line, 2))));
    const char type = TypeLetter(ExpandParams(t, line, 3));
    std::vector<uint8_t> bytes;
    switch (type) {
        case 'b': case 'w': case 'd': {
            // The value is cut to 32 bits and written low byte first, one to four bytes by type.
            // For example, 300 written as 'b' stores 44.
            const auto v = static_cast<uint32_t>(NumberOf(value));
            const size_t width = type == 'b' ? 1 : type == 'w' ? 2 : 4;
            for (size_t i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
            break;
        }
        case 'c':
            // An empty value writes nothing for 'c'.
            if (value.empty()) return;
            bytes.push_back(static_cast<uint8_t>(value[0]));
            break;
        case 's': {
            // The length byte followed by the text.
            const size_t length = std::min(value.size(), kMaxText);
            // A value longer than 255 bytes is cut to 255, so its length always fits in the
            // one-byte prefix.
            bytes.push_back(static_cast<uint8_t>(length));
            bytes.insert(bytes.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
            break;
        }
        default: return;
    }
    const platform::RawProcess p = t.runClientProcess();
    if (p) t.platform().processes().writeMemory(p, address, bytes.data(), bytes.size());  // not checked
}

}  // namespace tamrel
