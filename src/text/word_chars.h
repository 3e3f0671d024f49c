#pragma once
// The characters that may form a word of a script line. Every other byte
// separates words. Defined on Windows-1251 bytes.

namespace tamrel {

constexpr bool IsWordChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 192) return true;  // Cyrillic А..я; Ё (168) and ё (184) are separators
    switch (c) {
        case '#': case '$': case '%': case '(': case ')': case '*': case '+':
        case '-': case '.': case '/': case ':': case '<': case '=': case '>':
        case '\\': case '_':
            return true;
        default:
            return false;
    }
}

inline bool IsWordChar(char c) { return IsWordChar(static_cast<unsigned char>(c)); }

}  // namespace tamrel
