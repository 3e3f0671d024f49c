// The side tools' rules: screenshot names and files, the alarm's minutes,
// the auto-move's messages, the phrases of the panels, the message macros
// and the GM page watch.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <fstream>

#include "client/client_messages.h"
#include "platform/sim/sim_desktop.h"
#include "shell/alarm_clock.h"
#include "shell/auto_move.h"
#include "shell/gm_page_watcher.h"
#include "shell/message_macros.h"
#include "shell/phrase_panels.h"
#include "shell/screenshots.h"
#include "temp_folder.h"

namespace tamrel {
namespace {

using platform::LocalTime;
using platform::sim::SimEvent;
using Kind = SimEvent::Kind;

// ---- screenshots -------------------------------------------------------------------

TEST(ScreenshotNames, TheNextNumberFollowsTheLargestPicNumberOfAnyCase) {
    // Each case lists the names already in the folder and the name the next screenshot should get.
    struct Case {
        std::vector<std::string> names;
        const char* next;
    };
    // A name counts when it starts with "pic" in any case and has digits up to its extension or
    // its first ".". The largest number plus one is written with at least three digits, so 12
    // gives "Pic013".
    const Case cases[] = {
        {{}, "Pic001"},
        {{"Pic007.jpg", "pic012.bmp"}, "Pic013"},
        {{"PIC099.JPG", "readme.txt", "Picture.jpg"}, "Pic100"},  // "ture" is no number: passed over
        {{"pic1234.bmp"}, "Pic1235"},                              // more than three digits stay
        {{"pic5"}, "Pic006"},                                      // no extension: the rest of the name
        {{"pic13.12_10.00.00.jpg"}, "Pic014"},                     // a dated name reads up to its first "."
        {{"apic050.bmp", "pic.bmp", "pic99999999999.bmp"}, "Pic001"},
    };
    for (const Case& c : cases) {
        // The expected name labels any failure of its case.
        SCOPED_TRACE(c.next);
        EXPECT_EQ(NextNumberedName(c.names), c.next);
    }
}

TEST(ScreenshotNames, TheDatedNameStepsOneSecondPastTakenNames) {
    const LocalTime now{2026, 12, 31, 23, 59, 58, 0};
    // The name is "Pic", the day and month, then the time, each in two digits. With nothing taken,
    // the current second is used as it is.
    EXPECT_EQ(DatedName(now, [](const std::string&) { return false; }), "Pic31.12_23.59.58");
    // With 23:59:58 and 23:59:59 taken, the name steps two seconds on, past midnight into the
    // first of January.
    const std::set<std::string> taken = {"Pic31.12_23.59.58", "Pic31.12_23.59.59"};
    // Past midnight of New Year's Eve into the next year.
    EXPECT_EQ(DatedName(now, [&](const std::string& s) { return taken.count(s) > 0; }), "Pic01.01_00.00.00");
    EXPECT_EQ(DatedName(now, [](const std::string&) { return true; }), "") << "a whole day taken gives up";

    // Each step gives a time and the one expected a second later. They cross a leap day, the end
    // of February in a common year, and an hour.
    struct Step {
        LocalTime from, to;
    };
    const Step steps[] = {
        {{2024, 2, 28, 23, 59, 59}, {2024, 2, 29, 0, 0, 0}},  // leap year
        {{2025, 2, 28, 23, 59, 59}, {2025, 3, 1, 0, 0, 0}},
        {{2025, 4, 30, 10, 59, 59}, {2025, 4, 30, 11, 0, 0}},
    };
    for (const Step& s : steps) {
        const LocalTime t = OneSecondLater(s.from);
        // std::tie compares only the six date and time fields and leaves out any other field of
        // LocalTime.
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
                  std::tie(s.to.year, s.to.month, s.to.day, s.to.hour, s.to.minute, s.to.second));
    }
}

// Each test gets a fresh folder, removed afterwards, and the settings write bitmaps into it.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing::FreshTempFolder("tamrel_shots_");
        // The trailing "/" is needed because file names are appended straight to the folder, as
        // the expected path shows.
        s.folder = folder.string() + "/";
        s.jpeg = false;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    ScreenshotSettings s;
    platform::sim::SimDesktop desktop;
};

