#pragma once
// The simulated desktop: windows with classes, captions and rectangles,
// processes with sparse memory, a screen whose pixels a test sets, a
// registry, atoms and a log of every message and synthesised event. Files are
// the host's. Time is the host's steady clock, which a test may move forward.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tamrel::platform::sim {

struct SimWindow {
    WindowHandle handle = 0;
    std::string className;
    std::string caption;
    Rect rect;  // screen rectangle of the client area
    uint32_t pid = 0;
    bool visible = true;
    // The window's own answer to a sent message (none: 0).
    std::function<intptr_t(uint32_t msg, uintptr_t wParam, intptr_t lParam)> answer{};
    // Colour of a point of the client area (client coordinates); none: the
    // screen's own pixels show through.
    std::function<Colour(Point client)> paint{};
    bool hung = false;     // takes posted messages but never answers a sent one
    bool topmost = false;
};

// One message or synthesised event as a client (or the system) received it.
struct SimEvent {
    // Key: msg = virtual key, wParam = scan code, lParam = key-event flags.
    // Mouse: msg = mouse-event flags. Cursor: wParam = x, lParam = y.
    // Layout: msg = the activated layout's number (0x409, 0x419 ...).
    enum class Kind { Post, Send, Key, Mouse, Foreground, Flash, Cursor, Layout };
    Kind kind = Kind::Post;
    WindowHandle window = 0;
    uint32_t msg = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

class StdSleeper;
struct SleeperSet {
    std::mutex mutex;
    std::set<StdSleeper*> all;
    std::atomic<int> sleeping{0};  // threads inside a timed wait now
};

class SimDesktop final : public Platform, Windows, Input, Processes, Screen, Registry, Atoms, Sound, Clock, Files,
                         InputRecorder {
public:
    SimDesktop();

    // ---- set-up by tests ---------------------------------------------------
    WindowHandle addWindow(SimWindow w);
    void removeWindow(WindowHandle w);
    void setHung(WindowHandle w, bool hung);
    void setPixel(Point screen, Colour c);
    // The screen's rectangle (1280 x 1024 from 0, 0 unless set): a point
    // outside it cannot be read, as on Windows, where GetPixel then fails.
    void setScreenRect(Rect r);
    void pokeMemory(uint32_t pid, uint64_t address, const void* data, size_t size);
    void clearMemory(uint32_t pid);  // nothing of the process can be read any more
    std::vector<uint8_t> peekMemory(uint32_t pid, uint64_t address, size_t size);
    void setIdleResult(uint32_t pid, IdleResult r);
    void setKeyboardLayout(std::string name);  // without an event
    void setMachineString(std::string_view key, std::string_view name, std::string_view value);
    // The exit code a process was terminated with; none while it was not.
    std::optional<uint32_t> exitCodeOf(uint32_t pid) const;
    // Whether an open process handle was opened inheritable.
    bool isInheritable(RawProcess p) const;
    void setLocalTime(LocalTime t);  // fixes the local time
    void advance(uint32_t milliseconds);  // moves the tick counter forward
    // Threads inside a timed wait now: a test moves the clock once the
    // script is in its wait, not before it got there.
    int sleepingNow() const { return sleepers_->sleeping.load(); }
    std::vector<SimEvent> events() const;
    std::vector<std::string> launched() const;
    // Called for every event as it happens (tamrel-run prints them).
    void onEvent(std::function<void(const SimEvent&)> listener);
    // The user presses a key or moves or clicks the mouse: a recording in
    // progress gets the event, stamped with the present tick count.
    void giveUserInput(InputEvent e);
    // While set, injected input is refused, as on a secure desktop.
    void refuseInjection(bool refuse);

    // ---- Platform ------------------------------------------------------------
    Windows& windows() override { return *this; }
    Input& input() override { return *this; }
    Processes& processes() override { return *this; }
    Screen& screen() override { return *this; }
    Registry& registry() override { return *this; }
    Atoms& atoms() override { return *this; }
    Sound& sound() override { return *this; }
    Clock& clock() override { return *this; }
    Files& files() override { return *this; }
    std::unique_ptr<Sleeper> newSleeper() override;
    InputRecorder& inputRecorder() override { return *this; }

    // ---- Windows -------------------------------------------------------------
    WindowHandle findByClass(std::string_view className) override;
    WindowHandle findByTitle(std::string_view title) override;
    std::vector<WindowHandle> topLevelWindows() override;
    bool exists(WindowHandle w) override;
    std::string className(WindowHandle w) override;
    std::string caption(WindowHandle w) override;
    bool setCaption(WindowHandle w, std::string_view text) override;
    bool isVisible(WindowHandle w) override;
    WindowHandle windowFromPoint(Point screen) override;
    Point clientToScreen(WindowHandle w, Point client) override;
    Point screenToClient(WindowHandle w, Point screen) override;
    Rect windowRect(WindowHandle w) override;
    uint32_t processId(WindowHandle w) override;
    WindowHandle foreground() override;
    bool setForeground(WindowHandle w) override;
    void flash(WindowHandle w) override;
    bool setPosition(WindowHandle w, Rect r, ZOrder place = ZOrder::Top) override;
    intptr_t sendMessage(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
    SendOutcome sendMessageWithin(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t timeoutMs,
                                  const std::function<bool()>& abandon) override;
    bool postMessage(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;

    // ---- Input ---------------------------------------------------------------
    void keyEvent(uint8_t vk, uint8_t scan, uint32_t flags) override;
    void mouseEvent(uint32_t flags, int dx, int dy, uint32_t data) override;
    Point cursorPos() override;
    bool setCursorPos(Point screen) override;
    uint32_t scanCodeOf(uint8_t vk) override;
    uint32_t charOfKey(uint8_t vk) override;
    int16_t keyOfChar(char c) override;
    std::string keyboardLayoutName() override;
    bool activateKeyboardLayout(std::string_view name) override;

    // ---- Processes -------------------------------------------------------------
    ProcessHandle open(uint32_t pid, uint32_t access, bool inheritable = false) override;
    void close(RawProcess p) override;
    size_t readMemory(RawProcess p, uint64_t address, void* buffer, size_t size) override;
    size_t writeMemory(RawProcess p, uint64_t address, const void* data, size_t size) override;
    IdleResult waitForInputIdle(RawProcess p, uint32_t milliseconds) override;
    bool terminate(RawProcess p, uint32_t exitCode) override;
    // Exit codes of the processes terminate has ended, by process id.
    std::map<uint32_t, uint32_t> terminated() const;
    // Every sound played: "wave PATH", "unplayable PATH" or "alarm".
    std::vector<std::string> sounds() const;
    bool launch(std::string_view commandLine, std::string_view folder) override;
    // A started client gets the next process id; the test's hook (when set)
    // sees it first and may add the client's windows and memory. A hook
    // that returns false makes the start fail.
    StartedProcess startClient(std::string_view commandLine, bool minimized) override;
    void onClientStart(std::function<bool(uint32_t pid, std::string_view commandLine, bool minimized)> hook);
    bool setPriorityClass(RawProcess p, ProcessPriority priority) override;
    // The priority class last set for a process.
    std::optional<ProcessPriority> priorityOf(uint32_t pid) const;

    // ---- Screen ----------------------------------------------------------------
    std::optional<Colour> pixel(Point screen) override;
    Image capture(Rect screen) override;
    std::vector<uint8_t> encodeBmp(const Image& image) override;
    std::vector<uint8_t> encodeJpeg(const Image& image, int quality) override;

    // ---- Registry, atoms, sound ----------------------------------------------
    std::optional<std::string> readString(std::string_view key, std::string_view name) override;
    std::optional<std::string> readMachineString(std::string_view key, std::string_view name) override;
    bool writeString(std::string_view key, std::string_view name, std::string_view value) override;
    uint16_t addGlobal(std::string_view text) override;
    void deleteGlobal(uint16_t atom) override;
    std::string globalName(uint16_t atom) override;
    bool playWave(std::string_view path) override;
    void playAlarm() override;

    // ---- Clock and files -------------------------------------------------------
    uint32_t tickCount() override;
    LocalTime localTime() override;
    std::optional<std::string> read(std::string_view path) override;
    std::optional<std::string> readAtMost(std::string_view path, uint64_t limit, bool& tooLarge) override;
    bool write(std::string_view path, std::string_view bytes) override;
    bool exists(std::string_view path) override;
    std::string programFolder() override;
    char separator() override { return '/'; }

    void setProgramFolder(std::string folder);

    // ---- InputRecorder -------------------------------------------------------
    // Played keys arrive as key events and mouse events as a cursor move
    // followed by the button's event, as a test driver sees them.
    bool startRecording(std::function<void(const InputEvent&)> sink, std::string& error) override;
    void stopRecording() override;
    bool inject(const InputEvent& e) override;

private:
    void record(const SimEvent& e);
    SimWindow* find(WindowHandle w);

    mutable std::mutex mutex_;
    std::vector<SimWindow> windows_;  // topmost first
    WindowHandle nextHandle_ = 0x10010;
    WindowHandle foreground_ = 0;
    std::map<uint32_t, std::map<uint64_t, uint8_t>> memory_;  // pid -> address -> byte
    std::map<uint32_t, IdleResult> idle_;
    std::map<RawProcess, uint32_t> openProcesses_;  // handle -> pid
    RawProcess nextProcess_ = 0x100;
    std::map<std::pair<int, int>, Colour> pixels_;
    Rect screenRect_{0, 0, 1280, 1024};
    std::map<std::string, std::string> registry_;  // key + '\n' + name
    std::map<std::string, std::string> machineRegistry_;
    std::string keyboardLayout_ = "00000409";
    std::set<RawProcess> inheritable_;
    std::map<uint16_t, std::string> atoms_;
    uint16_t nextAtom_ = 0xC000;
    Point cursor_;
    std::vector<SimEvent> events_;
    std::vector<std::string> launched_;
    std::map<uint32_t, uint32_t> terminated_;
    std::function<bool(uint32_t, std::string_view, bool)> clientStartHook_;
    uint32_t nextStartedPid_ = 5000;
    std::map<uint32_t, ProcessPriority> priorities_;
    std::vector<std::string> sounds_;
    std::function<void(const SimEvent&)> listener_;
    std::atomic<int64_t> tickOffset_{0};
    bool fixedTime_ = false;
    LocalTime localTime_;
    std::string programFolder_;
    std::shared_ptr<SleeperSet> sleepers_ = std::make_shared<SleeperSet>();
    std::function<void(const InputEvent&)> recordSink_;
    bool refuseInjection_ = false;
};

}  // namespace tamrel::platform::sim
