/*
 * Converts between Windows-1251 bytes and Unicode. Each byte maps to one code point through
 * CodePoint, and ByteFor maps back, so both directions go through kHighHalf and the linear
 * Cyrillic range. Utf8From1251 and Cp1251FromUtf8 wrap these with UTF-8 encoding and decoding, and
 * a code point with no byte becomes '?'. The lowering functions work on the bytes directly.
 */
#include "text/text1251.h"

#include <cstdint>

namespace tamrel {
namespace {

// Unicode code points of 1251 bytes 0x80..0xBF; 0xC0..0xFF map to U+0410..U+044F.
constexpr uint16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

uint32_t CodePoint(unsigned char b) {
    if (b < 0x80) return b;
    // Bytes 0xC0..0xFF are 64 consecutive letters, so an offset is enough for them; only
    // 0x80..0xBF need the table.
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return kHighHalf[b - 0x80];
}

// At most three bytes are ever needed, because every code point CodePoint yields is below 0x10000;
// for example, 0x0410 gives 0xD0 0x90.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char ByteFor(uint32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
    // A linear search of the 64 entries, where the first match wins.
    for (int i = 0; i < 64; ++i)
        if (kHighHalf[i] == cp) return static_cast<char>(0x80 + i);
    // Code points above 0xFFFF and any missing from the table end here too, so '?' alone cannot
    // tell a real question mark from a miss; Byte1251Of tells them apart.
    return '?';
}

}  // namespace

char LowerChar1251(char c) {
    // Working on the unsigned byte makes the bytes above 0x7F compare as 0x80..0xFF.
    auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 32);  // А..Я
    switch (b) {  // the other Cyrillic capitals of the high half
        case 0xA8: return static_cast<char>(0xB8);  // Ё
        case 0x80: return static_cast<char>(0x90);  // Ђ
        case 0x81: return static_cast<char>(0x83);  // Ѓ
        case 0x8A: return static_cast<char>(0x9A);  // Љ
        case 0x8C: return static_cast<char>(0x9C);  // Њ
        case 0x8D: return static_cast<char>(0x9D);  // Ќ
        case 0x8E: return static_cast<char>(0x9E);  // Ћ
        case 0x8F: return static_cast<char>(0x9F);  // Џ
        case 0xA1: return static_cast<char>(0xA2);  // Ў
        case 0xA3: return static_cast<char>(0xBC);  // Ј
        case 0xA5: return static_cast<char>(0xB4);  // Ґ
        case 0xAA: return static_cast<char>(0xBA);  // Є
        case 0xAF: return static_cast<char>(0xBF);  // Ї
        case 0xB2: return static_cast<char>(0xB3);  // І
        case 0xBD: return static_cast<char>(0xBE);  // Ѕ
        default: return c;
    }
}

std::string Lower1251(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerChar1251(c);
    return out;
}

std::string LowerLatin(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string Utf8From1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Cp1251FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        size_t len;
        // The lead byte gives the length, one to four bytes, and its length bits are masked off.
        if (b < 0x80) { cp = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        // A sequence cut off by the end of the text gives one '?' and ends the output.
        if (i + len > text.size()) { out += '?'; break; }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            // Each continuation byte adds six bits: D0 AF gives 0x10 << 6 | 0x2F = 0x42F, which
            // ByteFor maps to 0xDF.
            cp = (cp << 6) | (cb & 0x3F);
        }
        // On a bad continuation only the lead byte is consumed, so the next byte is read again as
        // a lead.
        if (!ok) { out += '?'; ++i; continue; }
        out += ByteFor(cp);
        i += len;
    }
    return out;
}

}  // namespace tamrel

namespace tamrel {

uint32_t CodePointOf1251(char c) { return CodePoint(static_cast<unsigned char>(c)); }

int Byte1251Of(uint32_t cp) {
    const char b = ByteFor(cp);
    // ByteFor also returns '?' for a miss, so -1 is returned unless the code point really was '?'.
    if (b == '?' && cp != '?') return -1;
    return static_cast<unsigned char>(b);
}

}  // namespace tamrel
