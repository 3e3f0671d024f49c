/*
 * Tests the shell logic behind the character panel. The record lists are covered through their
 * add, delete, clear and description helpers and their decimal or hexadecimal value text, which
 * must survive settings storage and table files unchanged. The display tests write a CharParams
 * into simulated client memory for process kPid and add a client window owned by that process.
 * They then tick a CharDisplayTicker and check both the panel texts it returns and the window
 * caption it rewrites. The file ends with the ShowStat bit mapping and the panel arrangement
 * rules.
 */
#include "shell/char_panel.h"

#include <gtest/gtest.h>

#include "client/client_image.h"
#include "platform/sim/sim_desktop.h"
#include "shell/object_lists.h"

namespace tamrel {
namespace {

// ---- the object and target lists ------------------------------------------------

std::vector<std::string> Numbers(const RecordList& list) {
    // Collects only the number column, in row order.
    std::vector<std::string> out;
    for (const auto& r : list.rows()) out.push_back(r.number);
    return out;
}

TEST(ObjectLists, AddNumbersFromOneAndRefusesThe551stRecord) {
    RecordList list;
    EXPECT_EQ(AddRecord(list), 0u);  // the empty list's row becomes record "1"
    EXPECT_EQ(AddRecord(list), 1u);
    EXPECT_EQ(Numbers(list), (std::vector<std::string>{"1", "2"}));

    // Text columns are comma-terminated, one entry per record. The assertion below shows
    // kMaxRecords is 550.
    ListText full;
    full.numbers = full.values = full.descriptions = "";
    for (int i = 1; i <= kMaxRecords; ++i) {
        full.numbers += std::to_string(i) + ",";
        full.values += "7,";
        full.descriptions += ",";
    }
    list.fill(full, false);
    ASSERT_EQ(list.rows().size(), 550u);
    EXPECT_EQ(AddRecord(list), std::nullopt);
    EXPECT_EQ(list.rows().size(), 550u);

    // The next number counts, not the rows: a last record 550 ends the list.
    list.fill({"1,550,", "5,6,", "a,b,"}, false);
    EXPECT_EQ(AddRecord(list), std::nullopt);
    // The last number is 549, so the added row gets 550 at index 2 even though only two rows
    // existed.
    list.fill({"1,549,", "5,6,", "a,b,"}, false);
    EXPECT_EQ(AddRecord(list), 2u);
    EXPECT_EQ(list.rows().back().number, "550");
}

TEST(ObjectLists, DeleteClearAndTheOnlyRow) {
    RecordList list;
    list.fill({"1,2,3,", "10,20,30,", "a,b,c,"}, false);
    EXPECT_EQ(DeleteRecord(list, 2), 1u);  // the last row: the selection moves up
    EXPECT_EQ(DeleteRecord(list, 0), 0u);  // the row below takes its index
    ASSERT_EQ(Numbers(list), (std::vector<std::string>{"2"}));
    // Deleting the only row keeps the row: number and identifier are blanked, while the
    // description "b" stays.
    EXPECT_EQ(DeleteRecord(list, 0), 0u);
    const auto only = list.rows();
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].number, "");
    EXPECT_EQ(only[0].identifier, "");
    EXPECT_EQ(only[0].description, "b");
    EXPECT_EQ(AddRecord(list), 0u);
    EXPECT_EQ(list.rows()[0].number, "1");

    ClearRecords(list);
    // A cleared list holds one blank row, so every column is a single empty field.
    EXPECT_EQ(list.text().numbers, ",");
    EXPECT_EQ(list.text().descriptions, ",");
}

TEST(ObjectLists, ADescriptionWithACommaIsRefused) {
    RecordList list;
    list.fill({"1,2,", "10,20,", "door,chest,"}, false);
    // A comma would split the field in the comma-separated text and shift every later description.
    EXPECT_FALSE(SetDescription(list, 0, "front door, north"));
    EXPECT_EQ(list.text().descriptions, "door,chest,");  // nothing shifted
    EXPECT_TRUE(SetDescription(list, 0, "front door"));
    // Refilling from the stored text shows it still parses into the same two rows.
    list.fill(list.text(), false);
    EXPECT_EQ(list.rows()[1].description, "chest");
    EXPECT_EQ(list.rows()[0].description, "front door");
}

