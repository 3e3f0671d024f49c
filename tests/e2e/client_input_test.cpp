// The client link on the real system: the seam's bounded sends, key
// characters, stacking and machine registry; and tamrel-run.exe typing and
// clicking into a window of class "Ultima Online" that logs what it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32::e2e {
// Found by argument lookup: Message lives here.
bool operator==(const Message& a, const Message& b) {
    return a.msg == b.msg && a.wParam == b.wParam && a.lParam == b.lParam;
}
void PrintTo(const Message& m, std::ostream* out) {
    *out << std::hex << "{0x" << m.msg << ", 0x" << m.wParam << ", 0x" << m.lParam << "}";
}
}  // namespace tamrel::platform::win32::e2e

namespace tamrel::platform::win32 {
namespace {

using e2e::Message;
using e2e::PumpUntil;
using e2e::TestWindow;

constexpr Colour kBlue = 0x00A04020;

using e2e::IndexOf;
using e2e::Unique;

class ClientSeam : public testing::Test {
protected:
    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    Windows& windows_ = platform_->windows();
    Clock& clock_ = platform_->clock();
};

TEST_F(ClientSeam, SendWithinAnswersOrEndsItsWait) {
    TestWindow window("Tamrel e2e", Unique("answers"), {10, 10, 60, 60}, kBlue);
    std::atomic<bool> done{false};
    SendOutcome answered;
    std::thread sender([&] {
        answered = windows_.sendMessageWithin(window.handle(), e2e::kUser + 1, 40, 2, 3000, nullptr);
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 5000));
    sender.join();
    EXPECT_EQ(answered.result, SendResult::Answered);
    EXPECT_EQ(answered.answer, 42);

    // A window whose thread does not look at its messages never answers.
    std::promise<WindowHandle> made;
    std::promise<void> release;
    std::thread hung([&] {
        TestWindow busy("Tamrel e2e", Unique("hung"), {70, 10, 120, 60}, kBlue);
        made.set_value(busy.handle());
        release.get_future().wait();
    });
    const WindowHandle busy = made.get_future().get();
    EXPECT_EQ(windows_.sendMessageWithin(busy, e2e::kUser + 1, 1, 1, 200, nullptr).result, SendResult::TimedOut);
    const uint32_t start = clock_.tickCount();
    const auto abandoned = windows_.sendMessageWithin(busy, e2e::kUser + 1, 1, 1, 20000,
                                                      [&] { return clock_.tickCount() - start > 100; });
    EXPECT_EQ(abandoned.result, SendResult::Abandoned);
    EXPECT_LT(clock_.tickCount() - start, 10000u);  // not the twenty seconds
    release.set_value();
    hung.join();
    EXPECT_EQ(windows_.sendMessageWithin(busy, e2e::kUser, 0, 0, 100, nullptr).result, SendResult::Failed);
}

TEST_F(ClientSeam, CharactersOfKeys) {
    Input& input = platform_->input();
    ASSERT_TRUE(input.activateKeyboardLayout("00000409"));
    EXPECT_EQ(input.charOfKey(0x41), static_cast<uint32_t>('A'));
    EXPECT_EQ(input.charOfKey(0x31), static_cast<uint32_t>('1'));
    EXPECT_EQ(input.charOfKey(0x0D), static_cast<uint32_t>('\r'));
    EXPECT_EQ(input.charOfKey(0x70), 0u);  // F1 types nothing
}

TEST_F(ClientSeam, StackingPlaces) {
    TestWindow a("Tamrel e2e", Unique("stack a"), {300, 300, 340, 340}, kBlue);
    TestWindow b("Tamrel e2e", Unique("stack b"), {350, 300, 390, 340}, kBlue);
    ASSERT_TRUE(windows_.setPosition(a.handle(), {300, 310, 299, 309}, ZOrder::Topmost));
    ASSERT_TRUE(windows_.setPosition(b.handle(), {350, 300, 349, 299}, ZOrder::Top));
    auto order = windows_.topLevelWindows();
    EXPECT_LT(IndexOf(order, a.handle()), IndexOf(order, b.handle())) << "a topmost window stays above";
    EXPECT_EQ(windows_.windowRect(a.handle()), (Rect{300, 310, 340, 350}));  // moved, size kept
    ASSERT_TRUE(windows_.setPosition(a.handle(), {300, 310, 299, 309}, ZOrder::NoTopmost));
    ASSERT_TRUE(windows_.setPosition(b.handle(), {350, 300, 349, 299}, ZOrder::Top));
    order = windows_.topLevelWindows();
    EXPECT_GT(IndexOf(order, a.handle()), IndexOf(order, b.handle())) << "no longer topmost";
    ASSERT_TRUE(windows_.setPosition(b.handle(), {350, 300, 349, 299}, ZOrder::Bottom));
    order = windows_.topLevelWindows();
    EXPECT_GT(IndexOf(order, b.handle()), IndexOf(order, a.handle())) << "at the bottom";
}

TEST_F(ClientSeam, ReadsTheMachineRootInThe32BitView) {
    const std::string key = "SOFTWARE\\Tamrel e2e " + std::to_string(e2e::CurrentProcessId());
    ASSERT_TRUE(e2e::WriteMachineString32(key, "ExePath", "C:\\UO\\client.exe"));
    EXPECT_EQ(platform_->registry().readMachineString(key, "ExePath"), "C:\\UO\\client.exe");
    EXPECT_EQ(platform_->registry().readMachineString(key, "Missing"), std::nullopt);
    e2e::DeleteMachineKey32(key);
    EXPECT_EQ(platform_->registry().readMachineString(key, "ExePath"), std::nullopt);
}

// ---- tamrel-run.exe against a client window ---------------------------------

class RunAgainstClient : public ClientSeam {
protected:
    void SetUp() override {
        platform_->input().setCursorPos({1200, 1000});  // away from the window: no mouse messages of its own
        window_ = std::make_unique<TestWindow>("Ultima Online", Unique("Ultima Online - Tester (e2e)"),
                                               Rect{40, 40, 340, 240}, kBlue);
        ASSERT_NE(window_->handle(), 0u);
    }

