/*
 * Turns arbitrary bytes into a quoted JSON string literal. The text is walked one position at a
 * time, and each position is first checked as a UTF-8 sequence. A byte that does not start a valid
 * sequence becomes the UTF-8 bytes of U+FFFD. Quotes, backslashes and controls are escaped, and
 * any other valid sequence is copied whole.
 */
#include "cli/json_text.h"

#include <cstdio>

namespace tamrel::cli {
namespace {

// Length of the valid UTF-8 sequence at text[i], or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    // Bytes are read as unsigned char so that lead bytes of 0x80 and above compare correctly even
    // where char is signed.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t n;
    unsigned min;
    if (c < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only encode values below 0x80, and
    // 0xF5 and above would go past 0x10FFFF. For example, 0xE2 gives n = 3 and min = 0x800.
    if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000;
    else return 0;
    // A sequence cut off by the end of the text is invalid, so only its lead byte is replaced and
    // the bytes after it are scanned again.
    if (i + n > text.size()) return 0;
    // Keeps the lead byte's payload bits: n = 2 gives mask 0x1F, n = 3 gives 0x0F, and n = 4 gives
    // 0x07.
    unsigned code = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, which is below 0x800), values above 0x10FFFF,
    // and the UTF-16 surrogate range.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = Utf8Length(text, i);
        // Only one byte is replaced and the next byte is tried as a new lead. So "\xFFA" becomes
        // U+FFFD followed by "A".
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        // These tests only look at the lead byte. A multi-byte sequence starts at 0xC2 or above,
        // so it always reaches the final branch and is copied in full.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    out += '"';
    return out;
}

}  // namespace tamrel::cli