// FillList and the stored form: what is shown, and that storing and filling
// again changes nothing.
TEST(ObjectLists, FillListAndTheStoredFormRoundTrip) {
    // values is the text filled in, hex the display mode, and shown the expected value text
    // afterwards.
    struct Case {
        const char* values;
        bool hex;
        const char* shown;
    };
    const Case cases[] = {
        {"2147483648,", false, "2147483648,"},       // unsigned decimal
        {"4294967295,", false, "4294967295,"},
        {"080000000,", false, "2147483648,"},        // a leading 0 is hexadecimal
        {"2147483648,", true, "080000000,"},
        {"0FFFFFFFF,", true, "0FFFFFFFF,"},
        {"-2147483648,", false, "2147483648,"},     // what hex-off leaves is read back unsigned
        {"-1,", true, "0FFFFFFFF,"},
        {"0,", true, "000000000,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        RecordList list;
        list.fill({"7,", c.values, "x,"}, c.hex);
        EXPECT_EQ(list.text().values, c.shown);
        // Drops the trailing comma: "2147483648," gives lookup "2147483648".
        EXPECT_EQ(list.lookup("7"), std::string(c.shown, std::string(c.shown).size() - 1));

        SettingsModel settings;
        // ShowHex matches the case so the settings round trip reads back in the same mode.
        settings.setBoolean("Tamrel", "ShowHex", c.hex);
        StoreListInSettings(settings, ListKind::Targets, list);
        RecordList again;
        LoadListFromSettings(settings, ListKind::Targets, again);
        EXPECT_EQ(again.text().values, c.shown);
        std::string error;
        // The table file form must also round-trip, with numbers and descriptions untouched.
        const auto table = ParseTableFile(TableFileText(list.text()), error);
        ASSERT_TRUE(table) << error;
        again.fill(*table, c.hex);
        EXPECT_EQ(again.text().numbers, "7,");
        EXPECT_EQ(again.text().values, c.shown);
        EXPECT_EQ(again.text().descriptions, "x,");
    }
}

TEST(ObjectLists, ShowHexRewritesAndAReadFillsTheCell) {
    RecordList list;
    list.fill({"1,2,3,", "2147483648,12,,", ",,,"}, false);
    // A failed read (nullopt) puts "error" in the cell, and hex rewriting leaves it alone.
    StoreReadIdentifier(list, 2, std::nullopt, false);
    RewriteIdentifiers(list, true);
    // Hex adds a leading 0 to eight digits, so 12 becomes "00000000C".
    EXPECT_EQ(list.text().values, "080000000,00000000C,error,");
    RewriteIdentifiers(list, false);
    EXPECT_EQ(list.text().values, "-2147483648,12,error,");  // hex off: signed
    StoreReadIdentifier(list, 2, 0xFFFFFFFEu, false);
    EXPECT_EQ(list.rows()[2].identifier, "4294967294");  // a read: unsigned
    StoreReadIdentifier(list, 2, 0xFFFFFFFEu, true);
    EXPECT_EQ(list.rows()[2].identifier, "0FFFFFFFE");
}

TEST(ObjectLists, TableFilesOnDiskAndBadOnes) {
    platform::sim::SimDesktop desktop;
    RecordList list;
    list.fill({"1,2,", "0000ABCD,5,", "door,,"}, true);
    ASSERT_TRUE(SaveTable(desktop.files(), "doors.tbl", list));
    RecordList loaded;
    // nullopt means no error. Loading with hex off shows 0000ABCD as 43981, which is 0xABCD.
    EXPECT_EQ(LoadTable(desktop.files(), "doors.tbl", loaded, false), std::nullopt);
    EXPECT_EQ(loaded.text().values, "43981,5,");

    // The second line has one value for two numbers, and the message names that line.
    ASSERT_TRUE(desktop.files().write("bad.tbl", "1,2,\r\n5,\r\n,,\r\n"));
    const auto why = LoadTable(desktop.files(), "bad.tbl", loaded, false);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("line 2"), std::string::npos);
    EXPECT_EQ(loaded.text().values, "43981,5,");  // a bad table leaves the list
    // A missing file also returns a reason.
    EXPECT_TRUE(LoadTable(desktop.files(), "missing.tbl", loaded, false));
}

// ---- the display -----------------------------------------------------------------

constexpr uint32_t kPid = 4242;
constexpr int kVersion203 = 5;

