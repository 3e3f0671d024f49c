// Ninety-nine slots at once against clientsim.exe, run after run: each slot
// loops reading client values, sending a key and saying a word with no delay.
// tamrel-run.exe ends every slot at its time limit, and Tamrel.exe started
// with all 99 slots running closes cleanly and keeps its settings whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/testing/test_programs.h"
#include "platform/win32/testing/window_search.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

constexpr int kSlots = 99;

// Every slot waits first, so that all of them reach the display together.
constexpr std::string_view kLoop =
    "wait 500\r\n:top\r\nset #h hits\r\nset $m lastmsg\r\nsend F1\r\nsay hi\r\ngoto top\r\n";

// How often a text occurs in another.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class ManySlots : public testing::Test {
protected:
    void SetUp() override {
        folder_ = e2e::TempFolder1251() + "\\tamrel-many-slots-" + std::to_string(e2e::CurrentProcessId());
        e2e::RemoveTree(folder_);
        ASSERT_TRUE(e2e::CreateFolder(folder_));
        bin_ = files_.programFolder();
        for (int n = 0; n < kSlots; ++n) {
            scripts_.push_back(folder_ + "\\loop" + std::to_string(n) + ".0.txt");
            ASSERT_TRUE(files_.write(scripts_.back(), kLoop));
        }
        client_ = std::make_unique<e2e::RunningProgram>("\"" + bin_ + "\\clientsim.exe\" --log \"" + clientLog() +
                                                        "\" --pos 40,40");
        ASSERT_TRUE(client_->started());
        ASSERT_TRUE(e2e::PumpUntil([&] { return clientLogText().find("ready") != std::string::npos; }, 30000));
    }
    void TearDown() override {
        client_.reset();
        e2e::RemoveTree(folder_);
    }

    std::string clientLog() const { return folder_ + "\\client.log"; }
    std::string clientLogText() { return files_.read(clientLog()).value_or(""); }
    size_t keysReceived() { return Count(clientLogText(), "msg WM_KEYDOWN 0x70 "); }

    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    Files& files_ = platform_->files();
    std::string folder_, bin_;
    std::vector<std::string> scripts_;
    std::unique_ptr<e2e::RunningProgram> client_;
};

// Before each thread's first arrival at the display was made one at a time,
// about half of these runs died under Wine (heap corruption at the start or
// at the end), so twelve runs in a row fail almost surely if it comes back.
TEST_F(ManySlots, TamrelRunEndsNinetyNineLoopsRunAfterRun) {
    std::string command = "\"" + bin_ + "\\tamrel-run.exe\" --vars --max-ms 1500";
    for (int n = 1; n < kSlots; ++n) command += " --start " + std::to_string(n);
    for (const auto& script : scripts_) command += " \"" + script + "\"";
    for (int run = 1; run <= 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const size_t keysBefore = keysReceived();
        const auto r = e2e::RunProgram(command, 60000);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->exitCode, 3) << r->output;
        std::string output = r->output;
        std::erase(output, '\r');
        for (int n = 0; n < kSlots; ++n) {
            const std::string slot = std::to_string(n);
            ASSERT_NE(output.find("end " + slot + ": limit\n"), std::string::npos) << output;
            ASSERT_NE(output.find("var " + slot + " #h=77\n"), std::string::npos) << output;
        }
        EXPECT_GE(keysReceived() - keysBefore, static_cast<size_t>(kSlots));
    }
}

TEST_F(ManySlots, TamrelStartsNinetyNineRunningSlotsAndClosesCleanly) {
    const std::string ini = folder_ + "\\tamrel.ini";
    std::string settings = "[Script]\r\n";
    for (int n = 0; n < kSlots; ++n)
        settings += "Last_script" + std::to_string(n) + "=" + scripts_[static_cast<size_t>(n)] + "\r\nScript_delay" +
                    std::to_string(n) + "=0\r\n";
    std::string command = "\"" + bin_ + "\\Tamrel.exe\" /i\"" + ini + "\"";
    for (int n = 0; n < kSlots; ++n) command += " /r" + std::to_string(n);

    // Both of two such starts died before this was fixed.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_TRUE(files_.write(ini, settings));
        const size_t keysBefore = keysReceived();
        e2e::RunningProgram tamrel(command);
        ASSERT_TRUE(tamrel.started());
        e2e::ProcessWatch watch(tamrel.pid());
        HWND window = nullptr;
        // Under Wine the window takes about half a minute to show 99 tabs.
        ASSERT_TRUE(e2e::PumpUntil(
            [&] { return (window = e2e::TopWindowOfClass(tamrel.pid(), L"TamrelMainWindow")) != nullptr; }, 120000));
        // All slots are past their first wait and sending.
        ASSERT_TRUE(e2e::PumpUntil([&] { return keysReceived() - keysBefore >= 3 * kSlots; }, 30000))
            << keysReceived() - keysBefore;
        // A Wine process that dies of a signal still ends with code 0: the
        // window must be there to close, and the settings must be written.
        ASSERT_TRUE(IsWindow(window));
        ASSERT_TRUE(PostMessageW(window, WM_CLOSE, 0, 0));
        EXPECT_EQ(watch.exitCode(30000), std::optional<uint32_t>(0));

        const std::string saved = files_.read(ini).value_or("");
        EXPECT_NE(saved.find("Current_script="), std::string::npos) << saved;  // not in the file given
        for (int n = 0; n < kSlots; ++n) {
            const std::string slot = std::to_string(n);
            EXPECT_NE(saved.find("Last_script" + slot + "=" + scripts_[static_cast<size_t>(n)] + "\r\n"),
                      std::string::npos)
                << saved;
            EXPECT_NE(saved.find("Script_delay" + slot + "=0\r\n"), std::string::npos) << saved;
        }
    }
}

}  // namespace
}  // namespace tamrel::platform::win32