TEST_F(ScreenshotTest, TheWholeScreenOrTheTopClientWindowIsWrittenAsABitmap) {
    // The third argument is the screen's rectangle and the last is the names already in the
    // folder, so "pic002.bmp" makes the new file "Pic003.bmp".
    const ScreenshotOutcome whole = TakeScreenshot(desktop, s, {0, 0, 40, 30}, {"pic002.bmp"});
    ASSERT_EQ(whole.result, ScreenshotResult::Saved);
    EXPECT_EQ(whole.path, s.folder + "Pic003.bmp");
    const std::string bytes = *desktop.read(whole.path);
    // A bitmap has a 14-byte file header and a 40-byte information header, 54 bytes in all. The
    // width and height sit at offsets 18 and 22 as 32-bit values.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    int32_t width = 0, height = 0;
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);

    s.target = ScreenshotTarget::TopClientWindow;
    // The client window is the target and there is no such window, so nothing is captured.
    EXPECT_EQ(TakeScreenshot(desktop, s, {0, 0, 40, 30}, {}).result, ScreenshotResult::CaptureFailed)
        << "no client window";
    desktop.addWindow({0, "Ultima Online", "UO", {10, 10, 30, 25}, 5, true});
    const ScreenshotOutcome window = TakeScreenshot(desktop, s, {0, 0, 40, 30}, {});
    ASSERT_EQ(window.result, ScreenshotResult::Saved);
    // The window runs from 10 to 30 across, so only its 20 columns are captured, not the 40 of the
    // screen.
    std::memcpy(&width, desktop.read(window.path)->data() + 18, 4);
    EXPECT_EQ(width, 20);
}

