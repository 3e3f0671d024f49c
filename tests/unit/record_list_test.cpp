/*
 * Checks the record list, which holds numbered records with identifiers and descriptions, the
 * three-line table file it is loaded from and saved to, and the helpers that turn character values
 * into display text. A list takes three comma-terminated lines (record numbers, identifiers,
 * descriptions) through fill, whose flag picks the hexadecimal display form for identifiers, and
 * text() hands the stored form back so the list can be refilled from itself. ParseTableFile checks
 * a whole file and reports the failing line with a reason. fill, given the same million-record
 * text the parser refuses, keeps only the first 550 rows. The display helpers map numbers to names
 * and rebuild a window caption from the chosen character values.
 */
#include "client/record_list.h"

#include <gtest/gtest.h>

#include "client/char_display.h"

namespace tamrel {
namespace {

TEST(RecordList, FillsFromTheStoredFormAndKeepsIt) {
    RecordList list;
    // A list shows one row even before any fill, and the empty fill further down leaves one row as
    // well.
    EXPECT_EQ(list.rows().size(), 1u);  // never zero rows
    // With the flag false, 0000ABCD is read as hexadecimal because of its leading 0 and shown in
    // decimal: 0xABCD is 43981. 2147483648 is larger than a signed 32-bit value can hold but is
    // kept as unsigned.
    list.fill({"1,2,3,", "0000ABCD,2147483648,12,", "door,chest,",}, false);
    const auto rows = list.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].identifier, "43981");       // a leading 0 is hexadecimal
    EXPECT_EQ(rows[1].identifier, "2147483648");  // unsigned
    EXPECT_EQ(rows[2].description, "");          // the descriptions ran out
    // lookup matches the record number as text, so "02" does not find record 2 and "4" finds
    // nothing.
    EXPECT_EQ(list.lookup("2"), "2147483648");
    EXPECT_EQ(list.lookup("02"), std::nullopt);
    EXPECT_EQ(list.lookup("4"), std::nullopt);
    // Refilled from its own stored text with the flag true, each identifier becomes "0" plus eight
    // hex digits: 43981 becomes 00000ABCD, 2147483648 becomes 080000000 and 12 becomes 00000000C.
    // The stored values take that form as well.
    list.fill(list.text(), true);
    EXPECT_EQ(list.rows()[0].identifier, "00000ABCD");  // "0" and eight digits
    EXPECT_EQ(list.text().values, "00000ABCD,080000000,00000000C,");

    // Lines holding only a comma give no records, yet the list still shows one row and stores ","
    // as its numbers.
    list.fill({",", ",", ","}, false);
    EXPECT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.text().numbers, ",");
}

TEST(RecordList, TableFiles) {
    std::string error;
    // Lines end in CRLF and values is the second line. TableFileText writes the same bytes back.
    auto text = ParseTableFile("1,2,\r\n5,6,\r\na,b,\r\n", error);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->values, "5,6,");
    EXPECT_EQ(TableFileText(*text), "1,2,\r\n5,6,\r\na,b,\r\n");
    // An empty list, a hexadecimal identifier and lines past the third.
    EXPECT_TRUE(ParseTableFile(",\n,\n,\n", error));
    // The fourth line, more, is ignored.
    EXPECT_TRUE(ParseTableFile("7,\n0FFFFFFFF,\nbag,\nmore\n", error));
}

