#pragma once
// The seam to the operating system. Everything outside src/platform/win32,
// src/shell/win32 and tools/clientsim reaches Windows only through these
// interfaces; src/platform/sim implements them as an in-memory desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamrel::platform {

// Raw handle values as the system hands them out; 0 means none.
using WindowHandle = std::uintptr_t;
using RawProcess = std::uintptr_t;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

// ---- windows -------------------------------------------------------------

// Where a moved window goes in the stacking order.
enum class ZOrder { Top, Topmost, NoTopmost, Bottom };

// How a sent message ended: the window answered, the wait ran out, the
// sender gave up waiting, or the message could not be sent (no window).
enum class SendResult { Answered, TimedOut, Abandoned, Failed };

struct SendOutcome {
    SendResult result = SendResult::Failed;
    intptr_t answer = 0;  // the window's answer when it answered
};

class Windows {
public:
    virtual ~Windows() = default;
    virtual WindowHandle findByClass(std::string_view className) = 0;
    virtual WindowHandle findByTitle(std::string_view title) = 0;
    // Top-level windows in the system's Z order, topmost first.
    virtual std::vector<WindowHandle> topLevelWindows() = 0;
    virtual bool exists(WindowHandle w) = 0;
    virtual std::string className(WindowHandle w) = 0;
    virtual std::string caption(WindowHandle w) = 0;
    virtual bool setCaption(WindowHandle w, std::string_view text) = 0;
    virtual bool isVisible(WindowHandle w) = 0;
    virtual WindowHandle windowFromPoint(Point screen) = 0;
    virtual Point clientToScreen(WindowHandle w, Point client) = 0;
    virtual Point screenToClient(WindowHandle w, Point screen) = 0;
    virtual Rect windowRect(WindowHandle w) = 0;
    virtual uint32_t processId(WindowHandle w) = 0;
    virtual WindowHandle foreground() = 0;
    virtual bool setForeground(WindowHandle w) = 0;
    virtual void flash(WindowHandle w) = 0;
    // Moves the window to r and to `place` in the stacking order; a negative
    // width or height keeps the present size.
    virtual bool setPosition(WindowHandle w, Rect r, ZOrder place = ZOrder::Top) = 0;
    virtual intptr_t sendMessage(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
    // Sends a message and waits for the window's answer at most `timeoutMs`,
    // giving up as soon as `abandon` holds (it is asked before the wait, so
    // a message sent while it holds is delivered but not waited for). A
    // message whose wait ended unanswered is still delivered when the window
    // gets to it.
    virtual SendOutcome sendMessageWithin(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                                          uint32_t timeoutMs, const std::function<bool()>& abandon) = 0;
    virtual bool postMessage(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
};

// ---- synthesised input ---------------------------------------------------

class Input {
public:
    virtual ~Input() = default;
    // flags as the system's key-event flags (extended key, key up).
    virtual void keyEvent(uint8_t vk, uint8_t scan, uint32_t flags) = 0;
    // flags as the system's mouse-event flags; dx, dy in its units.
    virtual void mouseEvent(uint32_t flags, int dx, int dy, uint32_t data) = 0;
    virtual Point cursorPos() = 0;
    virtual bool setCursorPos(Point screen) = 0;
    virtual uint32_t scanCodeOf(uint8_t vk) = 0;
    // The unshifted character of a virtual key on the active layout (0 when
    // the key has none), as the system maps it.
    virtual uint32_t charOfKey(uint8_t vk) = 0;
    // Virtual key and shift state of a character (low byte key, high byte
    // shift state); -1 when the layout has no key for it.
    virtual int16_t keyOfChar(char c) = 0;
    virtual std::string keyboardLayoutName() = 0;
    virtual bool activateKeyboardLayout(std::string_view name) = 0;
};

// ---- processes -----------------------------------------------------------

enum class IdleResult { Idle, Timeout, Failed };

class Processes;

// An opened process; closes itself.
class ProcessHandle {
public:
    ProcessHandle() = default;
    ProcessHandle(Processes* owner, RawProcess raw) : owner_(owner), raw_(raw) {}
    ProcessHandle(ProcessHandle&& other) noexcept { *this = std::move(other); }
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    ~ProcessHandle() { reset(); }
    void reset();
    RawProcess get() const { return raw_; }
    // Gives up ownership: the caller closes the handle (Processes::close).
    RawProcess release() {
        owner_ = nullptr;
        return std::exchange(raw_, 0);
    }
    explicit operator bool() const { return raw_ != 0; }

private:
    Processes* owner_ = nullptr;
    RawProcess raw_ = 0;
};

struct StartedProcess {
    ProcessHandle process;
    uint32_t pid = 0;
};

enum class ProcessPriority { BelowNormal, Normal, AboveNormal };

class Processes {
public:
    virtual ~Processes() = default;
    // An inheritable handle passes to the programs this one starts.
    virtual ProcessHandle open(uint32_t pid, uint32_t access, bool inheritable = false) = 0;
    virtual void close(RawProcess p) = 0;
    // Bytes actually copied.
    virtual size_t readMemory(RawProcess p, uint64_t address, void* buffer, size_t size) = 0;
    virtual size_t writeMemory(RawProcess p, uint64_t address, const void* data, size_t size) = 0;
    virtual IdleResult waitForInputIdle(RawProcess p, uint32_t milliseconds) = 0;
    virtual bool terminate(RawProcess p, uint32_t exitCode) = 0;
    // Starts a command line; false when it could not be started.
    virtual bool launch(std::string_view commandLine, std::string_view folder) = 0;
    // Starts a game client: a console of its own, normal priority class,
    // shown normally or minimised without activation. The handle has full
    // access; no handle and pid 0 when it could not be started (as a
    // stand-in that starts nothing answers).
    virtual StartedProcess startClient(std::string_view, bool) { return {}; }
    // The process's priority class: below normal, normal or above normal.
    virtual bool setPriorityClass(RawProcess, ProcessPriority) { return false; }
};

inline ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept {
    if (this != &other) {
        reset();
        owner_ = other.owner_;
        raw_ = other.raw_;
        other.owner_ = nullptr;
        other.raw_ = 0;
    }
    return *this;
}

inline void ProcessHandle::reset() {
    if (raw_ && owner_) owner_->close(raw_);
    owner_ = nullptr;
    raw_ = 0;
}

// ---- screen --------------------------------------------------------------

// Colours as the system's COLORREF: red in bits 0-7, green 8-15, blue 16-23.
using Colour = uint32_t;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // row by row, top row first
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual std::optional<Colour> pixel(Point screen) = 0;
    virtual Image capture(Rect screen) = 0;
    virtual std::vector<uint8_t> encodeBmp(const Image& image) = 0;
    virtual std::vector<uint8_t> encodeJpeg(const Image& image, int quality) = 0;
};

// ---- registry, atoms, sound ----------------------------------------------

// Values under the current user's root, and read-only values under the
// local machine's.
class Registry {
public:
    virtual ~Registry() = default;
    // A string value under the local machine's root, read as a 32-bit
    // program sees it (where the client's installer writes).
    virtual std::optional<std::string> readMachineString(std::string_view key, std::string_view name) = 0;
    virtual std::optional<std::string> readString(std::string_view key, std::string_view name) = 0;
    // Creates the key when it is missing.
    virtual bool writeString(std::string_view key, std::string_view name, std::string_view value) = 0;
};

class Atoms {
public:
    virtual ~Atoms() = default;
    virtual uint16_t addGlobal(std::string_view text) = 0;
    virtual void deleteGlobal(uint16_t atom) = 0;
    virtual std::string globalName(uint16_t atom) = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    virtual bool playWave(std::string_view path) = 0;
    virtual void playAlarm() = 0;
};

// ---- clock, sleeping, files ----------------------------------------------

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The system's millisecond tick counter; wraps after 49.7 days.
    virtual uint32_t tickCount() = 0;
    virtual LocalTime localTime() = 0;
};

