// The editor's colour table: every kind readable and told apart, in the
// normal scheme and in a high-contrast theme.
#include "shell/editor_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace tamrel {
namespace {

TEST(EditorColours, EveryKindIsReadableOnTheBackground) {
    for (size_t k = 0; k < TokenStyles().size(); ++k)
        EXPECT_GE(ContrastRatio(TokenStyles()[k].colour, kEditorBackground), 4.5) << "kind " << k;
}

TEST(EditorColours, KindsDifferInBothSchemes) {
    std::set<std::tuple<int, int, int, bool, bool>> normal;
    std::set<std::tuple<int, bool, bool>> highContrast;
    for (const TokenStyle& s : TokenStyles()) {
        normal.insert({s.colour.r, s.colour.g, s.colour.b, s.font.bold, s.font.italic});
        highContrast.insert({static_cast<int>(s.system), s.font.bold, s.font.italic});
    }
    EXPECT_EQ(normal.size(), TokenStyles().size());
    EXPECT_EQ(highContrast.size(), TokenStyles().size());
    // Plain text is the theme's own text colour.
    EXPECT_EQ(StyleOf(TokenKind::Plain).system, SystemColour::WindowText);
    EXPECT_EQ(StyleOf(TokenKind::Plain).font, FontStyle{});
}

TEST(EditorColours, ContrastRatioMatchesKnownPairs) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.01);
}

}  // namespace
}  // namespace tamrel
