// The Script page's logic against the simulated desktop: tabs, loading,
// the slot list in the settings file, starting and stopping.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <condition_variable>
#include <thread>

#include <unistd.h>

#include "script_fixture.h"
#include "shell/session.h"
#include "shell/sha256.h"
#include "shell/slot_controller.h"

namespace tamrel {
namespace {

using testing::RecordingBridge;

struct FakeView : ScriptPageView {
    std::vector<std::string> editorLines() override { return editor; }
    void setEditorLines(const std::vector<std::string>& lines) override { editor = lines; }
    void setEditorState(bool enabled, bool readOnly) override {
        editorEnabled = enabled;
        editorReadOnly = readOnly;
    }
    void focusEditor() override {}
    std::string pauseText() override { return delay; }
    void setPauseText(const std::string& text) override { delay = text; }
    bool stepChecked() override { return step; }
    void setStepChecked(bool on) override { step = on; }
    void setStartDown(bool down) override { startDown = down; }
    void setPauseEnabled(bool enabled) override { pauseEnabled = enabled; }
    void setPauseDown(bool down) override { pauseDown = down; }
    void setGauge(int maximum, int position) override {
        gaugeMax = maximum;
        gaugePos = position;
    }
    void showCurrentLine(size_t, int line) override { gaugePos = line + 1; }
    void tabsChanged() override {}
    void showScriptPage() override {}
    void clearVariables() override {}
    void refillVariables(TScanThread&) override {}
    void showNotice(const std::string& text) override { notices.push_back(text); }
    void errorBox(const std::string&, const std::string& text) override { boxes.push_back(text); }
    void recentListChanged() override {}

    std::vector<std::string> editor;
    std::string delay = "100";
    bool step = false, startDown = false, pauseEnabled = false, pauseDown = false;
    bool editorEnabled = true, editorReadOnly = false;
    int gaugeMax = 0, gaugePos = 0;
    std::vector<std::string> notices, boxes;
};

// A bridge whose message boxes wait until the test lets them go, as a window
// would wait for its main thread.
struct BlockingBridge : RecordingBridge, BridgeRelease {
    void showMessageBox(TScanThread& t, std::string_view caption, std::string_view text) override {
        RecordingBridge::showMessageBox(t, caption, text);
        std::unique_lock lock(gate);
        ++waiting;
        cv.notify_all();
        cv.wait(lock, [&] { return open || released; });
        --waiting;
    }
    void release(const TScanThread&) override {
        std::lock_guard lock(gate);
        released = true;
        cv.notify_all();
    }
    void unrelease(const TScanThread&) override {
        std::lock_guard lock(gate);
        released = false;
    }
    void letGo() {
        std::lock_guard lock(gate);
        open = true;
        cv.notify_all();
    }
    bool waitForBox() {
        std::unique_lock lock(gate);
        return cv.wait_for(lock, std::chrono::seconds(5), [&] { return waiting > 0; });
    }
    std::mutex gate;
    std::condition_variable cv;
    int waiting = 0;
    bool open = false, released = false;
};

// The program started again on the same desktop, its settings file read.
struct SecondStart {
    SecondStart(platform::sim::SimDesktop& desktop, Messages& messages, EngineOptions& options)
        : runtime{desktop, ui, messages, options} {
        session.handleCommandLine({});
        controller.createFirstSlot();
        session.applySettings();
    }
    RecordingBridge ui;
    Runtime runtime;
    FakeView view;
    SettingsModel settings;
    SlotController controller{runtime, view, settings};
    Session session{controller, runtime, view, settings};
};

class SlotControllerTest : public ::testing::Test {
protected:
    SlotControllerTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (std::filesystem::temp_directory_path() /
               ("tamrel_shell_" + std::to_string(::getpid()) + "_" + info->name()))
                  .string();
        std::filesystem::create_directories(dir + "/prog");
        desktop.setProgramFolder(dir + "/prog");
        client = desktop.addWindow({0, "Ultima Online", "Ultima Online - Bob (Shard)", {0, 0, 800, 600}, 77, true});
        controller.setBridgeRelease(&ui);
        session.handleCommandLine({});
        controller.createFirstSlot();
    }
    ~SlotControllerTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A path in the test's folder.
    std::string p(const std::string& name) const { return dir + "/" + name; }
    void file(const std::string& name, const std::string& text) { desktop.files().write(p(name), text); }
    std::string dir;
    bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    }

