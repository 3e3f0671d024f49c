// The rules of the Help and About windows and of the focus keeper.
#include <gtest/gtest.h>

#include "shell/help_tools.h"

namespace tamrel {
namespace {

TEST(HelpTools, DocumentOfEachLanguage) {
    struct Case {
        HelpDocument document;
        int base;
        int id;
    } cases[] = {
        {HelpDocument::History, 0, 1},     {HelpDocument::History, 2000, 1}, {HelpDocument::History, 1000, 11},
        {HelpDocument::History, 3000, 11}, {HelpDocument::Manual, 0, 2},     {HelpDocument::Manual, 2000, 2},
        {HelpDocument::Manual, 1000, 12},  {HelpDocument::Manual, 3000, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpDocumentId(c.document, c.base), c.id) << c.base;
}

TEST(HelpTools, VersionMarker) {
    EXPECT_EQ(VersionMarker("2.12"), 21200);
    EXPECT_EQ(VersionMarker("3.0"), 3000);
    for (const char* bad : {"", "2", "2.", ".5", "2.1.2", "2.x", "99999999.9"})
        EXPECT_EQ(VersionMarker(bad), 0) << bad;
}

TEST(HelpTools, AboutShowsOnceForANewVersion) {
    EXPECT_TRUE(AboutDueAtStart(0));
    EXPECT_TRUE(AboutDueAtStart(21199));
    EXPECT_FALSE(AboutDueAtStart(21200));
    EXPECT_FALSE(AboutDueAtStart(30000));
}

TEST(HelpTools, MarkdownForAnEditControl) {
    struct Case {
        const char* markdown;
        const char* shown;
    } cases[] = {
        // paragraph lines join; a blank line separates paragraphs; CR LF ends lines
        {"one\ntwo\r\n\nthree\n", "one two\r\n\r\nthree\r\n"},
        // list items stay apart, their continuation lines join them
        {"- a\n  more\n- b\n1. c\n", "- a more\r\n- b\r\n1. c\r\n"},
        // headings and table rows stay lines of their own
        {"# T\ntext\n| a |\n| b |\nafter\n", "# T\r\ntext\r\n| a |\r\n| b |\r\nafter\r\n"},
        // code keeps its lines, indented, without the fences
        {"say:\n```tamrel\nif a\n  send F1\n```\nend\n", "say:\r\n    if a\r\n      send F1\r\nend\r\n"},
        {"no end", "no end\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DocumentForDisplay(c.markdown), c.shown) << c.markdown;
}

TEST(HelpTools, HelpWindowTogglesPerDocument) {
    HelpToggle toggle;
    EXPECT_TRUE(toggle.ask(HelpDocument::Manual));
    EXPECT_EQ(toggle.document(), HelpDocument::Manual);
    EXPECT_TRUE(toggle.ask(HelpDocument::History));  // switches, stays open
    EXPECT_EQ(toggle.document(), HelpDocument::History);
    EXPECT_FALSE(toggle.ask(HelpDocument::History));  // the same one closes it
    EXPECT_FALSE(toggle.shown());
    EXPECT_TRUE(toggle.ask(HelpDocument::History));
    toggle.closed();
    EXPECT_TRUE(toggle.ask(HelpDocument::History));  // closed by the user: opens again
}

TEST(HelpTools, FocusKeeperPassesTheFocus) {
    struct Case {
        bool main, editor, enabled;
        FocusTarget target;
    } cases[] = {
        {true, true, true, FocusTarget::Editor},       {true, true, false, FocusTarget::MainWindow},
        {true, false, true, FocusTarget::MainWindow},  {false, true, true, FocusTarget::Nothing},
        {false, false, false, FocusTarget::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseFocusTarget(c.main, c.editor, c.enabled), c.target) << c.main << c.editor << c.enabled;
}

}  // namespace
}  // namespace tamrel
