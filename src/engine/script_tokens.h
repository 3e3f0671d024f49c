#pragma once
// The colouring of a script line: which spans of a line are command words,
// variables, reserved words, labels, comments, numbers and quoted text. It
// reads a line as the run does: the same comment cut, word split and quoting
// rule, the command table the line is dispatched through and the reserved
// words that expansion replaces (only as whole words, and never between
// quotes).
#include <cstdint>
#include <string_view>
#include <vector>

namespace tamrel {

enum class TokenKind : uint8_t {
    Plain,     // everything no other kind claims; also an unrecognised command word
    Command,   // word 0 when the command table has a handler for it
    Variable,  // #name, $name, %name (with a slot number after a dot)
    Reserved,  // a reserved word where expansion replaces it (skills [...] too)
    Label,     // a label line's word 0 (the rest of that line stays plain), and
               // the label a goto or gosub names
    Comment,   // from the first "//" to the end of the line
    Number,    // an integer form: 12, 0x1F, 0FF, and 5s, 2m, 1h as delays
    Quoted,    // text between double quotes, the quotes included
    Count
};

struct Token {
    uint32_t start = 0;   // byte offset in the line
    uint32_t length = 0;
    TokenKind kind = TokenKind::Plain;
    bool operator==(const Token&) const = default;
};

// The coloured spans of `line` (1251 text, no line break), in order and not
// overlapping; what lies between them is plain text.
std::vector<Token> TokenizeLine(std::string_view line);

// Byte offset of word n of the line's word split (n = 0: the command word),
// or of the line's first character when it has no such word. The comment is
// cut first, as the run cuts it.
size_t WordOffset(std::string_view line, int n);

}  // namespace tamrel
