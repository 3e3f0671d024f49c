#pragma once
// The editor's colours: one style for each kind of token of a script line,
// in the normal scheme and in the system's high-contrast themes.
#include <array>
#include <cstdint>

#include "engine/script_tokens.h"

namespace tamrel {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The colours a high-contrast theme lets the user choose; each of them is
// made readable on the theme's window background, so they are the only
// foregrounds used there. A view maps them to the system's colours
// (COLOR_WINDOWTEXT, COLOR_HOTLIGHT, COLOR_GRAYTEXT).
enum class SystemColour : uint8_t { WindowText, HotLight, GrayText };

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

struct TokenStyle {
    Rgb colour;            // on kEditorBackground
    SystemColour system;   // the high-contrast colour
    FontStyle font;        // the same in both schemes
};

// The normal scheme's background (the edit control's usual white).
inline constexpr Rgb kEditorBackground{255, 255, 255};

// Indexed by TokenKind.
const std::array<TokenStyle, static_cast<size_t>(TokenKind::Count)>& TokenStyles();
inline const TokenStyle& StyleOf(TokenKind kind) { return TokenStyles()[static_cast<size_t>(kind)]; }

// The contrast ratio of two colours (1 to 21) as accessibility guidelines
// define it; text wants at least 4.5.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace tamrel
