// The arithmetic of the window's rows: widths, wrapping and stretching.
#include "shell/row_flow.h"

#include <gtest/gtest.h>

namespace tamrel {

// Lets gtest print a FlowPlace in failure messages as its x, line and width.
void PrintTo(const FlowPlace& p, std::ostream* os) { *os << "{x " << p.x << ", line " << p.line << ", w " << p.width << "}"; }

namespace {

// One layout case: the items' widths and stretch weights, the row width, and the places the layout
// should give.
struct FlowCase {
    const char* what;
    std::vector<FlowItem> items;
    int available;
    std::vector<FlowPlace> expected;
};


// The gap is 2. In the stretch case 30 + 20 + 10 plus two gaps is 64, and the spare 36 widens 20
// to 56. In the proportion case the spare 43 − 2 − 20 = 21 splits 1:2: the first item gets 7 and
// becomes 17, and the last takes the rest, becoming 24.
TEST(RowFlow, PlacesWrapsAndStretches) {
    const FlowCase cases[] = {
        {"fits on one line", {{30}, {40}, {20}}, 100, {{0, 0, 30}, {32, 0, 40}, {74, 0, 20}}},
        {"exactly full", {{49}, {49}}, 100, {{0, 0, 49}, {51, 0, 49}}},
        {"wraps the item that does not fit", {{50}, {40}, {30}}, 100, {{0, 0, 50}, {52, 0, 40}, {0, 1, 30}}},
        {"a stretching item takes the spare width", {{30}, {20, 1}, {10}}, 100, {{0, 0, 30}, {32, 0, 56}, {90, 0, 10}}},
        {"shares in proportion, the last takes the rest", {{10, 1}, {10, 2}}, 43, {{0, 0, 17}, {19, 0, 24}}},
        {"each wrapped line stretches on its own", {{60, 1}, {60, 1}}, 100, {{0, 0, 100}, {0, 1, 100}}},
        {"an item wider than the row gets the row", {{10}, {500}, {10}}, 100, {{0, 0, 10}, {0, 1, 100}, {0, 2, 10}}},
        {"no room at all", {{10}}, 0, {{0, 0, 0}}},
        {"nothing to place", {}, 100, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FlowLayout(c.items, c.available, 2), c.expected) << c.what;
}

// Whatever the widths, no two places of a line overlap and none leaves the row.
TEST(RowFlow, PlacesNeverOverlapNorLeaveTheRow) {
    // The sweep covers row widths from 0 upward with a gap of 3 and twelve items of width 1 to 90,
    // every third one stretching.
    for (int available : {0, 1, 37, 120, 233, 800}) {
        std::vector<FlowItem> items;
        for (int i = 0; i < 12; ++i) items.push_back({(i * 37) % 90 + 1, i % 3 == 0 ? 1 : 0});
        const auto places = FlowLayout(items, available, 3);
        ASSERT_EQ(places.size(), items.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_GE(places[i].x, 0);
            EXPECT_LE(places[i].x + places[i].width, available) << available << " item " << i;
            if (i > 0 && places[i].line == places[i - 1].line)
                EXPECT_GE(places[i].x, places[i - 1].x + places[i - 1].width + 3) << available << " item " << i;
            if (i > 0) EXPECT_GE(places[i].line, places[i - 1].line);
        }
    }
}

}  // namespace
}  // namespace tamrel