    // Runs tamrel-run.exe on a script and gives what the window logged.
    std::vector<Message> run(const std::string& script, const std::string& options = "") {
        const std::string folder = e2e::TempFolder1251();
        const std::string path = folder + "\\tamrel-e2e-script-" + std::to_string(e2e::CurrentProcessId()) + ".txt";
        EXPECT_TRUE(platform_->files().write(path, script));
        std::string program = e2e::ProgramPath1251();
        program = program.substr(0, program.find_last_of("\\/") + 1) + "tamrel-run.exe";
        const auto result = e2e::RunProgramPumping("\"" + program + "\" --delay 0 " + options + " \"" + path + "\"", 30000);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0u) << result.output;
        output_ = result.output;
        e2e::Pump(20);
        return window_->messages();
    }

    WindowHandle client() const { return window_->handle(); }

    std::unique_ptr<TestWindow> window_;
    std::string output_;
};

TEST_F(RunAgainstClient, SendAndSay) {
    Input& input = platform_->input();
    auto press = [&](uint8_t vk, uint8_t c) {
        const intptr_t scan = input.scanCodeOf(vk);
        std::vector<Message> out{{e2e::kKeyDown, vk, scan * 65536 + 1}};
        if (c) out.push_back({e2e::kChar, c, static_cast<intptr_t>(static_cast<uint32_t>(scan * 65536 + 0xC0000001))});
        out.push_back({e2e::kKeyUp, vk, static_cast<intptr_t>(static_cast<uint32_t>(scan * 65536 + 0xC0000001))});
        return out;
    };
    std::vector<Message> expected;
    for (const auto& part : {press(0x70, 0), press('H', 'h'), press('I', 'i')})
        expected.insert(expected.end(), part.begin(), part.end());
    expected.push_back({e2e::kChar, 'o', static_cast<intptr_t>(static_cast<uint32_t>(input.scanCodeOf('O') * 65536 + 0xC0000001))});
    expected.push_back({e2e::kChar, 'k', static_cast<intptr_t>(static_cast<uint32_t>(input.scanCodeOf('K') * 65536 + 0xC0000001))});
    expected.push_back({e2e::kChar, 13, 0});
    EXPECT_EQ(run("send F1 hi\r\nsay ok\r\nend_script\r\n"), expected) << output_;
}

TEST_F(RunAgainstClient, LeftRightAndDrag) {
    const intptr_t p = 20 * 65536 + 10;
    const auto w = static_cast<uintptr_t>(client());
    auto cursor = [&](uint32_t m) { return Message{e2e::kSetCursor, w, static_cast<intptr_t>(1 | (m << 16))}; };
    const std::vector<Message> expected = {
        // left 10 20
        cursor(e2e::kMouseMove), {e2e::kMouseMove, 0, p}, cursor(e2e::kLeftButtonDown), {e2e::kLeftButtonDown, 1, p},
        {e2e::kLeftButtonUp, 0, p},
        // right 10 20
        cursor(e2e::kMouseMove), {e2e::kMouseMove, 0, p}, cursor(e2e::kRightButtonDown), {e2e::kRightButtonDown, 2, p},
        cursor(e2e::kMouseMove), {e2e::kMouseMove, 2, p}, cursor(e2e::kRightButtonUp), {e2e::kRightButtonUp, 0, p},
        // drag 10 20 50 60 7
        cursor(e2e::kLeftButtonDown), {e2e::kLeftButtonDown, 1, p}, {e2e::kMouseMove, 1, 60 * 65536 + 50},
        {e2e::kChar, '7', 0}, {e2e::kChar, 13, 0}, {e2e::kLeftButtonUp, 0, 60 * 65536 + 50},
    };
    EXPECT_EQ(run("left 10 20\r\nright 10 20\r\ndrag 10 20 50 60 7\r\nend_script\r\n",
                  "--option Delay=0 --option MouseClicksDelay=0"),
              expected)
        << output_;
}

TEST_F(RunAgainstClient, SendExTypesIntoTheForegroundClient) {
    const auto log = run("sendex ab\r\nend_script\r\n");
    std::vector<uintptr_t> downs;
    for (const auto& m : log)
        if (m.msg == e2e::kKeyDown) downs.push_back(m.wParam);
    EXPECT_EQ(downs, (std::vector<uintptr_t>{0x41, 0x42})) << output_;
    EXPECT_EQ(windows_.foreground(), client());
}

TEST_F(RunAgainstClient, SetWindowPosMovesAndStacks) {
    TestWindow other("Tamrel e2e", Unique("other"), {500, 500, 540, 540}, kBlue);
    run("set windowpos 60 70 -1 2\r\nend_script\r\n");
    EXPECT_EQ(windows_.windowRect(client()), (Rect{60, 70, 360, 270})) << output_;
    const auto order = windows_.topLevelWindows();
    EXPECT_LT(IndexOf(order, client()), IndexOf(order, other.handle()));
    run("set windowpos 5 6 100 50\r\nset windowpos 1 1 -1 3\r\nend_script\r\n");
    EXPECT_EQ(windows_.windowRect(client()), (Rect{1, 1, 101, 51})) << output_;
}

// The client goes away while a script runs: with the liveness option the
// script pauses with the message, and nothing waits for the dead client.
TEST(RunAgainstClosingClient, PausesTheScriptAndNothingHangs) {
    auto platform = CreateWin32Platform();
    std::string folder = e2e::ProgramPath1251();
    folder = folder.substr(0, folder.find_last_of("\\/") + 1);
    const std::string caption = Unique("Ultima Online - Closing (e2e)");
    ASSERT_TRUE(platform->processes().launch("\"" + folder + "tamrel_e2e_window.exe\" \"Ultima Online\" \"" + caption + "\"", ""));
    WindowHandle w = 0;
    ASSERT_TRUE(PumpUntil([&] { return (w = platform->windows().findByTitle(caption)) != 0; }, 10000));

    const std::string script = e2e::TempFolder1251() + "\\tamrel-e2e-closing-" + std::to_string(e2e::CurrentProcessId()) + ".txt";
    ASSERT_TRUE(platform->files().write(script, "send F1\r\nwait 20\r\n"));
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        if (ProcessHandle p = platform->processes().open(platform->windows().processId(w), 0x0001))
            platform->processes().terminate(p.get(), 4);
    });
    const auto result = e2e::RunProgramPumping("\"" + folder + "tamrel-run.exe\" --delay 0 --max-ms 4000 --option PauseSOnClientClose=1 \"" + script + "\"", 30000);
    closer.join();
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 3u) << result.output;  // held paused until the limit
    EXPECT_NE(result.output.find("box \"Tamrel Message\": Cliend dead..."), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("end 0: limit"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace tamrel::platform::win32