    platform::sim::SimDesktop desktop;
    BlockingBridge ui;
    Messages messages{1000};
    EngineOptions options;
    Runtime runtime{desktop, ui, messages, options};
    FakeView view;
    SettingsModel settings;
    platform::WindowHandle client = 0;
    SlotController controller{runtime, view, settings};
    Session session{controller, runtime, view, settings};
};

TEST_F(SlotControllerTest, AddAndRemoveNumberTabsAndKeepTheThreadObject) {
    controller.addTab();
    controller.addTab();
    EXPECT_EQ(controller.tabs().numbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(controller.slotAt(2)->lineDelay(), "100");  // the default delay for new slots
    controller.openProceduresSlot(std::nullopt);
    controller.addTab();
    EXPECT_EQ(controller.tabs().numbers(), (std::vector<int>{0, 1, 2, 99, 3}));
    ASSERT_EQ(controller.hotkeyRows().size(), 4u);  // none for the procedures tab

    controller.selectTab(1);
    auto removed = controller.slotAt(1);
    controller.removeTab();
    EXPECT_EQ(controller.tabs().numbers(), (std::vector<int>{0, 2, 99, 3}));
    EXPECT_EQ(controller.tabs().selectedSlot(), 3);
    EXPECT_EQ(controller.slotAt(1), removed);  // stays until a new tab 1
    EXPECT_TRUE(removed->StopFlag);
    EXPECT_EQ(controller.hotkeyRows().size(), 3u);
}

TEST_F(SlotControllerTest, LoadScriptFileTakesTheDelayFromTheName) {
    file("mine.txt", "send F1\r\n");
    file("mine.1500.txt", "a\r\nb\r\n");
    file("fish.0250.txt", "x\r\n");
    file("bad.1q.txt", "x\r\n");
    options.defaultScriptDelay.set("300");
    const std::pair<const char*, const char*> cases[] = {
        {"mine.txt", "300"}, {"mine.1500.txt", "1500"}, {"fish.0250.txt", "250"}};
    for (const auto& [name, delay] : cases) {
        controller.loadScriptFile(p(name));
        EXPECT_EQ(view.delay, delay) << name;
        EXPECT_EQ(controller.shownSlot()->ScriptFileName, p(name));
    }
    EXPECT_EQ(view.editor, std::vector<std::string>{"x"});
    EXPECT_EQ(controller.recent().entries().front(), p("fish.0250.txt"));
    EXPECT_THROW(controller.loadScriptFile(p("bad.1q.txt")), ShellError);
    EXPECT_THROW(controller.loadScriptFile(p("missing.txt")), ShellError);
}

TEST_F(SlotControllerTest, SlotListIsCompactDropsStaleEntriesAndRestores) {
    file("a.txt", "send A\r\n");
    file("b.txt", "send B\r\n");
    file("prog/tamrel.ini",
         "[Script]\r\nLast_script0=old0\r\nLast_script1=old1\r\nLast_script2=old2\r\nLast_script3=old3\r\n"
         "Script_delay3=5\r\nLast_script99=gone\r\n");
    controller.loadScriptFile(p("a.txt"));
    view.delay = "40";
    controller.addTab();  // "1" stays without a file
    controller.addTab();
    controller.loadScriptFile(p("b.txt"));
    view.delay = "60";

    IniFile ini = IniFile::Load(desktop.files(), p("prog/tamrel.ini"));
    controller.writeSlotList(ini);
    EXPECT_EQ(ini.value("Script", "Last_script0"), p("a.txt"));
    EXPECT_EQ(ini.value("Script", "Script_delay0"), "40");
    EXPECT_EQ(ini.value("Script", "Last_script1"), p("b.txt"));
    EXPECT_EQ(ini.value("Script", "Script_delay1"), "60");
    EXPECT_FALSE(ini.valueExists("Script", "Last_script2"));
    EXPECT_FALSE(ini.valueExists("Script", "Last_script3"));
    EXPECT_FALSE(ini.valueExists("Script", "Script_delay3"));
    EXPECT_FALSE(ini.valueExists("Script", "Last_script99"));
    EXPECT_EQ(ini.value("Script", "Current_script"), "2");

    // A second window restores two tabs, numbered 0 and 1.
    platform::sim::SimDesktop desktop2;
    desktop2.write(p("t.ini"), ini.text());
    RecordingBridge ui2;
    Runtime runtime2{desktop2, ui2, messages, options};
    FakeView view2;
    SettingsModel settings2;
    SlotController second{runtime2, view2, settings2};
    Session secondSession{second, runtime2, view2, settings2};
    secondSession.handleCommandLine({"/i" + p("t.ini")});
    second.createFirstSlot();
    secondSession.applySettings();
    EXPECT_EQ(second.tabs().numbers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(second.slotAt(0)->lineDelay(), "40");
    EXPECT_EQ(second.slotAt(1)->ScriptFileName, p("b.txt"));
    EXPECT_EQ(view2.delay, "60");  // "Current_script" 2 is past the last tab: the last stays shown
    EXPECT_EQ(view2.editor, std::vector<std::string>{"send B"});
}

// A procedures tab without a file is saved with an empty name; the next
// start opens it again without a file instead of failing on the name and
// leaving every later setting at its default.
TEST_F(SlotControllerTest, AProceduresTabWithoutAFileComesBackAndTheRestIsRead) {
    file("a.txt", "send A\r\n");
    controller.loadScriptFile(p("a.txt"));
    controller.openProceduresSlot(std::nullopt);
    settings.setInteger("Script", "FontSize", 12);
    settings.setInteger("Alarm", "Hour", 3);
    session.saveSettings();

    SecondStart again(desktop, messages, options);
    SlotController& second = again.controller;
    SettingsModel& settings2 = again.settings;
    EXPECT_EQ(second.tabs().numbers(), (std::vector<int>{0, 99}));
    EXPECT_EQ(second.slotAt(kProceduresSlot)->ScriptFileName, "");
    EXPECT_EQ(settings2.integer("Script", "FontSize"), 12);
    EXPECT_EQ(settings2.integer("Alarm", "Hour"), 3);
}

// A script that is gone is left out of the restored tabs; the rest of the
// list and every later setting are still read, and a save keeps them.
TEST_F(SlotControllerTest, AMissingScriptIsLeftOutAndTheRestIsRead) {
    file("a.txt", "send A\r\n");
    file("c.txt", "send C\r\n");
    file("prog/tamrel.ini", "[Script]\r\nLast_script0=" + p("a.txt") + "\r\nLast_script1=" + p("gone.txt") +
                                "\r\nLast_script2=" + p("c.txt") + "\r\nFontSize=12\r\n[Alarm]\r\nHour=3\r\n");
    session.applySettings();
    EXPECT_EQ(controller.tabs().numbers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(controller.slotAt(1)->ScriptFileName, p("c.txt"));
    EXPECT_EQ(settings.integer("Script", "FontSize"), 12);
    EXPECT_EQ(settings.integer("Alarm", "Hour"), 3);
}

TEST_F(SlotControllerTest, TheFirstTabTakesTheFirstScriptThatLoads) {
    file("c.txt", "send C\r\n");
    file("prog/tamrel.ini", "[Script]\r\nLast_script0=" + p("gone.txt") + "\r\nLast_script1=" + p("c.txt") + "\r\n");
    session.applySettings();
    EXPECT_EQ(controller.tabs().numbers(), std::vector<int>{0});
    EXPECT_EQ(controller.slotAt(0)->ScriptFileName, p("c.txt"));
}

// One malformed value ends the reading, as before; but the save that follows
// writes only that key anew and keeps the stored values after it that the
// session did not change, so the next start reads them all.
TEST_F(SlotControllerTest, AMalformedValueCostsNoLaterSetting) {
    file("prog/tamrel.ini", "[Script]\r\nFontSize=big\r\nTabSize=6\r\nPauseNil=20\r\n[Alarm]\r\nHour=3\r\nMin=9\r\n"
                            "[LastScripts]\r\nLine_0=" + p("x.txt") + "\r\n");
    session.applySettings();
    EXPECT_EQ(settings.integer("Script", "FontSize"), 8);  // the designed values from the bad key on
    EXPECT_EQ(settings.integer("Alarm", "Hour"), 0);
    settings.setInteger("Alarm", "Min", 30);  // changed in the session: that one is saved
    session.saveSettings();

    SecondStart again(desktop, messages, options);
    SlotController& second = again.controller;
    SettingsModel& settings2 = again.settings;
    EXPECT_EQ(settings2.integer("Script", "FontSize"), 8);
    EXPECT_EQ(settings2.integer("Script", "TabSize"), 6);
    EXPECT_EQ(settings2.text("Script", "PauseNil"), "20");
    EXPECT_EQ(settings2.integer("Alarm", "Hour"), 3);
    EXPECT_EQ(settings2.integer("Alarm", "Min"), 30);
    ASSERT_FALSE(second.recent().entries().empty());
    EXPECT_EQ(second.recent().entries().front(), p("x.txt"));
}

// A bad value before the slot list ends the reading there: the list was
// never read, so the exit that follows must leave its stored entries alone.
TEST_F(SlotControllerTest, AnUnreadSlotListSurvivesTheExit) {
    const std::string list = "[Script]\r\nLast_script0=" + p("a.txt") + "\r\nScript_delay0=70\r\nLast_script1=" +
                             p("b.txt") + "\r\nScript_delay1=80\r\n";
    for (const char* bad : {"SaveWinPosition=abc", "TamrelHideOnMaximize=True"}) {
        file("prog/tamrel.ini", "[Tamrel]\r\n" + std::string(bad) + "\r\n" + list);
        SecondStart start(desktop, messages, options);
        ASSERT_TRUE(start.session.settingsStoppedAt()) << bad;
        for (bool saveAll : {false, true}) {
            start.settings.setBoolean("Tamrel", "SaveOnExit", saveAll);
            EXPECT_EQ(start.session.shutDown(), "");
            const IniFile ini = IniFile::Load(desktop.files(), p("prog/tamrel.ini"));
            EXPECT_EQ(ini.value("Script", "Last_script0"), p("a.txt")) << bad << " save all " << saveAll;
            EXPECT_EQ(ini.value("Script", "Script_delay0"), "70") << bad;
            EXPECT_EQ(ini.value("Script", "Last_script1"), p("b.txt")) << bad;
            EXPECT_EQ(ini.value("Script", "Script_delay1"), "80") << bad;
        }
    }
}

// "Version" is written only: it names the version chosen by "Number".
TEST_F(SlotControllerTest, SaveSettingsWritesTheChosenVersionsName) {
    const std::pair<int, const char*> cases[] = {{1, "1.26.4b"}, {0, "1.26.4a"}, {8, "MU"}, {42, ""}};
    for (const auto& [number, name] : cases) {
        settings.setInteger("Client", "Number", number);
        session.saveSettings();
        EXPECT_EQ(IniFile::Load(desktop.files(), p("prog/tamrel.ini")).value("Client", "Version"), name) << number;
    }
}

// A new file starts with an empty gauge, whatever the last run showed.
TEST_F(SlotControllerTest, LoadingAFileResetsTheGauge) {
    file("a.txt", "a\r\nb\r\nc\r\n");
    view.showCurrentLine(0, 41);
    controller.loadScriptFile(p("a.txt"));
    EXPECT_EQ(view.gaugeMax, 3);
    EXPECT_EQ(view.gaugePos, 0);
}

// The exit's error names the settings file and the system's reason.
TEST_F(SlotControllerTest, TheExitErrorNamesTheFileAndTheReason) {
    RecordingBridge ui2;
    Runtime runtime2{desktop, ui2, messages, options};
    FakeView view2;
    SettingsModel settings2;
    SlotController c{runtime2, view2, settings2};
    Session session2{c, runtime2, view2, settings2};
    const std::string ini = p("no such folder/tamrel.ini");
    session2.handleCommandLine({"/i" + ini});
    c.createFirstSlot();
    session2.setWriteFailureReason([&](const std::string& path) { return path == ini ? "No such folder" : "?"; });
    for (bool saveAll : {false, true}) {
        settings2.setBoolean("Tamrel", "SaveOnExit", saveAll);
        const std::string error = session2.shutDown();
        EXPECT_EQ(error.rfind("Error on exit\n", 0), 0u) << error;
        EXPECT_NE(error.find("\"" + ini + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(": No such folder."), std::string::npos) << error;
    }
}

TEST_F(SlotControllerTest, WithoutTheFirstEntryNothingIsRestored) {
    file("b.txt", "send B\r\n");
    file("prog/tamrel.ini", "[Script]\r\nLast_script1=" + p("b.txt") + "\r\nCurrent_script=1\r\n[Tamrel]\r\nSOT=3\r\n");
    session.applySettings();
    EXPECT_EQ(controller.tabs().numbers(), std::vector<int>{0});
    EXPECT_EQ(settings.integer("Tamrel", "SOT"), 3);
}

TEST_F(SlotControllerTest, StartWithAnEmptyEditorLeavesTheButtonUp) {
    view.startDown = true;
    controller.startToggled(true);
    EXPECT_FALSE(view.startDown);
    EXPECT_FALSE(controller.shownSlot()->Running);
}

TEST_F(SlotControllerTest, StartBindsRunsAndStopEndsTheRun) {
    view.editor = {"set #a 1"};
    view.delay = "0";
    controller.startToggled(true);
    auto t = controller.shownSlot();
    EXPECT_EQ(t->WorkWindow.load(), client);
    EXPECT_TRUE(t->Running);
    EXPECT_TRUE(view.pauseEnabled);
    EXPECT_FALSE(view.editorEnabled);
    controller.pauseToggled(true);
    EXPECT_TRUE(t->Paused);
    EXPECT_TRUE(view.editorEnabled && view.editorReadOnly);
    controller.startToggled(false);
    EXPECT_FALSE(view.pauseEnabled);
    EXPECT_TRUE(view.editorEnabled && !view.editorReadOnly);
    EXPECT_TRUE(waitFor([&] { return t->hasEnded(); }));
}

// A script that reaches outside the game is shown before its first start;
// "Cancel" starts nothing and asks again next time, "Run" trusts that
// content in the settings file, so it never asks again; changed content does.
TEST_F(SlotControllerTest, ANewScriptThatReachesOutsideIsShownBeforeItsFirstStart) {
    std::vector<std::vector<OutsideReach>> asked;
    bool run = false;
    controller.setOutsideReachReview([&](const std::vector<OutsideReach>& reach) {
        asked.push_back(reach);
        return run;
    });
    auto t = controller.shownSlot();
    auto startAndStop = [&] {
        view.startDown = true;
        controller.startToggled(true);
        const bool started = t->Running;
        if (started) {
            controller.startToggled(false);
            EXPECT_TRUE(waitFor([&] { return t->hasEnded(); }));
        }
        return started;
    };
    view.delay = "0";
    view.editor = {"wait 10s", "terminate Notepad"};
    EXPECT_FALSE(startAndStop());  // Cancel
    EXPECT_FALSE(view.startDown);
    EXPECT_FALSE(view.pauseEnabled);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].size(), 1u);
    EXPECT_EQ(asked[0][0].line, 2);
    EXPECT_EQ(asked[0][0].note, "ends the program whose window is titled \"Notepad\"");

    run = true;
    EXPECT_TRUE(startAndStop());  // Run
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(startAndStop());  // trusted now
    EXPECT_EQ(asked.size(), 2u);
    const IniFile ini = IniFile::Load(desktop.files(), p("prog/tamrel.ini"));
    EXPECT_EQ(ini.value("Trust", "Scripts"), Sha256Hex("wait 10s\r\nterminate Notepad\r\n"));

    view.editor = {"wait 10s", "terminate Calculator"};
    EXPECT_TRUE(startAndStop());
    EXPECT_EQ(asked.size(), 3u);
    view.editor = {"wait 10s", "set #a 1"};  // stays in the game: never asked
    EXPECT_TRUE(startAndStop());
    EXPECT_EQ(asked.size(), 3u);
}

// Every start path goes through the review, and the review lists every text
// the start can run: a harmless script that calls a procedure of the
// procedures file is asked about that procedure. A start by a script
// (start_script) and a call cannot show the review: they run only what was
// reviewed already, and stop the calling script with a message otherwise.
TEST_F(SlotControllerTest, EveryStartPathIsReviewedAndCancelRunsNothing) {
    ui.letGo();  // the message boxes of the runs do not wait
    std::vector<std::vector<OutsideReach>> asked;
    bool run = false;
    controller.setOutsideReachReview([&](const std::vector<OutsideReach>& reach) {
        asked.push_back(reach);
        return run;
    });
    view.delay = "0";
    controller.openProceduresSlot(std::nullopt);
    view.editor = {"proc other", "exec other.exe", "end_proc", "proc tidy", "exec tidy.exe", "end_proc"};
    controller.selectTab(0);
    auto procedures = controller.slotAt(kProceduresSlot);
    ASSERT_EQ(procedures->lines().size(), 6u);
    controller.addTab();  // slot 1: reaches outside the game itself
    view.editor = {"exec notepad.exe", "end_script"};
    controller.selectTab(0);
    auto zero = controller.shownSlot();
    auto one = controller.slotAt(1);

    // Start: the harmless script is asked about the procedure it calls, and
    // only that one.
    view.editor = {"call tidy", "end_script"};
    controller.startToggled(true);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].size(), 1u);
    EXPECT_TRUE(asked[0][0].proceduresFile);
    EXPECT_EQ(asked[0][0].line, 5);
    EXPECT_EQ(asked[0][0].note, "runs a program: \"tidy.exe\"");
    EXPECT_FALSE(zero->Running);

    // The slot's own hotkey, the slot not shown: Cancel runs nothing.
    controller.slotHotkey(1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].at(0).note, "runs a program: \"notepad.exe\"");
    EXPECT_FALSE(one->everStarted());

    // start_script from a harmless script: slot 1 is not started, the
    // script stops with the reason.
    view.editor = {"start_script 1", "end_script"};
    controller.startToggled(true);
    EXPECT_EQ(asked.size(), 2u);  // nothing of slot 0's own to ask
    EXPECT_TRUE(waitFor([&] { return zero->hasEnded(); }));
    EXPECT_FALSE(one->everStarted());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.find("start_script: slot 1 was not started"), std::string::npos)
        << ui.boxes.back().text;
    EXPECT_TRUE(desktop.launched().empty());

    // Once reviewed by its hotkey, a script may start it.
    run = true;
    controller.slotHotkey(1);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_TRUE(waitFor([&] { return one->hasEnded(); }));
    controller.poll();
    const size_t boxes = ui.boxes.size();
    controller.startToggled(true);
    EXPECT_TRUE(waitFor([&] { return zero->hasEnded(); }));
    EXPECT_TRUE(waitFor([&] { return desktop.launched().size() == 2; }));
    EXPECT_EQ(ui.boxes.size(), boxes);

    // A call reviewed at its start runs; the procedures file changed since
    // then is not run by the call.
    view.editor = {"call tidy", "end_script"};
    controller.startToggled(true);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_TRUE(waitFor([&] { return zero->hasEnded() && desktop.launched().size() == 3; }));
    procedures->setLines({"proc tidy", "exec format.exe", "end_proc"});
    run = false;
    ui.boxes.clear();
    zero->Start({"call tidy", "end_script"}, "0");  // a start past the window, as a pending one
    EXPECT_TRUE(waitFor([&] { return zero->hasEnded(); }));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("call: the procedure tidy of the procedures file"), std::string::npos)
        << ui.boxes[0].text;
    EXPECT_EQ(desktop.launched().size(), 3u);
}