// The constructor sets the character, writes it into kPid's memory and adds a client window owned
// by kPid whose caption ends in ")".
class CharDisplayTest : public ::testing::Test {
protected:
    CharDisplayTest() {
        character.Name = "Bob";
        character.LastMessage = "You see: a rock";
        const std::pair<CharField, int64_t> values[] = {
            {CharField::Hits, 77}, {CharField::Str, 90}, {CharField::Stam, 55}, {CharField::Dex, 60},
            {CharField::Mana, 40}, {CharField::Int, 45}, {CharField::Gold, 1234}, {CharField::Armor, 12},
            {CharField::Weight, 150}, {CharField::X, 1500}, {CharField::Y, 1600}, {CharField::Z, 5},
            {CharField::Direction, 2}, {CharField::LastTargetID, 22136}, {CharField::LastTargetKind, 1},
            {CharField::LastSpell, 3}, {CharField::LastSkill, 21}};
        for (auto [f, v] : values) character[f] = v;
        character.Skills[25] = 1005;
        place();
        window = desktop.addWindow({0, "Ultima Online", "Ultima Online - Bob (Shard)", {0, 0, 800, 600}, kPid, true});
    }
    // Must be called again after any change to character, as the drink test does, or the reader
    // still sees the old values.
    void place() {
        for (const auto& b : LayOutClientMemory(character, kVersion203))
            desktop.pokeMemory(kPid, b.address, b.bytes.data(), b.bytes.size());
    }
    // Picks the top client again on every tick. drinkSeconds is the countdown length, 5 unless
    // given.
    CharPanelTexts tick(const CaptionChecks& checks, int drinkSeconds = 5) {
        auto source = ChooseClientSource(CharSource::TopClient, desktop, {}, {});
        EXPECT_TRUE(source);
        return ticker.tick(desktop.windows(), reader, *source, kVersion203, true, checks, drinkSeconds);
    }

    platform::sim::SimDesktop desktop;
    ClientAddresses addresses;
    ClientMemoryReader reader{desktop.processes(), addresses};
    CharDisplayTicker ticker;
    CharParams character;
    platform::WindowHandle window = 0;
};

TEST_F(CharDisplayTest, ATickShowsTheCharacterAndRewritesTheCaption) {
    CaptionChecks checks;
    checks.hits = true;
    checks.coords = true;
    const CharPanelTexts t = tick(checks);
    EXPECT_EQ(t.name, "Bob");
    // Weight 150 is shown against Str 90, and armor 12 appears alone.
    EXPECT_EQ(t.status, (std::vector<std::string>{"77/90", "40/45", "55/60", "1234", "150/90", "12"}));
    ASSERT_EQ(t.skills.size(), 50u);
    // Skill values are tenths: 1005 shows as 100.5.
    EXPECT_EQ(t.skills[25], "100.5");
    EXPECT_EQ(t.position, "1500, 1600, 5");
    EXPECT_EQ(t.direction, "E (2)");
    EXPECT_EQ(t.lastTarget, "22136 (Item)");
    // The checked values are appended after the caption's last ")".
    EXPECT_EQ(desktop.caption(window), "Ultima Online - Bob (Shard)   -   h.77     1500  1600");
    tick(checks);  // the values are put after the ")" again, not appended twice
    EXPECT_EQ(desktop.caption(window), "Ultima Online - Bob (Shard)   -   h.77     1500  1600");

    desktop.setCaption(window, "Bare caption");
    tick({});  // no box checked: the caption is left alone
    EXPECT_EQ(desktop.caption(window), "Bare caption");
}

TEST_F(CharDisplayTest, TheDrinkCountdownShowsSecondsAndStops) {
    CaptionChecks checks;
    checks.drinkTimer = true;
    tick(checks);
    EXPECT_EQ(desktop.caption(window), "Ultima Online - Bob (Shard)   -");  // no countdown yet
    character.LastMessage = "You put the empty bottle in your pack.";
    place();
    // The bottle message starts a countdown of drinkSeconds, so 2 appears in the caption.
    tick(checks, 2);
    EXPECT_EQ(desktop.caption(window), "Ultima Online - Bob (Shard)   -    2");
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ticker.countdown().running());
        tick(checks, 2);  // the message stays: a running countdown is not restarted
        const std::string caption = desktop.caption(window);
        // The caption's last character is the single-digit countdown, so subtracting '0' gives the
        // seconds shown.
        shown.push_back(caption.back() - '0');
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 0, 0}));
    EXPECT_FALSE(ticker.countdown().running());
    tick(checks, 2);  // ended, the message still there: it starts again
    EXPECT_TRUE(ticker.countdown().running());
}

