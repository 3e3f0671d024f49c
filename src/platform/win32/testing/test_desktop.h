#pragma once
// What the Windows end-to-end tests need of the system beyond the seam:
// windows of their own that log what reaches them, and a few probes. Built
// only into the test program.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tamrel::platform::win32::e2e {

// Message numbers the tests use, as the system numbers them.
constexpr uint32_t kKeyDown = 0x0100, kKeyUp = 0x0101, kChar = 0x0102;
constexpr uint32_t kSetCursor = 0x0020, kMouseMove = 0x0200;
constexpr uint32_t kLeftButtonDown = 0x0201, kLeftButtonUp = 0x0202;
constexpr uint32_t kRightButtonDown = 0x0204, kRightButtonUp = 0x0205;
constexpr uint32_t kUser = 0x0400;
constexpr uint32_t kActivate = 0x0006, kNcActivate = 0x0086;  // activation, and the caption's active look
constexpr uint32_t kKeyEventUp = 0x0002;  // key-event flag of a release
constexpr uint32_t kMouseLeftDown = 0x0002, kMouseLeftUp = 0x0004;

struct Message {
    uint32_t msg = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// A top-level popup window (no frame, so its client area is its window
// rectangle), shown at `rect` and painted in `colour`. Its window procedure
// logs key, character, set-cursor, mouse-move, button and user messages and
// answers a user message with wParam + lParam; received() also knows of
// activation messages, which messages() leaves out. It belongs to the thread
// that creates it.
class TestWindow {
public:
    TestWindow(std::string_view className1251, std::string_view caption1251, Rect rect, Colour colour);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    WindowHandle handle() const { return handle_; }
    std::vector<Message> messages() const;
    bool received(uint32_t msg) const;
    // Empties the logs.
    void forget();

    struct State;

private:
    WindowHandle handle_ = 0;
    std::unique_ptr<State> state_;
};

// Dispatches this thread's messages until `done` holds or the time is up;
// returns the last value of `done`.
bool PumpUntil(const std::function<bool()>& done, uint32_t timeoutMs);
void Pump(uint32_t milliseconds);

// Processor time the calling thread has used, in milliseconds.
double ThreadCpuMilliseconds();

uint32_t CurrentProcessId();

// Watches a process from before it ends: its exit code once it has ended.
class ProcessWatch {
public:
    explicit ProcessWatch(uint32_t pid);
    ~ProcessWatch();
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;
    bool watching() const { return handle_ != 0; }
    // Waits up to `timeoutMs` for the end; no value when it has not ended.
    std::optional<uint32_t> exitCode(uint32_t timeoutMs);

private:
    uintptr_t handle_ = 0;
};

// The bytes of a resource of this program, empty when it has none.
std::string ResourceBytes(std::string_view name, std::string_view type);
// The text with this process's id after it: names no other test run uses.
std::string Unique(const std::string& text);
// Place of a window in a list; the list's size when it is not there.
size_t IndexOf(const std::vector<WindowHandle>& list, WindowHandle w);
std::string ProgramPath1251();
std::string TempFolder1251();  // the user's temporary folder, no trailing separator

bool CreateFolder(std::string_view path1251);
void RemoveTree(std::string_view path1251);  // a file, or a folder and all in it
std::vector<std::string> FolderEntries(std::string_view path1251);  // names, without . and ..
bool SetReadOnly(std::string_view path1251, bool readOnly);
// Whether a file exists under a UTF-16 name, asked of the system directly.
bool ExistsWide(const std::wstring& path);

// Holds a file open for reading with the sharing given (read and write, but
// no delete or rename), until destroyed.
class FileLock {
public:
    explicit FileLock(std::string_view path1251);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool locked() const { return handle_ != 0; }

private:
    uintptr_t handle_ = 0;
};

void DeleteRegistryTree(std::string_view key1251);  // under the current user

// Pixels of a BMP file as the system's loader reads them.
Image LoadBmpWithSystem(std::string_view path1251);

// A string value under the local machine's root, in the 32-bit view.
bool WriteMachineString32(std::string_view key1251, std::string_view name1251, std::string_view value1251);
void DeleteMachineKey32(std::string_view key1251);

struct PumpedRun {
    bool finished = false;  // false: still running at the time limit (then ended)
    uint32_t exitCode = 0;
    std::string output;     // standard output and error, as written
};

// Runs a command line with its output caught, dispatching this thread's
// messages meanwhile (so windows of this thread answer what it sends).
PumpedRun RunProgramPumping(std::string_view commandLine1251, uint32_t timeoutMs);

// The whole of the window program the process tests launch: shows a
// TestWindow of the given class and caption and dispatches messages until
// the window is closed.
int RunChildWindow(std::string_view className, std::string_view caption);

}  // namespace tamrel::platform::win32::e2e