TEST_F(SlotControllerTest, MissingClientShowsTheNoticeAndStartsAnyway) {
    desktop.removeWindow(client);
    controller.bindSlot(*controller.shownSlot(), 0);
    view.editor = {"wait 1"};
    controller.startToggled(true);
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_NE(view.notices[0].find("\"Ctrl+A\""), std::string::npos);
    EXPECT_TRUE(controller.shownSlot()->Running);
}

TEST_F(SlotControllerTest, RestartNeverWaitsOnARunBlockedInTheUserInterface) {
    view.editor = {"hello"};  // pauses and shows a box
    view.delay = "0";
    controller.startToggled(true);
    ASSERT_TRUE(ui.waitForBox());
    controller.startToggled(false);
    view.editor = {"set #b 2"};
    controller.startToggled(true);  // returns at once: the start is held back
    EXPECT_TRUE(controller.hasPendingStart());
    ui.letGo();
    auto t = controller.shownSlot();
    EXPECT_TRUE(waitFor([&] {
        controller.poll();
        return !controller.hasPendingStart();
    }));
    EXPECT_TRUE(t->Running);
    EXPECT_EQ(t->lines(), std::vector<std::string>{"set #b 2"});
}

TEST_F(SlotControllerTest, ReplacingARemovedSlotReleasesItsBlockedRun) {
    controller.addTab();
    view.editor = {"hello"};  // pauses and shows a box
    view.delay = "0";
    controller.startToggled(true);
    ASSERT_TRUE(ui.waitForBox());
    controller.removeTab();
    controller.addTab();  // tab 1 again: the old run is let go and joined
    EXPECT_EQ(controller.tabs().numbers(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(controller.slotAt(1)->everStarted());
}

TEST_F(SlotControllerTest, CommandLineLoadsAndAutoStartsAndReportsBadArguments) {
    file("go.0.txt", "set #a 1\r\n");
    platform::sim::SimDesktop d;
    RecordingBridge ui2;
    Runtime runtime2{d, ui2, messages, options};
    FakeView v;
    SettingsModel s;
    SlotController c{runtime2, v, s};
    Session session2{c, runtime2, v, s};
    c.createFirstSlot();
    session2.handleCommandLine({"/s" + p("go.0.txt"), "/r0", "/r5", "/q", "/s" + p("missing.txt")});
    ASSERT_EQ(v.boxes.size(), 2u);
    EXPECT_EQ(v.boxes[0], "Error in command line parameters (4):\r/q");
    EXPECT_EQ(v.boxes[1], "Error in command line parameters (5):\r/s" + p("missing.txt"));
    EXPECT_EQ(v.editor, std::vector<std::string>{"set #a 1"});
    EXPECT_EQ(v.delay, "0");
    session2.autoStartSlots();
    EXPECT_TRUE(c.slotAt(0)->everStarted());
    EXPECT_TRUE(v.startDown);
    EXPECT_EQ(c.slotAt(5), nullptr);
}

TEST_F(SlotControllerTest, ShutDownWritesTheRecentListSlotListAndMarker) {
    file("a.txt", "x\r\n");
    controller.loadScriptFile(p("a.txt"));
    EXPECT_EQ(session.shutDown(), "");
    const IniFile ini = IniFile::Load(desktop.files(), p("prog/tamrel.ini"));
    EXPECT_EQ(ini.value("LastScripts", "Line_0"), p("a.txt"));
    EXPECT_EQ(ini.value("Script", "Last_script0"), p("a.txt"));
    EXPECT_EQ(ini.value("Tamrel", "Language"), "99");
    EXPECT_EQ(ini.value("Tamrel", "Fl"), "0");
    EXPECT_FALSE(ini.valueExists("Tamrel", "SOT"));  // everything else only with "Save settings on exit"

    settings.setBoolean("Tamrel", "SaveOnExit", true);
    EXPECT_EQ(session.shutDown(), "");
    EXPECT_EQ(IniFile::Load(desktop.files(), p("prog/tamrel.ini")).value("Tamrel", "SOT"), "31");
}

}  // namespace
}  // namespace tamrel

