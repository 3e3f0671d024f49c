// The main window's portable rules: tab numbering, the command line, the
// recent list, the editor's text rules, the page sizing and tab colouring.
#include <gtest/gtest.h>

#include "i18n/messages.h"
#include "i18n/ui_strings.h"
#include "shell/command_line.h"
#include "shell/editor_rules.h"
#include "shell/recent_list.h"
#include "shell/slot_tabs.h"
#include "shell/tab_colours.h"
#include "shell/window_sizing.h"

namespace tamrel {
namespace {

// Each case resets the tabs and expects the number a new tab gets: one past the last tab in the
// list, not the largest, so {0, 5, 2} gives 3. Tab 99 is passed over, so {0, 1, 99} gives 2 and
// {99} alone gives 0.
TEST(SlotTabs, AddNumbersAfterTheLastTabSkippingTheProceduresTab) {
    struct Case {
        std::vector<int> tabs;
        int next;
    } cases[] = {
        {{0}, 1}, {{0, 1, 99}, 2}, {{0, 3}, 4}, {{99}, 0}, {{0, 5, 2}, 3},
    };
    for (const auto& c : cases) {
        SlotTabs tabs;
        // The second argument selects by place in the list, as the removal test below shows.
        tabs.reset(c.tabs, 0);
        EXPECT_EQ(tabs.nextNumber(), c.next) << ::testing::PrintToString(c.tabs);
    }
}

TEST(SlotTabs, RemoveSelectsTheLastTabAndKeepsASingleTab) {
    SlotTabs tabs;
    // A fresh set holds only tab 0, and a single tab is never removed, so the call reports false
    // and leaves {0}.
    EXPECT_FALSE(tabs.removeSelected());
    EXPECT_EQ(tabs.numbers(), std::vector<int>{0});
    // Place 1 is slot 2; once it is gone the selection is the last tab, slot 5.
    tabs.reset({0, 2, 5}, 1);
    ASSERT_TRUE(tabs.removeSelected());
    EXPECT_EQ(tabs.numbers(), (std::vector<int>{0, 5}));
    EXPECT_EQ(tabs.selectedSlot(), 5);
}

TEST(CommandLine, SwitchesErrorsAndIgnoredSlots) {
    // Eight arguments give seven items. "/rx" has no readable slot number and leaves no item at
    // all.
    const auto items = ParseShellCommandLine(
        {"/c C:\\UO\\client.exe", "/Iother.ini", "/r3", "/rx", "/sfish.250.txt", "/x", "plain", "/r150"});
    ASSERT_EQ(items.size(), 7u);  // "/rx" is ignored
    EXPECT_EQ(items[0].letter, 'c');
    // The value is everything after the letter, including the space that followed "/c".
    EXPECT_EQ(items[0].value, " C:\\UO\\client.exe");
    // A capital letter is read as its lower-case form.
    EXPECT_EQ(items[1].letter, 'i');
    EXPECT_EQ(items[1].value, "other.ini");
    EXPECT_EQ(items[2].letter, 'r');
    EXPECT_EQ(items[2].value, "3");
    EXPECT_EQ(items[3].letter, 's');
    // The index is the argument's 1-based place among all eight, counting the ignored "/rx". The
    // error texts below use the same place.
    EXPECT_EQ(items[3].index, 5);
    EXPECT_EQ(items[4].letter, 0);
    // An unknown switch and an argument without a slash both give letter 0, with the place and
    // then the argument after a "\r".
    EXPECT_EQ(items[4].error, "Error in command line parameters (6):\r/x");
    EXPECT_EQ(items[5].error, "Error in command line parameters (7):\rplain");
    EXPECT_EQ(items[6].letter, 0);  // no slot 150
}

// Of twelve names the ten newest remain, newest first, so f0 and f1 are dropped. Adding f5 again
// moves it to the front without growing the list or leaving a second copy.
TEST(RecentList, NewestFirstAtMostTenAndMovesARepeatedName) {
    RecentList recent;
    for (int i = 0; i < 12; ++i) recent.add("f" + std::to_string(i));
    ASSERT_EQ(recent.entries().size(), 10u);
    EXPECT_EQ(recent.entries().front(), "f11");
    EXPECT_EQ(recent.entries().back(), "f2");
    recent.add("f5");
    EXPECT_EQ(recent.entries().front(), "f5");
    EXPECT_EQ(recent.entries().size(), 10u);
    EXPECT_EQ(std::count(recent.entries().begin(), recent.entries().end(), "f5"), 1);

    // The list goes through the settings file. Blanking Line_3 after the write leaves nine entries
    // after reading, with f5 still first.
    IniFile ini;
    recent.write(ini);
    ini.writeString("LastScripts", "Line_3", "");  // an empty entry is skipped
    RecentList again;
    again.read(ini);
    EXPECT_EQ(again.entries().size(), 9u);
    EXPECT_EQ(again.entries().front(), "f5");
}

// Choosing an entry of the menu passes the list's own string: the move to
// the top must not read it after it was removed (one entry, the first, a
// middle one, the last). Names longer than the small-string buffer so that a
// stale reference points into freed memory.
TEST(RecentList, MovingAListedEntryToTheTopKeepsEveryName) {
    // The sizes and every chosen place cover a single entry, the first, middle ones and the last.
    for (size_t size : {1u, 3u, 10u}) {
        for (size_t chosen = 0; chosen < size; ++chosen) {
            RecentList recent;
            std::vector<std::string> names;
            for (size_t i = 0; i < size; ++i) names.push_back("C:\\Scripts\\a long script file name " + std::to_string(i) + ".txt");
            // Each add puts its name in front, so adding in reverse leaves the list in the order
            // of names.
            for (auto it = names.rbegin(); it != names.rend(); ++it) recent.add(*it);
            ASSERT_EQ(recent.entries(), names);
            recent.add(recent.entries()[chosen]);
            // For size 3 and entry 1 the expectation is names 1, 0, 2: the chosen name in front
            // and the rest in their old order.
            std::vector<std::string> expected = names;
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(chosen));
            expected.insert(expected.begin(), names[chosen]);
            EXPECT_EQ(recent.entries(), expected) << "size " << size << ", entry " << chosen;
        }
    }
}

// Captions that stayed English in the other languages.
TEST(UiTexts, StartPauseAndGMPageAreTranslated) {
    // For each caption number the English text must exist, and the other two message sets must
    // give a different text.
    for (int number : {ui::kButtonStart, ui::kButtonPause, ui::kGroupGMPage, ui::kShortInsertColor}) {
        Messages english(1000), russian(2000), portuguese(3000);
        EXPECT_FALSE(english.text(number).empty()) << number;
        EXPECT_NE(russian.text(number), english.text(number)) << number;
        EXPECT_NE(portuguese.text(number), english.text(number)) << number;
    }
}

// The cases show the caption cut just before its first '<' or '[', keeping the space before it,
// and left whole when it has neither. "Hour" comes out in lower case.
TEST(EditorRules, InsertionTextOfTemplates) {
    const std::pair<const char*, const char*> cases[] = {
        {"send <key [delay]> | <text>", "send "},
        {"end_if", "end_if"},
        {"Hour", "hour"},
        {"for #<name> <start> <end> [step]", "for #"},
        {"waitfortarget [time]", "waitfortarget "},
        {"stop_script [number | all]", "stop_script "},
    };
    for (const auto& [caption, text] : cases) EXPECT_EQ(InsertionTextOfCaption(caption), text) << caption;
}

TEST(EditorRules, PointPanelKeysAndWhatTheyInsert) {
    // The panel's keys come in a fixed order. KeyInsertion adds a space after the key's name.
    const auto keys = PointPanelKeys();
    ASSERT_EQ(keys.size(), 97u);
    EXPECT_EQ(keys.front(), "F1");
    EXPECT_EQ(keys[12], "Up");
    EXPECT_EQ(keys.back(), "]");
    EXPECT_EQ(KeyInsertion("num_+"), "num_+ ");
    EXPECT_EQ(KeyInsertion(""), std::nullopt);  // no key chosen: "Set key"
}

TEST(EditorRules, TabAndEnterIndentation) {
    // TabSpaces gives that many spaces, but never fewer than one.
    EXPECT_EQ(TabSpaces(3), "   ");
    EXPECT_EQ(TabSpaces(0), " ");  // the spin edit's range is 1..32
    // EnterWithIndent takes the line and the caret's place in it. At the end of "    send F1" (11)
    // the new line gets the same four spaces; an unindented line gets none.
    EXPECT_EQ(EnterWithIndent("    send F1", 11), "\r\n    ");
    EXPECT_EQ(EnterWithIndent("send F1", 4), "\r\n");
    // Inside the indentation the rest of it goes in first.
    EXPECT_EQ(EnterWithIndent("    send F1", 1), "   \r\n    ");
    EXPECT_EQ(OffsetOfLine({"a", "bb", "ccc"}, 2), 7u);
    EXPECT_EQ(OffsetOfLine({"a", "bb", "ccc"}, 0), 0u);
    // Only what follows the last backslash stays, dots included.
    EXPECT_EQ(FileNameOnly("C:\\Scripts\\fish.250.txt"), "fish.250.txt");
}

TEST(PageSizing, ScriptPageKeepsItsSizeAndOtherPagesUseTheMinimum) {
    PageSizing sizing;
    EXPECT_EQ(sizing.scriptPageSize(), kMinWindowSize);  // 0 stored: the minimum
    sizing.leaveScriptPage({700, 450});
    EXPECT_EQ(sizing.scriptPageSize(), (WindowSize{700, 450}));
    // Leaving the page while maximised keeps the flag until the window reports that it is no
    // longer maximised.
    sizing.windowMaximised(true);
    sizing.leaveScriptPage({700, 450});  // restored first, state remembered
    EXPECT_TRUE(sizing.maximisedRemembered());
    sizing.windowMaximised(false);
    EXPECT_FALSE(sizing.maximisedRemembered());
}

// With a stored place the window opens there. Otherwise it is centred at half the screen: 640 by
// 512 on 1280 by 1024, at (1280 - 640) / 2 = 320 and (1024 - 512) / 2 = 256.
TEST(PageSizing, ScriptWindowOpensAtItsStoredPlaceOrCentred) {
    const WindowSize screen{1280, 1024};
    const WindowRect stored{10, 20, 300, 200};
    EXPECT_EQ(ScriptWindowPlace(true, stored, screen), stored);
    const WindowRect centred{320, 256, 640, 512};
    EXPECT_EQ(ScriptWindowPlace(false, stored, screen), centred);  // positions not saved
    // A stored place with -1 as its left or its height counts as not stored, so the window is
    // centred.
    for (WindowRect partly : {WindowRect{-1, 20, 300, 200}, WindowRect{10, 20, 300, -1}})
        EXPECT_EQ(ScriptWindowPlace(true, partly, screen), centred);
}

// Each tick takes the slots' states in tab order and returns the places of the tabs whose state
// differs from the previous tick. In the last tick slot 3 sits at place 1, and 1 is what comes
// back.
TEST(TabColouring, RedrawsTabsWhoseStateChangedAndColoursThem) {
    TabColouring colouring;
    EXPECT_TRUE(colouring.tick({{0, {}}, {3, {}}}).empty());
    EXPECT_EQ(colouring.tick({{0, {true, false}}, {3, {}}}), std::vector<int>{0});
    EXPECT_TRUE(colouring.tick({{0, {true, false}}, {3, {}}}).empty());
    EXPECT_EQ(colouring.tick({{0, {true, true}}, {3, {true, false}}}), (std::vector<int>{0, 1}));
    // Running and paused together give the paused colour.
    EXPECT_EQ(TabColour({true, true}), kTabPausedColour);
    EXPECT_EQ(TabColour({true, false}), kTabRunningColour);
    EXPECT_EQ(TabColour({}), kTabNormalColour);
}

}  // namespace
}  // namespace tamrel
