#include "client/record_list.h"

#include <gtest/gtest.h>

#include "client/char_display.h"

namespace tamrel {
namespace {

TEST(RecordList, FillsFromTheStoredFormAndKeepsIt) {
    RecordList list;
    EXPECT_EQ(list.rows().size(), 1u);  // never zero rows
    list.fill({"1,2,3,", "0000ABCD,2147483648,12,", "door,chest,",}, false);
    const auto rows = list.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].identifier, "43981");       // a leading 0 is hexadecimal
    EXPECT_EQ(rows[1].identifier, "2147483648");  // unsigned
    EXPECT_EQ(rows[2].description, "");          // the descriptions ran out
    EXPECT_EQ(list.lookup("2"), "2147483648");
    EXPECT_EQ(list.lookup("02"), std::nullopt);
    EXPECT_EQ(list.lookup("4"), std::nullopt);
    list.fill(list.text(), true);
    EXPECT_EQ(list.rows()[0].identifier, "00000ABCD");  // "0" and eight digits
    EXPECT_EQ(list.text().values, "00000ABCD,080000000,00000000C,");

    list.fill({",", ",", ","}, false);
    EXPECT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.text().numbers, ",");
}

TEST(RecordList, TableFiles) {
    auto text = ParseTableFile("1,2,\r\n5,6,\r\na,b,\r\n");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->values, "5,6,");
    EXPECT_EQ(TableFileText(*text), "1,2,\r\n5,6,\r\na,b,\r\n");
    EXPECT_FALSE(ParseTableFile("1,\n2,\n"));
    EXPECT_FALSE(ParseTableFile(""));
}

TEST(CharDisplay, Texts) {
    EXPECT_EQ(DirectionText(0), "N (0)");
    EXPECT_EQ(DirectionText(7), "NW (7)");
    EXPECT_EQ(DirectionText(9), "- (9)");
    EXPECT_EQ(TargetKindSuffix(2), " (Ground)");
    EXPECT_EQ(TargetKindSuffix(4), " (unknown)");
    EXPECT_EQ(SkillText(25), "Magery (25)");
    EXPECT_EQ(SkillText(50), "unknown (50)");
    EXPECT_EQ(SpellText(17), "Firball (17)");
    EXPECT_EQ(SpellText(-1), "unknown (-1)");
    EXPECT_TRUE(IsEmptyBottleMessage("You put the empty bottless in your pack."));
    EXPECT_FALSE(IsEmptyBottleMessage("You put the empty bottle in your bag."));

    CharParams c;
    c[CharField::Hits] = 77;
    c[CharField::Str] = 90;
    c[CharField::Gold] = 5;
    c[CharField::X] = 1500;
    c[CharField::Y] = 1600;
    EXPECT_EQ(StatusListEntries(c)[0], "77/90");
    CaptionChecks checks;
    checks.hits = checks.gold = checks.coords = checks.drinkTimer = true;
    EXPECT_EQ(CaptionWithValues("Ultima Online - Bob (Shard)   -   h.1", checks, c, 7),
              "Ultima Online - Bob (Shard)   -   h.77   g.5     1500  1600    3");
    EXPECT_EQ(CaptionWithValues("Ultima Online - Bob   -   h.1", checks, c, -1),
              "Ultima Online - Bob   -   h.77   g.5     1500  1600");
    const std::string longCaption(300, 'a');
    EXPECT_EQ(CaptionWithValues(longCaption, {}, c, -1), std::string(255, 'a') + "   -");
}

}  // namespace
}  // namespace tamrel
