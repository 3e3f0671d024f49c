#include "shell/editor_colours.h"

#include <algorithm>
#include <cmath>

namespace tamrel {
namespace {

// Kinds that share a high-contrast colour differ in their font, so every
// kind stays apart when the theme leaves only three colours.
constexpr std::array<TokenStyle, static_cast<size_t>(TokenKind::Count)> kStyles = {{
    /* Plain    */ {{0x00, 0x00, 0x00}, SystemColour::WindowText, {false, false}},
    /* Command  */ {{0x00, 0x00, 0xC0}, SystemColour::WindowText, {true, false}},
    /* Variable */ {{0x80, 0x00, 0x80}, SystemColour::HotLight, {false, false}},
    /* Reserved */ {{0x00, 0x6F, 0x6F}, SystemColour::HotLight, {true, false}},
    /* Label    */ {{0x7F, 0x40, 0x00}, SystemColour::WindowText, {true, true}},
    /* Comment  */ {{0x00, 0x70, 0x00}, SystemColour::GrayText, {false, true}},
    /* Number   */ {{0xB0, 0x00, 0x00}, SystemColour::HotLight, {false, true}},
    /* Quoted   */ {{0x5F, 0x5F, 0x00}, SystemColour::WindowText, {false, true}},
}};

double Linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

}  // namespace

const std::array<TokenStyle, static_cast<size_t>(TokenKind::Count)>& TokenStyles() { return kStyles; }

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tamrel