namespace tamrel {
namespace {

TEST_F(SlotControllerTest, ASlotHotkeyStartsStopsAndResumesItsSlot) {
    view.editor = {"wait 5000"};
    view.delay = "0";
    auto t = controller.shownSlot();
    controller.slotHotkey(0);
    EXPECT_TRUE(t->Running);
    EXPECT_TRUE(view.startDown && !view.editorEnabled);
    controller.slotHotkey(0);  // running: stops
    EXPECT_TRUE(t->StopFlag);
    EXPECT_FALSE(view.startDown);
    EXPECT_TRUE(view.editorEnabled && !view.editorReadOnly);
    ASSERT_TRUE(waitFor([&] { return t->hasEnded(); }));
    controller.slotHotkey(0);  // again: starts from the beginning
    EXPECT_TRUE(t->Running && !t->StopFlag);
    controller.pauseToggled(true);
    view.pauseDown = true;
    controller.slotHotkey(0);  // paused: resumes
    EXPECT_TRUE(t->Running && !t->Paused);
    EXPECT_FALSE(view.pauseDown);
    controller.startToggled(false);
    EXPECT_TRUE(waitFor([&] { return t->hasEnded(); }));
}

TEST_F(SlotControllerTest, ASlotHotkeyRunsASlotThatIsNotShownAndReportsWhatIsMissing) {
    controller.addTab();  // slot 1, shown
    controller.selectTab(0);
    controller.bindSlot(*controller.slotAt(1), 0);
    desktop.removeWindow(client);
    controller.slotAt(1)->setLines({"wait 5000"});
    controller.slotHotkey(1);
    EXPECT_TRUE(controller.slotAt(1)->Running);
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0], "Error in script execution. Can't find work window. (1)");
    controller.slotHotkey(7);  // no tab, no thread object
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0], "System error: script not created.");
    controller.stopAll();
}

}  // namespace
}  // namespace tamrel