TEST(RecordList, MalformedTablesAreRefusedWithLineAndReason) {
    std::string error;
    std::string many[3];
    // Builds columns of 551 records, one more than a list holds.
    for (int i = 1; i <= kMaxRecords + 1; ++i) {
        many[0] += std::to_string(i) + ",";
        many[1] += "1,";
        many[2] += ",";
    }
    struct Case {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"", "line 1: a table file has three lines"},
        {"1,\n2,\n", "line 3: a table file has three lines"},
        {"1,2,3,\n100,\na,b,c,\n", "line 2: 1 items for 3 record numbers"},
        {"1,\n100,\na,b,\n", "line 3: 2 items for 1 record numbers"},
        {"1,\nabc,\nrock,\n", "line 2: the identifier 'abc' is not a number"},
        {"1,\n99999999999999999999,\nrock,\n", "line 2: the identifier '99999999999999999999' is not a number"},
        {"1,\n4294967296,\nrock,\n", "line 2: the identifier '4294967296' is out of range"},
        {"1,\n-5,\nrock,\n", "line 2: the identifier '-5' is out of range"},
        {"x,\n5,\nrock,\n", "line 1: the record number 'x' is not an integer"},
        {std::string("1,\n5,\nro") + '\0' + "ck,\n", "line 3: a NUL character"},
        {many[0] + "\n" + many[1] + "\n" + many[2] + "\n", "line 1: 551 records, more than 550"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(ParseTableFile(c.bytes, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // 550 records are the most a list holds: still a table.
    auto last = [](std::string& s) { s.erase(s.find_last_of(',', s.size() - 2) + 1); };
    for (auto& column : many) last(column);
    EXPECT_TRUE(ParseTableFile(many[0] + "\n" + many[1] + "\n" + many[2] + "\n", error)) << error;
}

// A table of a million records (15.8 MB, under the 16 MB cap of a table
// file) is refused at its count; a stored list that long fills the 550 rows
// a list holds. Both walk the text once (bench/ times the first).
TEST(RecordList, AMillionRecordsAreRefusedAtTheirCount) {
    std::string numbers, values, descriptions;
    for (int i = 1; i <= 1000000; ++i) {
        numbers += std::to_string(i) + ",";
        values += "1234567,";
        descriptions += ",";
    }
    const std::string file = numbers + "\r\n" + values + "\r\n" + descriptions + "\r\n";
    // 16u << 20 is 16 × 1,048,576 bytes.
    ASSERT_LT(file.size(), 16u << 20);  // a file the 16 MB cap lets through
    std::string error;
    EXPECT_FALSE(ParseTableFile(file, error));
    EXPECT_EQ(error, "line 1: 1000000 records, more than 550");
    RecordList list;
    list.fill({numbers, values, descriptions}, true);
    const auto rows = list.rows();
    ASSERT_EQ(rows.size(), 550u);
    EXPECT_EQ(rows.back().number, "550");
    // 1234567 has no leading 0, so it is read as decimal and shown as 0x12D687, padded to "0" plus
    // eight digits.
    EXPECT_EQ(rows.back().identifier, "00012D687");  // 1234567 in the hexadecimal display form
}

TEST(CharDisplay, Texts) {
    EXPECT_EQ(DirectionText(0), "N (0)");
    EXPECT_EQ(DirectionText(7), "NW (7)");
    // 9 is past the named directions, so "-" takes the place of a name.
    EXPECT_EQ(DirectionText(9), "- (9)");
    EXPECT_EQ(TargetKindSuffix(2), " (Ground)");
    EXPECT_EQ(TargetKindSuffix(4), " (unknown)");
    EXPECT_EQ(SkillText(25), "Magery (25)");
    EXPECT_EQ(SkillText(50), "unknown (50)");
    EXPECT_EQ(SpellText(17), "Firball (17)");
    EXPECT_EQ(SpellText(-1), "unknown (-1)");
    // The match is on the exact text as written; a different sentence is not matched.
    EXPECT_TRUE(IsEmptyBottleMessage("You put the empty bottless in your pack."));
    EXPECT_FALSE(IsEmptyBottleMessage("You put the empty bottle in your bag."));

    CharParams c;
    c[CharField::Hits] = 77;
    c[CharField::Str] = 90;
    c[CharField::Gold] = 5;
    c[CharField::X] = 1500;
    c[CharField::Y] = 1600;
    // The first status entry is hits over strength, 77 and 90 here.
    EXPECT_EQ(StatusListEntries(c)[0], "77/90");
    CaptionChecks checks;
    checks.hits = checks.gold = checks.coords = checks.drinkTimer = true;
    // The part after "   -   " (here h.1) is replaced by the current hits, gold, coordinates and a
    // last field for the drink timer value. The earlier dash inside "(Shard)" is not taken for the
    // separator.
    EXPECT_EQ(CaptionWithValues("Ultima Online - Bob (Shard)   -   h.1", checks, c, 7),
              "Ultima Online - Bob (Shard)   -   h.77   g.5     1500  1600    3");
    // With -1 the last field is left off.
    EXPECT_EQ(CaptionWithValues("Ultima Online - Bob   -   h.1", checks, c, -1),
              "Ultima Online - Bob   -   h.77   g.5     1500  1600");
    const std::string longCaption(300, 'a');
    // A 300-character caption with no separator is cut to 255 characters, and "   -" is added even
    // with no values chosen.
    EXPECT_EQ(CaptionWithValues(longCaption, {}, c, -1), std::string(255, 'a') + "   -");
}

}  // namespace
}  // namespace tamrel