// A timed wait that another thread can end early. A wake() that comes
// before sleep() is not lost: the next sleep returns at once.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    // Sleeps up to `milliseconds`; true when woken.
    virtual bool sleep(uint32_t milliseconds) = 0;
    virtual void wake() = 0;
};

class Files {
public:
    virtual ~Files() = default;
    virtual std::optional<std::string> read(std::string_view path) = 0;
    // As read, but a file of more than `limit` bytes is refused without being
    // read through: no value, and `tooLarge` is set.
    virtual std::optional<std::string> readAtMost(std::string_view path, uint64_t limit, bool& tooLarge) = 0;
    // Replaces the file as a whole; a failed write leaves the old file. A
    // link is followed and its target replaced; a target that exists and is
    // not a regular file (a folder, a device, a pipe) is refused untouched.
    // On Windows a name of the "NUL" device discards the bytes and succeeds;
    // other device names ("CON", "COM1", ...) are refused.
    virtual bool write(std::string_view path, std::string_view bytes) = 0;
    virtual bool exists(std::string_view path) = 0;
    // Folder of the program, without a trailing separator.
    virtual std::string programFolder() = 0;
    virtual char separator() = 0;
};

// ---- recording and replaying input ---------------------------------------

// One input event as the macro recorder keeps it: 20 bytes, the layout of
// the system's journal event. Keys: message 256..264, paramL the virtual key
// (low byte) and scan code (next byte), paramH the repeat count with bit 15
// for an extended key. Mouse: paramL, paramH the screen x and y.
struct InputEvent {
    uint32_t message = 0;
    uint32_t paramL = 0;
    uint32_t paramH = 0;
    uint32_t time = 0;    // tick count of the event, or an offset while stored
    uint32_t window = 0;  // the window the event concerned
    bool operator==(const InputEvent&) const = default;
};
static_assert(sizeof(InputEvent) == 20);

// The system-wide input the recorder records and plays.
class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    // Starts calling `sink` with every key and mouse event the user gives,
    // from a thread of the recorder's own, until stopRecording. The sink
    // must return quickly and must not call stopRecording itself more than
    // once. False with the system's text in `error` when it cannot start.
    virtual bool startRecording(std::function<void(const InputEvent&)> sink, std::string& error) = 0;
    // Ends the recording; callable from the sink's own thread.
    virtual void stopRecording() = 0;
    // Gives one recorded event to the system as input; false when the
    // system refused it (a secure desktop, a locked station).
    virtual bool inject(const InputEvent& e) = 0;
};

// Everything the engine and the shell ask of the system.
class Platform {
public:
    virtual ~Platform() = default;
    virtual Windows& windows() = 0;
    virtual Input& input() = 0;
    virtual Processes& processes() = 0;
    virtual Screen& screen() = 0;
    virtual Registry& registry() = 0;
    virtual Atoms& atoms() = 0;
    virtual Sound& sound() = 0;
    virtual Clock& clock() = 0;
    virtual Files& files() = 0;
    virtual std::unique_ptr<Sleeper> newSleeper() = 0;
    virtual InputRecorder& inputRecorder() = 0;
};

}  // namespace tamrel::platform