TEST_F(ScreenshotTest, AFailedEncodingOrWriteLeavesNoFile) {
    s.jpeg = true;  // the simulated desktop has no JPEG encoder
    const ScreenshotOutcome o = TakeScreenshot(desktop, s, {0, 0, 8, 8}, {});
    EXPECT_EQ(o.result, ScreenshotResult::SaveFailed);
    // The failed encoding leaves no partial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    s.jpeg = false;
    // The folder does not exist, so the write fails. The final "" keeps a separator at the end of
    // the path.
    s.folder = (folder / "missing" / "").string();
    EXPECT_EQ(TakeScreenshot(desktop, s, {0, 0, 8, 8}, {}).result, ScreenshotResult::SaveFailed);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(ScreenshotSettingsTest, SectionValuesChooseTheTarget) {
    SettingsModel m;
    // An empty model gives the whole screen and the folder "C:\".
    EXPECT_EQ(ScreenshotSettingsFrom(m).target, ScreenshotTarget::AllScreen);
    EXPECT_EQ(ScreenshotSettingsFrom(m).folder, "C:\\");
    m.setInteger("Screen_saver", "ScreenType", 4);
    // A stored path without a closing backslash gets one added.
    m.setText("Screen_saver", "Path", "D:\\shots");
    EXPECT_EQ(ScreenshotSettingsFrom(m).target, ScreenshotTarget::ActiveWindow);
    EXPECT_EQ(ScreenshotSettingsFrom(m).folder, "D:\\shots\\");
    m.setInteger("Screen_saver", "ScreenType", 2);
    EXPECT_EQ(ScreenshotSettingsFrom(m).target, ScreenshotTarget::TopClientWindow);
    // ScreenTypeOf gives the stored number of each target, and reading that number back gives the
    // same target.
    for (auto t : {ScreenshotTarget::AllScreen, ScreenshotTarget::ActiveWindow, ScreenshotTarget::TopClientWindow}) {
        m.setInteger("Screen_saver", "ScreenType", ScreenTypeOf(t));
        EXPECT_EQ(ScreenshotSettingsFrom(m).target, t);
    }
}

// ---- alarm --------------------------------------------------------------------------

TEST(AlarmClock, FiresEveryOtherMinuteFromTheSetOneAndStopsNineMinutesOn) {
    // Every time falls in one fixed day. Each call sets the alarm at hour 7 and the given minute.
    auto at = [](int h, int m) { return LocalTime{2026, 1, 1, h, m, 0}; };
    // Set at 55: it fires at 55, 57 and 59 and never reaches the minute that ends it.
    for (int m = 0; m < 60; ++m) {
        SCOPED_TRACE(m);
        // Offsets 0, 2 and 4 from 55 fire. Minutes 56, 58 and every minute before 55 wait.
        const AlarmTick expected = (m == 55 || m == 57 || m == 59) ? AlarmTick::Fire : AlarmTick::Wait;
        EXPECT_EQ(AlarmAt(at(7, m), 7, 55), expected);
    }
    // The off minute would be 55 + 9 = 64, which no minute reaches.
    EXPECT_EQ(AlarmAt(at(8, 0), 7, 55), AlarmTick::Wait) << "the sums do not wrap into the next hour";
    // Set at 10: 10, 12, 14, 16, 18 fire; 19 ends it.
    for (int m : {10, 12, 14, 16, 18}) EXPECT_EQ(AlarmAt(at(7, m), 7, 10), AlarmTick::Fire) << m;
    // Odd offsets, minutes before the set one and minutes past the ninth all wait.
    for (int m : {9, 11, 17, 20}) EXPECT_EQ(AlarmAt(at(7, m), 7, 10), AlarmTick::Wait) << m;
    // At 10 + 9 = 19 the alarm is switched off.
    EXPECT_EQ(AlarmAt(at(7, 19), 7, 10), AlarmTick::SwitchOff);
    EXPECT_EQ(AlarmAt(at(6, 19), 7, 10), AlarmTick::Wait) << "another hour neither fires nor ends it";
    // The set minute in another hour does not fire either.
    EXPECT_EQ(AlarmAt(at(6, 10), 7, 10), AlarmTick::Wait);
}

TEST(AlarmClock, TheIntervalIsClampedAndTheCaptionIsTheTime) {
    // The text is read as a number and held between 500 and 30000, negatives included. Text that
    // is no number gives 1000.
    EXPECT_EQ(AlarmInterval("1000"), 1000);
    EXPECT_EQ(AlarmInterval("100"), 500);
    EXPECT_EQ(AlarmInterval("99999"), 30000);
    EXPECT_EQ(AlarmInterval("-5"), 500);
    EXPECT_EQ(AlarmInterval("abc"), 1000);
    // Each part of the caption has two digits.
    EXPECT_EQ(AlarmCaption({2026, 1, 1, 7, 5, 9}), "07:05:09");
}

// ---- auto-move ----------------------------------------------------------------------

class AutoMoveTest : public ::testing::Test {
protected:
    // One message posted to the client window, compared field by field.
    struct Message {
        uint32_t msg;
        uintptr_t wParam;
        intptr_t lParam;
        bool operator==(const Message&) const = default;
    };
    // Only posts to the client window are kept, in the order they happened.
    std::vector<Message> posted() const {
        std::vector<Message> out;
        for (const SimEvent& e : desktop.events())
            if (e.window == client && e.kind == Kind::Post) out.push_back({e.msg, e.wParam, e.lParam});
        return out;
    }
    // A cursor event carries the new x in wParam and y in lParam.
    std::vector<platform::Point> cursorMoves() const {
        std::vector<platform::Point> out;
        for (const SimEvent& e : desktop.events())
            if (e.kind == Kind::Cursor) out.push_back({static_cast<int>(e.wParam), static_cast<int>(e.lParam)});
        return out;
    }
    platform::sim::SimDesktop desktop;
    // The client's rectangle starts at (100, 50), so client points are desktop points less that
    // corner.
    platform::WindowHandle client = desktop.addWindow({0, "Ultima Online", "UO", {100, 50, 900, 650}, 5, true});
    std::vector<int> waits;
    // The wait function records each requested delay instead of sleeping, so the delays are
    // checked without taking time.
    AutoMove move{desktop, [this](int ms) { waits.push_back(ms); }};
};

TEST_F(AutoMoveTest, CountZeroStillPostsEnterBeforeTheRelease) {
    using namespace client;
    desktop.setCursorPos({150, 90});  // (50, 40) in the client
    AutoMoveSettings s;
    s.target = {300, 240};
    s.count = 0;
    s.pickDelay = "350";
    s.enterDelay = "20";
    EXPECT_EQ(move.run(s), AutoMove::Result::Moved);
    // Mouse points are packed with x in the low 16 bits and y in the high ones: 50 | 40 << 16.
    const intptr_t from = 50 | (40 << 16), to = 300 | (240 << 16);
    // The run sets the cursor with the client's handle and the left-down message in the high word.
    // It then presses at the pointer, drags to the target, types Enter and releases at the target.
    // A count of 0 types no digits.
    EXPECT_EQ(posted(), (std::vector<Message>{{kSetCursorMessage, client, static_cast<intptr_t>(kLeftDownMessage << 16)},
                                              {kLeftDownMessage, 0, from},
                                              {kMouseMoveMessage, 1, to},
                                              {kCharMessage, 13, 0},
                                              {kLeftUpMessage, 0, to}}));
    // The pick delay of 350 is waited twice, then the Enter delay of 20.
    EXPECT_EQ(waits, (std::vector<int>{350, 350, 20}));
}

TEST_F(AutoMoveTest, ACountIsTypedAndASwapDropsWhereThePointerIs) {
    using namespace client;
    desktop.setCursorPos({150, 90});
    AutoMoveSettings s;
    s.target = {300, 240};
    s.count = 125;
    s.swap = true;
    s.moveMouse = true;  // with the swap the real cursor stays
    ASSERT_EQ(move.run(s), AutoMove::Result::Moved);
    const intptr_t pointer = 50 | (40 << 16), target = 300 | (240 << 16);
    const std::vector<Message> p = posted();
    // Eight posts: set-cursor, press, drag, the three digits of 125, Enter and release.
    ASSERT_EQ(p.size(), 8u);
    // With the swap the press is at the target and the drag and release at the pointer, the
    // reverse of the plain move.
    EXPECT_EQ(p[1], (Message{kLeftDownMessage, 0, target}));
    EXPECT_EQ(p[2], (Message{kMouseMoveMessage, 1, pointer}));
    EXPECT_EQ(p[3], (Message{kCharMessage, '1', 0}));
    EXPECT_EQ(p[4], (Message{kCharMessage, '2', 0}));
    EXPECT_EQ(p[5], (Message{kCharMessage, '5', 0}));
    EXPECT_EQ(p[6], (Message{kCharMessage, 13, 0}));
    EXPECT_EQ(p[7], (Message{kLeftUpMessage, 0, pointer}));
    EXPECT_TRUE(cursorMoves().size() == 1u) << "only the test's own placing";
    EXPECT_EQ(waits, (std::vector<int>{350, 0})) << "\"Move mouse\" skips the first wait";
}

TEST_F(AutoMoveTest, MoveMouseTakesTheCursorAlongAndBack) {
    desktop.setCursorPos({150, 90});
    AutoMoveSettings s;
    s.target = {300, 240};
    s.moveMouse = true;
    ASSERT_EQ(move.run(s), AutoMove::Result::Moved);
    // Without the swap the real cursor goes to the target in desktop points, (300 + 100, 240 + 50)
    // = (400, 290), and then back. The first point is the test's own placing.
    EXPECT_EQ(cursorMoves(), (std::vector<platform::Point>{{150, 90}, {400, 290}, {150, 90}}));
}

TEST_F(AutoMoveTest, OneAtATimeAndNothingWithoutAWindowOrWithABadDelay) {
    desktop.setCursorPos({150, 90});
    AutoMoveSettings s;
    AutoMove::Result inner = AutoMove::Result::Moved;
    AutoMove* self = nullptr;
    // During the outer run's wait, this move's own run is called again. Once the nested result is
    // stored, the wait calls nothing more.
    AutoMove reentrant{desktop, [&](int) {
                           if (inner == AutoMove::Result::Moved) inner = self->run(s);
                       }};
    self = &reentrant;
    EXPECT_EQ(reentrant.run(s), AutoMove::Result::Moved);
    EXPECT_EQ(inner, AutoMove::Result::Busy) << "a hotkey pressed during a move's wait";
    // After the outer run returns, the move is free again.
    EXPECT_FALSE(reentrant.busy());

    // The count is taken here so the two refused runs below can be shown to post nothing.
    const size_t before = posted().size();
    s.pickDelay = "abc";
    EXPECT_EQ(move.run(s), AutoMove::Result::BadDelay);
    desktop.setCursorPos({5, 5});
    s.pickDelay = "0";
    // With the pointer at (5, 5), outside the client's rectangle, no window is found.
    EXPECT_EQ(move.run(s), AutoMove::Result::NoWindow);
    EXPECT_EQ(posted().size(), before);
}

TEST_F(AutoMoveTest, PointsReadAndShowAsXCommaY) {
    desktop.setCursorPos({410, 60});
    // (410 - 100, 60 - 50) = (310, 10) in the client.
    EXPECT_EQ(move.pointUnderCursor(), (platform::Point{310, 10}));
    EXPECT_EQ(MovePointCaption({310, 10}), "310, 10");
    // Parsing takes two integers around a comma, with or without a space, negatives allowed. A
    // missing comma or a non-number gives nothing.
    EXPECT_EQ(ParseMovePoint("300, 240"), (platform::Point{300, 240}));
    EXPECT_EQ(ParseMovePoint("7,-3"), (platform::Point{7, -3}));
    EXPECT_FALSE(ParseMovePoint("300 240"));
    EXPECT_FALSE(ParseMovePoint("x, 1"));

    SettingsModel m;
    // Each move's keys end in its number. Move 1, with nothing stored, gets the target (300, 240)
    // and a pick delay of "350".
    m.setText("Auto_Move", "Coords3", "12, 34");
    m.setInteger("Auto_Move", "MoveCount3", 7);
    m.setBoolean("Auto_Move", "StoD3", true);
    const AutoMoveSettings third = AutoMoveSettingsFrom(m, 3);
    EXPECT_EQ(third.target, (platform::Point{12, 34}));
    EXPECT_EQ(third.count, 7);
    EXPECT_TRUE(third.swap);
    EXPECT_EQ(AutoMoveSettingsFrom(m, 1).target, (platform::Point{300, 240}));
    EXPECT_EQ(AutoMoveSettingsFrom(m, 1).pickDelay, "350");
}

// ---- phrase panels ------------------------------------------------------------------

TEST(PhrasePanels, ShipMovesTakeTheSpeedAndOrdersDoNot) {
    // Moves take the speed word in front, except Normal, which adds none. "Stop" and "Unfurl Sail"
    // take no speed, and 15 gives an empty phrase.
    EXPECT_EQ(ShipPhrase(0, ShipSpeed::Normal), "Forward");
    EXPECT_EQ(ShipPhrase(4, ShipSpeed::Slow), "Slow Forward Left");
    EXPECT_EQ(ShipPhrase(7, ShipSpeed::One), "One Back Right");
    EXPECT_EQ(ShipPhrase(1, ShipSpeed::Full), "Full Back");
    EXPECT_EQ(ShipPhrase(8, ShipSpeed::Full), "Stop");
    EXPECT_EQ(ShipPhrase(14, ShipSpeed::Slow), "Unfurl Sail");
    EXPECT_EQ(ShipPhrase(15, ShipSpeed::Slow), "");
}

// Affixes are the prefix flag and text, then the suffix flag and text. Each checked one is joined
// to the word with a space.
TEST(PhrasePanels, PetWordsTakeThePrefixAndSuffixWhenChecked) {
    struct Case {
        PetAffixes a;
        const char* said;
    };
    const Case cases[] = {
        {{false, "Rex", false, "now"}, "come"},
        {{true, "Rex", false, "now"}, "Rex come"},
        {{false, "Rex", true, "now"}, "come now"},
        {{true, "all", true, "now"}, "all come now"},
        {{true, "", false, ""}, " come"},  // an empty prefix still leaves its space
    };
    for (const Case& c : cases) EXPECT_EQ(PetPhrase("come", c.a), c.said);
}

TEST(PhrasePanels, SayingSendsTheCharactersAndEnterToTheFirstClient) {
    platform::sim::SimDesktop desktop;
    const platform::WindowHandle other = desktop.addWindow({0, "Notepad", "x", {0, 0, 10, 10}, 3, true});
    // With no client window and no window handle given, nothing is said.
    EXPECT_FALSE(SayPhrase(desktop.windows(), 0, "go"));
    // With no client window, the given window receives "g", "o" and "\r", the three messages
    // counted below.
    ASSERT_TRUE(SayPhrase(desktop.windows(), other, "go")) << "the last client window when none is found";
    const platform::WindowHandle client = desktop.addWindow({0, "Ultima Online", "UO", {0, 0, 10, 10}, 5, true});
    // Once a client window exists, it receives the phrase and the given window gets nothing more.
    ASSERT_TRUE(SayPhrase(desktop.windows(), other, "I ban thee"));
    std::string said;
    size_t toOther = 0;
    for (const SimEvent& e : desktop.events()) {
        // Every character, Enter included, is sent as a character message, and no other kind of
        // event happens.
        ASSERT_EQ(e.kind, Kind::Send);
        ASSERT_EQ(e.msg, client::kCharMessage);
        if (e.window == client) said += static_cast<char>(e.wParam);
        if (e.window == other) ++toOther;
    }
    EXPECT_EQ(said, "I ban thee\r");
    EXPECT_EQ(toOther, 3u);

    SettingsModel m;
    EXPECT_EQ(HousePhrase(m, 3), "I ban thee");
    m.setText("HouseMenu", "Strongbox", "box here");
    EXPECT_EQ(HousePhrase(m, 6), "box here");
}

// ---- message macros ----------------------------------------------------------------

TEST(MessageMacrosTest, SectionsReadWithDefaultsAndWriteBack) {
    // Macro i is read from section Makros_{i+1}. Makros_1 is absent, so m[0] holds only defaults.
    IniFile ini = IniFile::Parse("[Makros_2]\r\nName=Hi\r\nEnter=0\r\nPause=50\r\nString_1=hello\r\nString_3=bye\r\n"
                                 "[Makros_3]\r\nEnter=x\r\n");
    MessageMacros m = ReadMessageMacros(ini);
    // Missing keys give an empty name, Enter on and a pause of "800".
    EXPECT_EQ(m[0].name, "");
    EXPECT_TRUE(m[0].enter);
    EXPECT_EQ(m[0].pause, "800");
    EXPECT_EQ(m[1].name, "Hi");
    EXPECT_FALSE(m[1].enter);
    EXPECT_EQ(m[1].pause, "50");
    // String_2 is missing and reads as an empty line.
    EXPECT_EQ(m[1].lines, (std::array<std::string, 3>{"hello", "", "bye"}));
    EXPECT_TRUE(m[2].enter) << "an unreadable Enter keeps its default";

    IniFile out;
    WriteMessageMacros(out, m);
    // Every macro is written, defaults too, up to section Makros_11. Enter off is stored as "0".
    EXPECT_EQ(out.value("Makros_11", "Pause"), "800");
    EXPECT_EQ(out.value("Makros_2", "Enter"), "0");
    const MessageMacros again = ReadMessageMacros(out);
    EXPECT_EQ(again[1].lines, m[1].lines);
}

TEST(MessageMacrosTest, LinesAreTypedInTheRussianLayoutWithEnterAndPauses) {
    using namespace client;
    platform::sim::SimDesktop desktop;
    std::vector<int> waits;
    MessageMacroPlayer player(desktop, [&](int ms) { waits.push_back(ms); });
    MessageMacro macro;
    macro.lines = {"ab", "", "c"};
    macro.pause = "40";
    // Without a client window nothing is typed and no event happens.
    EXPECT_FALSE(player.play(macro)) << "UO not found";
    EXPECT_TRUE(desktop.events().empty());

    const platform::WindowHandle client = desktop.addWindow({0, "Ultima Online", "UO", {0, 0, 10, 10}, 5, true});
    // The desktop starts in a layout other than the one the lines are typed in.
    desktop.setKeyboardLayout("00000409");
    ASSERT_TRUE(player.play(macro));
    std::string trace;
    for (const SimEvent& e : desktop.events()) {
        if (e.kind == Kind::Layout) trace += "[" + std::to_string(e.msg) + "]";
        // Only character posts to the client with lParam 0 are traced, with Enter shown as
        // "<enter>".
        if (e.kind == Kind::Post && e.window == client && e.msg == kCharMessage && e.lParam == 0)
            trace += e.wParam == 13 ? std::string("<enter>") : std::string(1, static_cast<char>(e.wParam));
        if (e.kind == Kind::Foreground) trace += "<front>";
    }
    const std::string ru = "[" + std::to_string(0x419) + "]", en = "[" + std::to_string(0x409) + "]";
    // Each non-empty line switches to the Russian layout, is typed with Enter and switches back;
    // the empty line does nothing. A foreground change comes last, and the two typed lines bring
    // two pauses of 40.
    EXPECT_EQ(trace, ru + "ab<enter>" + en + ru + "c<enter>" + en + "<front>");
    EXPECT_EQ(waits, (std::vector<int>{40, 40}));

    // Already Russian: no switching; without Enter and pause, nothing more.
    desktop.setKeyboardLayout("00000419");
    macro.enter = false;
    macro.pause = "0";
    waits.clear();
    const size_t before = desktop.events().size();
    ASSERT_TRUE(player.play(macro));
    const auto events = desktop.events();
    size_t chars = 0, layouts = 0;
    for (size_t i = before; i < events.size(); ++i) {
        chars += events[i].kind == Kind::Post;
        layouts += events[i].kind == Kind::Layout;
    }
    // Only "a", "b" and "c" are posted. There is no Enter and no layout change, and a pause of "0"
    // asks for no wait.
    EXPECT_EQ(chars, 3u);
    EXPECT_EQ(layouts, 0u);
    EXPECT_TRUE(waits.empty());
}

// ---- GM page --------------------------------------------------------------------------

TEST(GMPage, APageStartsOnItsPrefixAndEndsWhenTheMessageChanges) {
    GMPageState state;
    // A page starts on a message that begins exactly with "GM Page from". Any different message
    // ends it.
    EXPECT_EQ(state.next("hello"), GMPageEvent::None);
    EXPECT_EQ(state.next("GM Page from Bob"), GMPageEvent::PageStarted);
    EXPECT_EQ(state.next("GM Page from Bob"), GMPageEvent::None) << "the same page beeps once";
    EXPECT_EQ(state.next("You see: a cat"), GMPageEvent::PageEnded);
    EXPECT_EQ(state.next("GM Page fro"), GMPageEvent::None);
    EXPECT_EQ(state.next("gm page from Bob"), GMPageEvent::None) << "the prefix is compared as written";

    EXPECT_EQ(GMReadErrorActionOf(true, true), GMReadErrorAction::StopWithError);
    EXPECT_EQ(GMReadErrorActionOf(false, true), GMReadErrorAction::Inform);
    EXPECT_EQ(GMReadErrorActionOf(false, false), GMReadErrorAction::Ignore);
}

TEST(GMPage, TheWatcherReportsAPageAndEndsOnAReadError) {
    platform::sim::SimDesktop desktop;
    // The watcher sleeps through the simulated desktop's sleeper, which the last test shows a stop
    // can end early.
    GMPageWatcher watcher(desktop.newSleeper());
    std::mutex mutex;
    std::vector<std::string> seen;
    // The hooks run on the watcher's thread, so the read count and the record are guarded by a
    // mutex.
    int reads = 0;
    GMPageWatcher::Hooks hooks;
    hooks.readMessage = [&]() -> std::optional<std::string> {
        std::lock_guard lock(mutex);
        ++reads;
        // The first read finds a page; every later read fails.
        if (reads == 1) return "GM Page from Bob";
        return std::nullopt;
    };
    // On a failed read the watcher is told to stop with an error, so it ends itself.
    hooks.errorAction = [] { return GMReadErrorAction::StopWithError; };
    hooks.page = [&](GMPageEvent e) {
        std::lock_guard lock(mutex);
        seen.push_back(e == GMPageEvent::PageStarted ? "start" : "end");
    };
    hooks.failed = [&](GMReadErrorAction) {
        std::lock_guard lock(mutex);
        seen.push_back("failed");
    };
    watcher.start(hooks);
    // Waits up to 400 × 10 ms = 4 s for the watcher to stop on its own.
    for (int i = 0; i < 400 && watcher.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(watcher.running());
    watcher.stop();
    std::lock_guard lock(mutex);
    // The page's start comes first, then the failure, then the end of the still open page as the
    // watcher stops.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "failed", "end"}));
}

TEST(GMPage, StoppingEndsTheWaitAtOnce) {
    platform::sim::SimDesktop desktop;
    GMPageWatcher watcher(desktop.newSleeper());
    GMPageWatcher::Hooks hooks;
    // Counted on the watcher's thread and read here, hence atomic.
    std::atomic<int> reads{0};
    // Every read succeeds with a message that is not a page, so the next read would come only
    // after the wait.
    hooks.readMessage = [&]() -> std::optional<std::string> { ++reads; return "hello"; };
    hooks.errorAction = [] { return GMReadErrorAction::Ignore; };
    hooks.page = [](GMPageEvent) {};
    hooks.failed = [](GMReadErrorAction) {};
    watcher.start(hooks);
    while (reads == 0) std::this_thread::yield();
    EXPECT_TRUE(watcher.running());
    watcher.stop();  // a one-second sleep that would make this slow is ended
    EXPECT_FALSE(watcher.running());
    // Only the read before the first wait took place.
    EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace tamrel
