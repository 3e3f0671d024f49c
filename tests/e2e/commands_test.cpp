// Script commands against the real window system: exec starts a program,
// terminate ends it by its caption, msg and flash reach the work window.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/scan_thread.h"
#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_platform.h"

namespace tamrel {
namespace {

using platform::win32::e2e::PumpUntil;
using platform::win32::e2e::TestWindow;

class BoxRecorder final : public UiBridge {
public:
    void showMessageBox(TScanThread&, std::string_view, std::string_view text) override {
        std::lock_guard lock(mutex);
        boxes.emplace_back(text);
    }
    std::vector<std::string> taken() {
        std::lock_guard lock(mutex);
        return boxes;
    }
    std::mutex mutex;
    std::vector<std::string> boxes;
};

class Win32Commands : public testing::Test {
protected:
    // Runs the lines in slot 0 while this thread dispatches its windows'
    // messages; true when the run has ended.
    bool Run(const std::vector<std::string>& lines) {
        auto slot = runtime_.ScanThreads.at(0);
        if (!slot) slot = runtime_.createSlot(0);
        slot->WorkWindow = workWindow_;
        if (!slot->Start(lines, "0")) return false;
        const bool ended = PumpUntil([&] { return slot->hasEnded(); }, 20000);
        slot->Stop();
        slot->Join();
        return ended;
    }

    std::unique_ptr<platform::Platform> platform_ = platform::win32::CreateWin32Platform();
    BoxRecorder ui_;
    Messages messages_{1000};
    EngineOptions options_;
    Runtime runtime_{*platform_, ui_, messages_, options_};
    platform::WindowHandle workWindow_ = 0;
};

TEST_F(Win32Commands, ExecStartsAProgramAndTerminateEndsItByItsCaption) {
    const std::string program = platform::win32::e2e::ProgramPath1251();
    const std::string folder = program.substr(0, program.rfind('\\'));
    const std::string caption = "Tamrel exec probe " + std::to_string(platform::win32::e2e::CurrentProcessId());
    auto& windows = platform_->windows();
    ASSERT_TRUE(Run({"exec \"" + folder + "\\tamrel_e2e_window.exe\" \"Tamrel e2e child\" \"" + caption + "\"",
                     "end_script"}));
    platform::WindowHandle child = 0;
    ASSERT_TRUE(PumpUntil([&] { return (child = windows.findByTitle(caption)) != 0; }, 30000));
    platform::win32::e2e::ProcessWatch watch(windows.processId(child));
    ASSERT_TRUE(watch.watching());

    // The title is looked for lowered; the system's search ignores case.
    ASSERT_TRUE(Run({"terminate " + caption, "end_script"}));
    EXPECT_EQ(watch.exitCode(10000), 4u);
    EXPECT_TRUE(PumpUntil([&] { return !windows.exists(child); }, 10000));
    EXPECT_TRUE(ui_.taken().empty());
}

TEST_F(Win32Commands, MsgAndFlashReachTheWorkWindow) {
    using platform::win32::e2e::kActivate;
    using platform::win32::e2e::kNcActivate;
    const std::string pid = std::to_string(platform::win32::e2e::CurrentProcessId());
    TestWindow window("Ultima Online", "Tamrel work window " + pid, {200, 200, 400, 330}, 0x00303030);
    TestWindow other("Tamrel e2e other", "Tamrel other window " + pid, {450, 200, 600, 330}, 0x00602020);
    ASSERT_NE(window.handle(), 0u);
    ASSERT_NE(other.handle(), 0u);
    workWindow_ = window.handle();
    auto& windows = platform_->windows();
    ASSERT_TRUE(PumpUntil([&] { return windows.setForeground(other.handle()) && windows.foreground() == other.handle(); },
                          5000));
    platform::win32::e2e::Pump(100);
    window.forget();

    // flash with a word: the work window's caption changes its look.
    ASSERT_TRUE(Run({"flash x", "end_script"}));
    EXPECT_TRUE(PumpUntil([&] { return window.received(kNcActivate); }, 5000));

    // msg brings the work window to the front, then shows the box.
    window.forget();
    ASSERT_TRUE(Run({"msg Hello from the script", "end_script"}));
    EXPECT_EQ(ui_.taken(), std::vector<std::string>{"Hello from the script"});
    EXPECT_TRUE(PumpUntil([&] { return window.received(kActivate); }, 5000));
    EXPECT_EQ(windows.foreground(), window.handle());
}

}  // namespace
}  // namespace tamrel
