/*
 * Converts 1251 text to and from UTF-16 by going through UTF-8, so the engine's own 1251 and UTF-8
 * conversions do the mapping. Only the UTF-8 and UTF-16 step is done here, by hand, and only for
 * one- to three-byte sequences.
 */
#include "text/utf16.h"

#include <cstdint>

#include "text/text1251.h"

namespace tamrel {

// Through UTF-8, whose conversions to and from 1251 are the engine's own.
std::u16string Utf16From1251(std::string_view text) {
    const std::string utf8 = Utf8From1251(text);
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        size_t n = 1;
        // A lead byte of 0xE0 or above is read as three bytes, and one of 0xC0 or above as two.
        // Otherwise, or when too few bytes follow, the byte itself becomes the unit. Example: D0
        // 96 gives (0x10 << 6) | 0x16 = 0x416.
        if (c >= 0xE0 && i + 2 < utf8.size()) {
            cp = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            cp = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
            n = 2;
        }
        out.push_back(static_cast<char16_t>(cp));  // 1251 lies inside the basic plane
        i += n;
    }
    return out;
}

std::string Cp1251FromUtf16(std::u16string_view text) {
    std::string utf8;
    for (char16_t u : text) {
        const auto cp = static_cast<uint32_t>(u);
        if (cp < 0x80) {
            utf8.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // Surrogate halves become '?' here. Other units are encoded, and Cp1251FromUtf8 then
            // turns those with no 1251 form into '?'.
            utf8.push_back('?');  // half of a pair: no 1251 form
        } else {
            utf8.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return Cp1251FromUtf8(utf8);
}

}  // namespace tamrel
