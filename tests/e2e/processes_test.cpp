// Processes on the real system: this process's memory, and a child copy of
// this program that shows a window.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

// Access rights as the system numbers them.
constexpr uint32_t kTerminate = 0x0001, kVmOperation = 0x0008, kVmRead = 0x0010, kVmWrite = 0x0020,
                   kQueryInformation = 0x0400, kSynchronize = 0x00100000;
// These four rights are enough for readMemory and writeMemory. The launch test also uses this set
// to show that waitForInputIdle works without kSynchronize.
constexpr uint32_t kMemoryAccess = kVmOperation | kVmRead | kVmWrite | kQueryInformation;  // 0x438

// The test opens its own process, so the address of a local array is a valid address in the
// process it reads and writes.
uint64_t AddressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

class Win32Processes : public testing::Test {
protected:
    // processes_ refers into the object that platform_ owns. Members are initialised in
    // declaration order, so platform_ must stay declared first.
    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    Processes& processes_ = platform_->processes();
};

TEST_F(Win32Processes, ReadsAndWritesMemoryCountingTheBytesCopied) {
    ProcessHandle self = processes_.open(e2e::CurrentProcessId(), kMemoryAccess);
    ASSERT_TRUE(self);

    // The 0xFE, 0xFF and 0 bytes would show a copy that stops at a zero byte or mangles high
    // bytes.
    const uint8_t source[8] = {1, 2, 3, 4, 0xFE, 0xFF, 0, 9};
    uint8_t copy[8] = {};
    // The result is the number of bytes copied, so a full read of 8 bytes returns 8.
    EXPECT_EQ(processes_.readMemory(self.get(), AddressOf(source), copy, sizeof copy), sizeof copy);
    EXPECT_EQ(std::memcmp(copy, source, sizeof copy), 0);

    uint8_t target[4] = {};
    const uint8_t value[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(processes_.writeMemory(self.get(), AddressOf(target), value, sizeof value), sizeof value);
    EXPECT_EQ(std::memcmp(target, value, sizeof value), 0);

    uint8_t buffer[16];
    // A failed copy reports 0 bytes copied rather than signalling an error.
    EXPECT_EQ(processes_.readMemory(self.get(), 0, buffer, sizeof buffer), 0u);  // nothing is mapped at 0
    EXPECT_EQ(processes_.writeMemory(self.get(), 0, value, sizeof value), 0u);
}

TEST_F(Win32Processes, OpeningFailsForAProcessThatIsNotThere) {
    // A failed open gives a handle that tests false. A failed launch returns false, both for a
    // quoted path to a missing program and for an empty command line.
    EXPECT_FALSE(processes_.open(0xFFFFFFF0u, kMemoryAccess));
    EXPECT_FALSE(processes_.launch("\"C:\\no such folder\\no such program.exe\"", ""));
    EXPECT_FALSE(processes_.launch("", ""));
}

TEST_F(Win32Processes, LaunchesWaitsForAndTerminatesAProgram) {
    auto& windows = platform_->windows();
    const std::string folder = platform_->files().programFolder();
    const std::string caption = "Tamrel e2e child " + std::to_string(e2e::CurrentProcessId());
    // The caption carries this process's id, so runs side by side never find each other's child
    // window.
    ASSERT_TRUE(processes_.launch("\"" + folder + "\\tamrel_e2e_window.exe\" \"Tamrel e2e child\" \"" + caption + "\"",
                                  folder));

    WindowHandle child = 0;
    // The lambda stores each lookup in child, so the handle is kept once the wait succeeds within
    // 30 seconds.
    EXPECT_TRUE(e2e::PumpUntil([&] { return (child = windows.findByTitle(caption)) != 0; }, 30000));
    ASSERT_NE(child, 0u);
    const uint32_t pid = windows.processId(child);
    // This guards against a window with the same caption that belongs to this process.
    ASSERT_NE(pid, e2e::CurrentProcessId());
    // The destructor also runs when an ASSERT returns early. When the child has already ended,
    // open fails and nothing is terminated.
    struct Reaper {  // ends the child however the test ends
        Processes& processes;
        uint32_t pid;
        ~Reaper() {
            if (ProcessHandle left = processes.open(pid, kTerminate)) processes.terminate(left.get(), 4);
        }
    } reaper{processes_, pid};

    // Opened as a client is opened for its memory, without the right to
    // wait on it, and as the launcher opens one.
    for (const uint32_t access : {kMemoryAccess, kQueryInformation | kSynchronize | kTerminate}) {
        ProcessHandle process = processes_.open(pid, access);
        ASSERT_TRUE(process);
        EXPECT_EQ(processes_.waitForInputIdle(process.get(), 10000), IdleResult::Idle) << "access 0x" << std::hex << access;
        // With a timeout of 0, an already idle process must still answer Idle at once.
        EXPECT_EQ(processes_.waitForInputIdle(process.get(), 0), IdleResult::Idle);
    }

    ProcessHandle process = processes_.open(pid, kQueryInformation | kSynchronize | kTerminate);
    ASSERT_TRUE(process);
    EXPECT_TRUE(processes_.terminate(process.get(), 4));
    EXPECT_TRUE(e2e::PumpUntil([&] { return !windows.exists(child); }, 10000));
    // The handle stays open after the process ends, and the idle wait on it then reports Failed.
    EXPECT_EQ(processes_.waitForInputIdle(process.get(), 0), IdleResult::Failed) << "the process has ended";
}

}  // namespace
}  // namespace tamrel::platform::win32