TEST_F(CharDisplayTest, AFailedReadLeavesTheListEmptyAndNoWindowMeansNoTick) {
    platform::sim::SimDesktop empty;
    ClientMemoryReader emptyReader{empty.processes(), addresses};
    // No memory is written for process 99, so every read fails and every text is empty.
    const auto w = empty.addWindow({0, "Ultima Online", "Ultima Online", {0, 0, 800, 600}, 99, true});
    auto source = ChooseClientSource(CharSource::TopClient, empty, {}, {});
    ASSERT_TRUE(source);
    EXPECT_EQ(source->window, w);
    const auto t = ticker.tick(empty.windows(), emptyReader, *source, kVersion203, true, {}, 5);
    EXPECT_EQ(t.status, std::vector<std::string>(6, ""));
    EXPECT_EQ(t.name, "");
    EXPECT_EQ(t.skills, std::vector<std::string>(50, ""));
    EXPECT_EQ(t.position, "");

    platform::sim::SimDesktop none;
    EXPECT_FALSE(ChooseClientSource(CharSource::TopClient, none, {}, {}));
    // With no windows and no top client, the shown-script source also finds nothing.
    EXPECT_FALSE(ChooseClientSource(CharSource::ShownScript, none, {}, {5, 6}));
    const auto program = ChooseClientSource(CharSource::ProgramClient, none, {1, 2}, {5, 6});
    ASSERT_TRUE(program);
    // ProgramClient yields a source even without windows, taking process 6 from the second list.
    EXPECT_EQ(program->process, 6u);
}

TEST(CharPanel, ShowStatBits) {
    // Bit 64 turns on hits alone, not mana.
    EXPECT_TRUE(ChecksOfShowStat(64).hits);
    EXPECT_FALSE(ChecksOfShowStat(64).mana);
    EXPECT_TRUE(ChecksOfShowStat(1).coords);
    EXPECT_TRUE(ChecksOfShowStat(128).drinkTimer);
    // All 256 eight-bit values convert to checks and back unchanged.
    for (int bits = 0; bits < 256; ++bits) EXPECT_EQ(ShowStatOf(ChecksOfShowStat(bits)), bits);
}

TEST(CharPanel, ArrangementsPlaceTheVisiblePartsAndSizeTheWindow) {
    // Params 200 x 300, variables 150 x 100, lists 180 x 120, timer 100 x 30.
    const std::array<PanelSize, kPanelPartCount> sizes = {{{200, 300}, {150, 100}, {180, 120}, {100, 30}}};
    struct Case {
        int bits;
        std::array<bool, 4> visible;
        std::array<int, 4> x, y;  // of the visible parts
        PanelSize size;
    };
    const Case cases[] = {
        {16, {true, false, true, true}, {0, 0, 0, 0}, {10, 0, 310, 430}, {200, 460}},
        {8, {true, true, false, true}, {0, 0, 0, 0}, {10, 310, 0, 410}, {200, 440}},
        {4, {true, false, false, true}, {0, 0, 0, 0}, {10, 0, 0, 310}, {200, 340}},
        {2, {true, true, true, true}, {0, 200, 200, 200}, {10, 25, 145, 265}, {380, 310}},
        {1, {false, true, true, true}, {0, 0, 0, 0}, {0, 10, 115, 235}, {180, 265}},
        {32, {false, false, true, true}, {0, 0, 0, 0}, {0, 0, 10, 130}, {180, 160}},
        {99, {true, false, true, true}, {0, 0, 0, 0}, {10, 0, 310, 430}, {200, 460}},  // unknown: the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        // The last argument, 10, is the margin used in the traced positions above.
        const PanelArrangement a = ArrangePanels(c.bits, sizes, 10);
        for (size_t p = 0; p < 4; ++p) {
            EXPECT_EQ(a.parts[p].visible, c.visible[p]) << p;
            if (!c.visible[p]) continue;
            EXPECT_EQ(a.parts[p].x, c.x[p]) << p;
            EXPECT_EQ(a.parts[p].y, c.y[p]) << p;
        }
        EXPECT_EQ(a.size.width, c.size.width);
        EXPECT_EQ(a.size.height, c.size.height);
    }
}

}  // namespace
}  // namespace tamrel
