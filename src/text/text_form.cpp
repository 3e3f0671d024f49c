/*
 * Reads a text file's bytes into the engine's Windows-1251 text, choosing the encoding by
 * byte-order mark, and writes 1251 text back in the form recorded at read time. DecodeTextFile
 * sends a UTF-8 mark to FromUtf8 and a UTF-16 mark to FromUtf16; any other file is taken as 1251
 * unless it holds a NUL byte. Both decoders pass each code point through Append1251 and stop at
 * the first malformed sequence or unmappable character with a refused result. EncodeTextFile
 * reverses this for a kept form, and TextFormName names a form for messages.
 */
#include "text/text_form.h"

#include <cstdint>
#include <cstdio>

#include "text/text1251.h"

namespace tamrel {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The character at `offset` of a text that reads as characters of its
// encoding, stated as its place for a message.
std::string Place(size_t offset) { return "at byte " + std::to_string(offset); }

// Appends the 1251 byte of `cp`; when 1251 has none, `out` is left unchanged, `error` names the
// code point as U+XXXX with its byte offset, and false is returned.
bool Append1251(std::string& out, uint32_t cp, size_t offset, std::string& error) {
    const int b = Byte1251Of(cp);
    if (b < 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", cp);
        error = std::string("the character ") + hex + " " + Place(offset) + " has no Windows-1251 form";
        return false;
    }
    out += static_cast<char>(b);
    return true;
}

// The text stays empty, but the form is kept, so the result still says which encoding was tried.
DecodedText Refused(TextForm form, std::string error) { return {{}, form, std::move(error)}; }

DecodedText FromUtf8(std::string_view bytes, size_t start) {
    const TextForm form{TextEncoding::Utf8Bom};
    DecodedText d{{}, form, {}};
    d.text.reserve(bytes.size());
    for (size_t i = start; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        uint32_t cp;
        size_t len;
        // The lead byte gives the sequence length and its payload bits. A continuation byte or a
        // byte of 0xF8 and above cannot lead. Example: D0 96 gives 0x10, then (0x10 << 6) | 0x16 =
        // 0x416.
        if (b < 0x80) { cp = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1Fu; len = 2; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0Fu; len = 3; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07u; len = 4; }
        else return Refused(form, "the file is not valid UTF-8 " + Place(i));
        // A sequence cut off by the end of the file is refused before any byte past the end is
        // read.
        if (i + len > bytes.size()) return Refused(form, "the file is not valid UTF-8 " + Place(i));
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return Refused(form, "the file is not valid UTF-8 " + Place(i));
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // The offset in the message counts from the start of the file, mark included.
        if (!Append1251(d.text, cp, i, d.error)) return Refused(form, d.error);
        i += len;
    }
    return d;
}

DecodedText FromUtf16(std::string_view bytes, bool littleEndian) {
    const TextForm form{littleEndian ? TextEncoding::Utf16LeBom : TextEncoding::Utf16BeBom};
    // An odd size would leave a last unit with only one byte, so it is refused before decoding.
    if (bytes.size() % 2 != 0) return Refused(form, "the UTF-16 file has an odd number of bytes");
    DecodedText d{{}, form, {}};
    d.text.reserve(bytes.size() / 2);
    // Starts at 2 to skip the mark, which the caller has already checked.
    for (size_t i = 2; i < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
        // Example: little-endian bytes 16 04 give lo 0x16 and hi 0x04, so the unit is 0x0416.
        const uint32_t unit = (static_cast<uint32_t>(hi) << 8) | lo;
        // Every character 1251 has lies in the basic plane: a surrogate
        // half, paired or not, has no 1251 form.
        if (!Append1251(d.text, unit, i, d.error)) return Refused(form, d.error);
    }
    return d;
}

}  // namespace

DecodedText DecodeTextFile(std::string_view bytes) {
    // The three-byte UTF-8 mark is tested before the two-byte UTF-16 marks, and FF FE and FE FF
    // cannot both match.
    if (bytes.substr(0, 3) == kUtf8Mark) return FromUtf8(bytes, kUtf8Mark.size());
    if (bytes.substr(0, 2) == kUtf16LeMark) return FromUtf16(bytes, true);
    if (bytes.substr(0, 2) == kUtf16BeMark) return FromUtf16(bytes, false);
    const size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        return Refused({}, "a NUL byte " + Place(nul) + " (UTF-16 text without its byte-order mark?)");
    // Unmarked bytes are kept as they are, with the default Cp1251 form.
    return {std::string(bytes), {}, {}};
}

std::string EncodeTextFile(std::string_view text, TextForm form) {
    std::string out;
    switch (form.encoding) {
        case TextEncoding::Cp1251:
            return std::string(text);
        case TextEncoding::Utf8Bom:
            return std::string(kUtf8Mark) + Utf8From1251(text);
        case TextEncoding::Utf16LeBom:
        case TextEncoding::Utf16BeBom: {
            const bool le = form.encoding == TextEncoding::Utf16LeBom;
            out.reserve(2 + text.size() * 2);
            out += le ? kUtf16LeMark : kUtf16BeMark;
            // Each 1251 byte becomes exactly one 16-bit unit, high byte first for big-endian,
            // after the two-byte mark.
            for (char c : text) {
                const uint32_t cp = CodePointOf1251(c);
                const char lo = static_cast<char>(cp & 0xFF), hi = static_cast<char>(cp >> 8);
                out += le ? lo : hi;
                out += le ? hi : lo;
            }
            return out;
        }
    }
    // Reached only for a value outside the listed encodings: the text is returned unchanged, as
    // 1251.
    return std::string(text);
}

std::string_view TextFormName(TextForm form) {
    switch (form.encoding) {
        case TextEncoding::Cp1251: return "Windows-1251";
        case TextEncoding::Utf8Bom: return "UTF-8";
        case TextEncoding::Utf16LeBom:
        case TextEncoding::Utf16BeBom: return "UTF-16";
    }
    return "";
}

}  // namespace tamrel
