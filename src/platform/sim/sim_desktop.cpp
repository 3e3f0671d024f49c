/*
 * Implements every platform interface as one in-memory desktop. Windows, process handles and
 * memory, registry values, atoms, pixels and sounds live in containers guarded by mutex_, while
 * files are the host's own, reached through case-insensitive path resolution. Set-up calls let a
 * test build windows, poke memory, fix the time or refuse injection; many system-facing calls
 * append a SimEvent that events() returns and an optional listener sees. Listeners, client-start
 * hooks, window answer and paint callbacks and the recording sink are copied out under the lock
 * and called after it is released, so they may call back into the desktop. StdSleeper objects
 * register in a shared set so advance can wake them all.
 */
#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/bmp_image.h"
#include "platform/input_events.h"
#include "platform/sim/host_files.h"
#include "platform/sim/us_keyboard.h"
#include "text/text1251.h"

namespace tamrel::platform::sim {
namespace {

}  // namespace

// A timed wait on a condition variable; a pending wake ends the next sleep.
class StdSleeper final : public Sleeper {
public:
    // Registration and removal both hold the set's mutex, which advance also holds while waking,
    // so advance never reaches a sleeper whose destructor has finished.
    explicit StdSleeper(std::shared_ptr<SleeperSet> set) : set_(std::move(set)) {
        std::lock_guard lock(set_->mutex);
        set_->all.insert(this);
    }
    ~StdSleeper() override {
        std::lock_guard lock(set_->mutex);
        set_->all.erase(this);
    }
    // The predicate form means a wake that came before the call returns at once; clearing pending_
    // afterwards consumes it, so the following sleep waits again. The wait runs on the host's
    // clock, and sleeping counts the threads currently inside this call.
    bool sleep(uint32_t milliseconds) override {
        std::unique_lock lock(mutex_);
        ++set_->sleeping;
        const bool woken = cv_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return pending_; });
        --set_->sleeping;
        pending_ = false;
        return woken;
    }
    // pending_ is set under the same mutex the waiter holds, so a sleeper between testing the
    // predicate and blocking cannot miss the notification.
    void wake() override {
        {
            std::lock_guard lock(mutex_);
            pending_ = true;
        }
        cv_.notify_all();
    }

private:
    // Shared ownership keeps the set alive for as long as any sleeper made by newSleeper.
    std::shared_ptr<SleeperSet> set_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool pending_ = false;
};

namespace {

// Names resolve without regard to case, as on Windows and under Wine.
std::filesystem::path HostPath(std::string_view path1251) {
    // Paths arrive as 1251 text and are converted to UTF-8 for the host before each part is
    // matched to an existing entry.
    return ResolveHostPath(std::filesystem::u8path(Utf8From1251(path1251)));
}

}  // namespace

// The program folder starts as the host's working directory at construction; setProgramFolder
// replaces it.
SimDesktop::SimDesktop() : programFolder_(std::filesystem::current_path().string()) {}

std::unique_ptr<Sleeper> SimDesktop::newSleeper() { return std::make_unique<StdSleeper>(sleepers_); }

// ---- set-up ----------------------------------------------------------------

WindowHandle SimDesktop::addWindow(SimWindow w) {
    // Each window takes the next handle, 0x10 past the previous one, and goes to the front of
    // windows_, the top of the Z order as topLevelWindows and windowFromPoint read it.
    std::lock_guard lock(mutex_);
    w.handle = nextHandle_;
    nextHandle_ += 0x10;
    windows_.insert(windows_.begin(), w);
    return w.handle;
}

void SimDesktop::removeWindow(WindowHandle w) {
    std::lock_guard lock(mutex_);
    std::erase_if(windows_, [w](const SimWindow& x) { return x.handle == w; });
}

void SimDesktop::setHung(WindowHandle w, bool hung) {
    std::lock_guard lock(mutex_);
    if (auto* x = find(w)) x->hung = hung;
}

void SimDesktop::setPixel(Point p, Colour c) {
    std::lock_guard lock(mutex_);
    // A pixel set here takes precedence over any window's paint in pixel().
    pixels_[{p.x, p.y}] = c;
}

void SimDesktop::pokeMemory(uint32_t pid, uint64_t address, const void* data, size_t size) {
    std::lock_guard lock(mutex_);
    // Unlike writeMemory this needs no opened handle; memory_[pid] makes an empty map for a pid
    // not seen before.
    auto& mem = memory_[pid];
    for (size_t i = 0; i < size; ++i) mem[address + i] = static_cast<const uint8_t*>(data)[i];
}

std::vector<uint8_t> SimDesktop::peekMemory(uint32_t pid, uint64_t address, size_t size) {
    std::lock_guard lock(mutex_);
    std::vector<uint8_t> out(size);
    auto& mem = memory_[pid];
    // Bytes never written read as 0 here, whereas readMemory stops at the first one.
    for (size_t i = 0; i < size; ++i) {
        auto it = mem.find(address + i);
        out[i] = it == mem.end() ? 0 : it->second;
    }
    return out;
}

void SimDesktop::clearMemory(uint32_t pid) {
    std::lock_guard lock(mutex_);
    memory_.erase(pid);
}

void SimDesktop::setIdleResult(uint32_t pid, IdleResult r) {
    std::lock_guard lock(mutex_);
    // An explicit result takes precedence over the hung-window test in waitForInputIdle.
    idle_[pid] = r;
}

void SimDesktop::setKeyboardLayout(std::string name) {
    std::lock_guard lock(mutex_);
    keyboardLayout_ = std::move(name);
}

void SimDesktop::setMachineString(std::string_view key, std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    // Registry entries are keyed by key and name joined with a newline, the same key
    // readMachineString builds.
    machineRegistry_[std::string(key) + '\n' + std::string(name)] = value;
}

std::optional<uint32_t> SimDesktop::exitCodeOf(uint32_t pid) const {
    std::lock_guard lock(mutex_);
    auto it = terminated_.find(pid);
    if (it == terminated_.end()) return std::nullopt;
    return it->second;
}

bool SimDesktop::isInheritable(RawProcess p) const {
    std::lock_guard lock(mutex_);
    return inheritable_.count(p) != 0;
}

void SimDesktop::setLocalTime(LocalTime t) {
    std::lock_guard lock(mutex_);
    // From now on localTime returns this value instead of the host's clock.
    fixedTime_ = true;
    localTime_ = t;
}

void SimDesktop::advance(uint32_t milliseconds) {
    // Only tickCount moves: tickCount adds tickOffset_ to the host's steady clock, read without
    // mutex_.
    tickOffset_ += milliseconds;
    // Sleepers recompute their deadlines from the moved clock.
    std::lock_guard lock(sleepers_->mutex);
    for (StdSleeper* s : sleepers_->all) s->wake();
}

std::vector<SimEvent> SimDesktop::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> SimDesktop::launched() const {
    std::lock_guard lock(mutex_);
    return launched_;
}

std::map<uint32_t, uint32_t> SimDesktop::terminated() const {
    std::lock_guard lock(mutex_);
    return terminated_;
}

void SimDesktop::onEvent(std::function<void(const SimEvent&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

// The listener is copied under the lock and called after it, so it may call into the desktop; a
// listener set later does not see earlier events.
void SimDesktop::record(const SimEvent& e) {
    std::function<void(const SimEvent&)> listener;
    {
        std::lock_guard lock(mutex_);
        events_.push_back(e);
        listener = listener_;
    }
    if (listener) listener(e);
}

// The caller must hold mutex_.
SimWindow* SimDesktop::find(WindowHandle w) {
    for (auto& x : windows_)
        if (x.handle == w) return &x;
    return nullptr;
}

// ---- windows ---------------------------------------------------------------

WindowHandle SimDesktop::findByClass(std::string_view className) {
    std::lock_guard lock(mutex_);
    // When several windows share a class, the one nearest the top of the Z order wins.
    for (const auto& w : windows_)
        if (w.className == className) return w.handle;
    return 0;
}

WindowHandle SimDesktop::findByTitle(std::string_view title) {
    std::lock_guard lock(mutex_);
    // As on Windows, the title is compared without regard to case.
    const std::string wanted = Lower1251(title);
    for (const auto& w : windows_)
        if (Lower1251(w.caption) == wanted) return w.handle;
    return 0;
}

std::vector<WindowHandle> SimDesktop::topLevelWindows() {
    std::lock_guard lock(mutex_);
    std::vector<WindowHandle> out;
    // The front of windows_ is the top of the stacking order, so this is topmost first.
    for (const auto& w : windows_) out.push_back(w.handle);
    return out;
}

bool SimDesktop::exists(WindowHandle w) {
    std::lock_guard lock(mutex_);
    return find(w) != nullptr;
}

std::string SimDesktop::className(WindowHandle w) {
    std::lock_guard lock(mutex_);
    auto* x = find(w);
    return x ? x->className : std::string();
}

std::string SimDesktop::caption(WindowHandle w) {
    std::lock_guard lock(mutex_);
    auto* x = find(w);
    return x ? x->caption : std::string();
}

bool SimDesktop::setCaption(WindowHandle w, std::string_view text) {
    std::lock_guard lock(mutex_);
    auto* x = find(w);
    if (!x) return false;
    x->caption = text;
    return true;
}

bool SimDesktop::isVisible(WindowHandle w) {
    std::lock_guard lock(mutex_);
    auto* x = find(w);
    return x && x->visible;
}

WindowHandle SimDesktop::windowFromPoint(Point p) {
    std::lock_guard lock(mutex_);
    // Right and bottom edges lie outside: a window at {0, 0, 100, 100} holds x 99 but not x 100.
    for (const auto& w : windows_)
        if (w.visible && p.x >= w.rect.left && p.x < w.rect.right && p.y >= w.rect.top && p.y < w.rect.bottom)
            return w.handle;
    return 0;
}

Point SimDesktop::clientToScreen(WindowHandle w, Point client) {
    std::lock_guard lock(mutex_);
    auto* x = find(w);
    // The client origin is the window rect's top-left corner; an unknown window leaves the point
    // unchanged.
    return x ? Point{client.x + x->rect.left, client.y + x->rect.top} : client;
}

Point SimDesktop::screenToClient(WindowHandle w, Point screen) {
    std::lock_guard lock(mutex_);
    auto* x = find(w);
    return x ? Point{screen.x - x->rect.left, screen.y - x->rect.top} : screen;
}

Rect SimDesktop::windowRect(WindowHandle w) {
    std::lock_guard lock(mutex_);
    auto* x = find(w);
    return x ? x->rect : Rect{};
}

uint32_t SimDesktop::processId(WindowHandle w) {
    std::lock_guard lock(mutex_);
    auto* x = find(w);
    return x ? x->pid : 0;
}

WindowHandle SimDesktop::foreground() {
    std::lock_guard lock(mutex_);
    return foreground_;
}

bool SimDesktop::setForeground(WindowHandle w) {
    {
        std::lock_guard lock(mutex_);
        // Only an existing window becomes foreground, and only then is the event recorded.
        if (!find(w)) return false;
        foreground_ = w;
    }
    record({SimEvent::Kind::Foreground, w, 0, 0, 0});
    return true;
}

// The event is recorded whether or not the window exists.
void SimDesktop::flash(WindowHandle w) { record({SimEvent::Kind::Flash, w, 0, 0, 0}); }

bool SimDesktop::setPosition(WindowHandle w, Rect r, ZOrder place) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(windows_.begin(), windows_.end(), [w](const SimWindow& x) { return x.handle == w; });
    if (it == windows_.end()) return false;
    SimWindow moved = *it;
    // With the window at {10, 10, 110, 60} and r = {200, 300, 199, 299}, the width is negative, so
    // r becomes {200, 300, 300, 350}.
    if (r.right - r.left < 0 || r.bottom - r.top < 0) {  // keeps its size
        r.right = r.left + (moved.rect.right - moved.rect.left);
        r.bottom = r.top + (moved.rect.bottom - moved.rect.top);
    }
    moved.rect = r;
    // Top leaves the window's topmost state as it was.
    if (place == ZOrder::Topmost) moved.topmost = true;
    if (place == ZOrder::NoTopmost || place == ZOrder::Bottom) moved.topmost = false;
    windows_.erase(it);
    // Topmost windows stay above the others; "not topmost" goes to the top
    // of the others, as the system puts it.
    auto firstPlain = std::find_if(windows_.begin(), windows_.end(), [](const SimWindow& x) { return !x.topmost; });
    // Bottom has already cleared topmost, so the window goes below every other; a topmost one goes
    // to the very front, a plain one just below the last topmost window.
    if (place == ZOrder::Bottom) windows_.push_back(moved);
    else if (moved.topmost) windows_.insert(windows_.begin(), moved);
    else windows_.insert(firstPlain, moved);
    return true;
}

// The answer is 0 alike for a hung window, an unknown one and a window without an answer callback.
intptr_t SimDesktop::sendMessage(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    // A plain send to a hung simulated window comes back at once, unanswered.
    return sendMessageWithin(w, msg, wParam, lParam, 0, nullptr).answer;
}

SendOutcome SimDesktop::sendMessageWithin(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                                          uint32_t timeoutMs, const std::function<bool()>& abandon) {
    std::function<intptr_t(uint32_t, uintptr_t, intptr_t)> answer;
    bool hung = false;
    {
        std::lock_guard lock(mutex_);
        auto* x = find(w);
        // The callback and hung flag are copied under the lock; the event is recorded and the
        // callback run after it, so the callback may itself send or post.
        if (!x) return {SendResult::Failed, 0};
        answer = x->answer;
        hung = x->hung;
    }
    record({SimEvent::Kind::Send, w, msg, wParam, lParam});
    // An answering window reports Answered even with no callback, then with answer 0.
    if (!hung) return {SendResult::Answered, answer ? answer(msg, wParam, lParam) : 0};
    // A hung window never answers: wait out the time or the sender, on the
    // host's clock as a sender of a real hung window would.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // abandon is asked before the clock, so one that already holds wins even with timeout 0;
    // otherwise the loop polls every millisecond.
    for (;;) {
        if (abandon && abandon()) return {SendResult::Abandoned, 0};
        if (std::chrono::steady_clock::now() >= deadline) return {SendResult::TimedOut, 0};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool SimDesktop::postMessage(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    // A posted message is only recorded; the window's answer callback is not run.
    if (!exists(w)) return false;
    record({SimEvent::Kind::Post, w, msg, wParam, lParam});
    return true;
}

// ---- input -----------------------------------------------------------------

void SimDesktop::keyEvent(uint8_t vk, uint8_t scan, uint32_t flags) {
    // Key events go to the current foreground window; foreground() takes mutex_ itself, so it is
    // called with no lock held.
    record({SimEvent::Kind::Key, foreground(), vk, scan, static_cast<intptr_t>(flags)});
}

void SimDesktop::mouseEvent(uint32_t flags, int dx, int dy, uint32_t data) {
    // dx fills the low 32 bits and dy the high ones: dx -1, dy 2 gives 0x2FFFFFFFF on a 64-bit
    // build; the flags go where a message would, the data where wParam would.
    record({SimEvent::Kind::Mouse, foreground(), flags, static_cast<uintptr_t>(data),
            static_cast<intptr_t>((static_cast<int64_t>(dy) << 32) | static_cast<uint32_t>(dx))});
}

Point SimDesktop::cursorPos() {
    std::lock_guard lock(mutex_);
    return cursor_;
}

bool SimDesktop::setCursorPos(Point p) {
    {
        std::lock_guard lock(mutex_);
        cursor_ = p;
    }
    // x is recorded in the wParam slot and y in the lParam slot.
    record({SimEvent::Kind::Cursor, 0, 0, static_cast<uintptr_t>(static_cast<intptr_t>(p.x)), p.y});
    return true;
}

// The simulated keyboard is the US one whatever layout is active.
uint32_t SimDesktop::scanCodeOf(uint8_t vk) { return UsScanCode(vk); }
uint32_t SimDesktop::charOfKey(uint8_t vk) { return UsCharOfKey(vk); }
int16_t SimDesktop::keyOfChar(char c) { return UsKeyOfChar(c); }

std::string SimDesktop::keyboardLayoutName() {
    std::lock_guard lock(mutex_);
    return keyboardLayout_;
}

bool SimDesktop::activateKeyboardLayout(std::string_view name) {
    uint32_t number = 0;
    // Only eight hexadecimal digits are accepted: "0000001F" is stored as given and recorded as
    // 31.
    for (char c : name) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0 || name.size() != 8) return false;
        number = number * 16 + static_cast<uint32_t>(digit);
    }
    {
        std::lock_guard lock(mutex_);
        keyboardLayout_ = name;
    }
    record({SimEvent::Kind::Layout, 0, number, 0, 0});
    return true;
}

// ---- processes -------------------------------------------------------------

ProcessHandle SimDesktop::open(uint32_t pid, uint32_t, bool inheritable) {
    std::lock_guard lock(mutex_);
    // Each open of a pid makes a new raw handle, 4 past the last, mapped to that pid; the access
    // mask is ignored.
    if (pid == 0) return {};
    RawProcess p = nextProcess_;
    nextProcess_ += 4;
    openProcesses_[p] = pid;
    if (inheritable) inheritable_.insert(p);
    return ProcessHandle(this, p);
}

void SimDesktop::close(RawProcess p) {
    std::lock_guard lock(mutex_);
    // Later reads, writes or termination through a closed handle fail.
    openProcesses_.erase(p);
    inheritable_.erase(p);
}

size_t SimDesktop::readMemory(RawProcess p, uint64_t address, void* buffer, size_t size) {
    std::lock_guard lock(mutex_);
    auto h = openProcesses_.find(p);
    if (h == openProcesses_.end()) return 0;
    // Reading copies a contiguous prefix: with bytes written at 0x1000..0x1003, reading 8 bytes
    // from 0x1002 copies 2.
    auto& mem = memory_[h->second];
    size_t copied = 0;
    for (; copied < size; ++copied) {
        auto it = mem.find(address + copied);
        if (it == mem.end()) break;  // unmapped memory ends the copy
        static_cast<uint8_t*>(buffer)[copied] = it->second;
    }
    return copied;
}

size_t SimDesktop::writeMemory(RawProcess p, uint64_t address, const void* data, size_t size) {
    std::lock_guard lock(mutex_);
    auto h = openProcesses_.find(p);
    if (h == openProcesses_.end()) return 0;
    auto& mem = memory_[h->second];
    // Writes store every byte and report the full size.
    for (size_t i = 0; i < size; ++i) mem[address + i] = static_cast<const uint8_t*>(data)[i];
    return size;
}

IdleResult SimDesktop::waitForInputIdle(RawProcess p, uint32_t) {
    std::lock_guard lock(mutex_);
    auto h = openProcesses_.find(p);
    // An unknown handle or ended process fails first; a result set by setIdleResult comes next;
    // otherwise any hung window of the pid means Timeout.
    if (h == openProcesses_.end() || terminated_.count(h->second)) return IdleResult::Failed;
    auto it = idle_.find(h->second);
    if (it != idle_.end()) return it->second;
    const bool hung = std::any_of(windows_.begin(), windows_.end(),
                                  [pid = h->second](const SimWindow& w) { return w.pid == pid && w.hung; });
    return hung ? IdleResult::Timeout : IdleResult::Idle;
}

bool SimDesktop::terminate(RawProcess p, uint32_t exitCode) {
    std::lock_guard lock(mutex_);
    auto h = openProcesses_.find(p);
    if (h == openProcesses_.end()) return false;
    const uint32_t pid = h->second;
    // The handle stays open, so waitForInputIdle through it then answers Failed.
    terminated_[pid] = exitCode;
    memory_.erase(pid);  // an ended process has no memory left to read
    std::erase_if(windows_, [pid](const SimWindow& w) { return w.pid == pid; });
    return true;
}

// Only the command line is kept; the folder is ignored.
bool SimDesktop::launch(std::string_view commandLine, std::string_view) {
    std::lock_guard lock(mutex_);
    launched_.emplace_back(commandLine);
    return true;
}

StartedProcess SimDesktop::startClient(std::string_view commandLine, bool minimized) {
    uint32_t pid = 0;
    std::function<bool(uint32_t, std::string_view, bool)> hook;
    {
        std::lock_guard lock(mutex_);
        // The pid is drawn and the command line listed before the hook runs, so a refused start
        // still uses up a pid and appears in launched().
        pid = nextStartedPid_++;
        launched_.emplace_back(commandLine);
        hook = clientStartHook_;
    }
    // The hook runs unlocked, so it may add windows for the new pid.
    if (hook && !hook(pid, commandLine, minimized)) return {};
    StartedProcess out;
    // open takes mutex_ itself and ignores the mask, so the value only mirrors the full access the
    // interface promises.
    out.process = open(pid, 0x1F0FFF);
    out.pid = pid;
    return out;
}

void SimDesktop::onClientStart(std::function<bool(uint32_t, std::string_view, bool)> hook) {
    std::lock_guard lock(mutex_);
    clientStartHook_ = std::move(hook);
}

bool SimDesktop::setPriorityClass(RawProcess p, ProcessPriority priority) {
    std::lock_guard lock(mutex_);
    auto h = openProcesses_.find(p);
    if (h == openProcesses_.end()) return false;
    // The priority is kept per pid and read back by priorityOf.
    priorities_[h->second] = priority;
    return true;
}

std::optional<ProcessPriority> SimDesktop::priorityOf(uint32_t pid) const {
    std::lock_guard lock(mutex_);
    auto it = priorities_.find(pid);
    if (it == priorities_.end()) return std::nullopt;
    return it->second;
}

// ---- screen ----------------------------------------------------------------

void SimDesktop::setScreenRect(Rect r) {
    std::lock_guard lock(mutex_);
    screenRect_ = r;
}

std::optional<Colour> SimDesktop::pixel(Point p) {
    std::function<Colour(Point)> paint;
    Point client;
    {
        std::lock_guard lock(mutex_);
        const Rect& s = screenRect_;
        // Points outside screenRect_ have no colour; a set pixel comes next, then the paint of the
        // topmost visible window over the point.
        if (p.x < s.left || p.x >= s.right || p.y < s.top || p.y >= s.bottom) return std::nullopt;
        auto it = pixels_.find({p.x, p.y});
        if (it != pixels_.end()) return it->second;
        for (const auto& w : windows_) {
            if (!w.visible || p.x < w.rect.left || p.x >= w.rect.right || p.y < w.rect.top || p.y >= w.rect.bottom)
                continue;
            paint = w.paint;
            client = {p.x - w.rect.left, p.y - w.rect.top};
            break;  // the topmost window at the point covers the others
        }
    }
    // paint runs unlocked, with coordinates relative to the window; no window or no paint gives 0.
    return paint ? paint(client) : Colour{0};
}

Image SimDesktop::capture(Rect r) {
    Image image;
    // An inverted rect gives width or height 0 and no pixels, which EncodeBmp turns into empty
    // bytes.
    image.width = std::max(0, r.right - r.left);
    image.height = std::max(0, r.bottom - r.top);
    image.pixels.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) image.pixels.push_back(pixel({x, y}).value_or(0));  // off screen: black
    return image;
}

std::vector<uint8_t> SimDesktop::encodeBmp(const Image& image) { return EncodeBmp(image); }
// JPEG encoding always yields empty bytes here.
std::vector<uint8_t> SimDesktop::encodeJpeg(const Image&, int) { return {}; }

// ---- registry, atoms, sound ------------------------------------------------

std::optional<std::string> SimDesktop::readString(std::string_view key, std::string_view name) {
    std::lock_guard lock(mutex_);
    // User values and machine values are separate maps; writeString reaches only this one.
    auto it = registry_.find(std::string(key) + '\n' + std::string(name));
    if (it == registry_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> SimDesktop::readMachineString(std::string_view key, std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = machineRegistry_.find(std::string(key) + '\n' + std::string(name));
    if (it == machineRegistry_.end()) return std::nullopt;
    return it->second;
}

bool SimDesktop::writeString(std::string_view key, std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    registry_[std::string(key) + '\n' + std::string(name)] = value;
    return true;
}

uint16_t SimDesktop::addGlobal(std::string_view text) {
    std::lock_guard lock(mutex_);
    // Each add makes a new number even for text already added, and deleted numbers are not handed
    // out again by this counter.
    atoms_[nextAtom_] = text;
    return nextAtom_++;
}

void SimDesktop::deleteGlobal(uint16_t atom) {
    std::lock_guard lock(mutex_);
    atoms_.erase(atom);
}

std::string SimDesktop::globalName(uint16_t atom) {
    std::lock_guard lock(mutex_);
    auto it = atoms_.find(atom);
    return it == atoms_.end() ? std::string() : it->second;
}

// A wave file plays when it exists and begins as a wave file does.
bool SimDesktop::playWave(std::string_view path) {
    // read takes no lock, so it runs before mutex_ is taken; a 12-byte file "RIFF", any four
    // bytes, "WAVE" passes the test.
    const auto bytes = read(path);
    const bool playable = bytes && bytes->size() >= 12 && bytes->compare(0, 4, "RIFF") == 0 &&
                          bytes->compare(8, 4, "WAVE") == 0;
    std::lock_guard lock(mutex_);
    // Every attempt is logged with its verdict, so sounds() shows refused files too.
    sounds_.push_back(std::string(playable ? "wave " : "unplayable ") + std::string(path));
    return playable;
}

void SimDesktop::playAlarm() {
    std::lock_guard lock(mutex_);
    sounds_.push_back("alarm");
}

std::vector<std::string> SimDesktop::sounds() const {
    std::lock_guard lock(mutex_);
    return sounds_;
}

// ---- clock and files -------------------------------------------------------

uint32_t SimDesktop::tickCount() {
    using namespace std::chrono;
    // Host steady-clock milliseconds plus the advance offset, cut to 32 bits so the count wraps as
    // the system's does.
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(ms + tickOffset_.load());
}

LocalTime SimDesktop::localTime() {
    {
        std::lock_guard lock(mutex_);
        if (fixedTime_) return localTime_;
    }
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // The milliseconds are the system clock's, modulo 1000.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

std::optional<std::string> SimDesktop::read(std::string_view path) {
    bool tooLarge = false;
    // With no limit, tooLarge can never be set, and the caller discards it.
    return readAtMost(path, UINT64_MAX, tooLarge);
}

std::optional<std::string> SimDesktop::readAtMost(std::string_view path, uint64_t limit, bool& tooLarge) {
    tooLarge = false;
    const auto host = HostPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(host, ec)) return std::nullopt;  // a folder opens but reads nothing
    // A size that cannot be read skips this early check; the chunked read below still enforces the
    // limit.
    if (const auto size = std::filesystem::file_size(host, ec); !ec && size > limit) {
        tooLarge = true;
        return std::nullopt;
    }
    std::ifstream in(host, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in pieces up to the limit: the size seen before opening may have
    // changed since.
    std::string bytes;
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<size_t>(in.gcount());
        // With limit 100 and a file grown to 150 bytes since the size check, the first chunk
        // brings 150 bytes, more than 100, so the read is refused.
        if (bytes.size() + got > limit) {
            tooLarge = true;
            return std::nullopt;
        }
        bytes.append(chunk, got);
    }
    // The loop ends at end of file, which sets failbit; only badbit counts as a read error.
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool SimDesktop::write(std::string_view path, std::string_view bytes) {
    // The path is resolved without regard to case, then replaced through a file written beside it
    // and renamed.
    return WriteHostFile(HostPath(path), bytes);
}

bool SimDesktop::exists(std::string_view path) {
    std::error_code ec;
    // An error while checking counts as not existing.
    return std::filesystem::exists(HostPath(path), ec);
}

std::string SimDesktop::programFolder() {
    std::lock_guard lock(mutex_);
    return programFolder_;
}

void SimDesktop::setProgramFolder(std::string folder) {
    std::lock_guard lock(mutex_);
    programFolder_ = std::move(folder);
}

}  // namespace tamrel::platform::sim

namespace tamrel::platform::sim {

// ---- recording and replaying input -----------------------------------------

void SimDesktop::giveUserInput(InputEvent e) {
    // The time is stamped from tickCount, so advance shifts recorded times.
    e.time = tickCount();
    std::function<void(const InputEvent&)> sink;
    {
        std::lock_guard lock(mutex_);
        sink = recordSink_;
    }
    // Outside the lock: the sink may end the recording.
    if (sink) sink(e);
}

void SimDesktop::refuseInjection(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseInjection_ = refuse;
}

// Only one recording at a time; a second start fails with its text in error and keeps the first
// sink.
bool SimDesktop::startRecording(std::function<void(const InputEvent&)> sink, std::string& error) {
    std::lock_guard lock(mutex_);
    if (recordSink_) {
        error = "already recording";
        return false;
    }
    recordSink_ = std::move(sink);
    return true;
}

void SimDesktop::stopRecording() {
    std::lock_guard lock(mutex_);
    // A sink that giveUserInput has already copied still runs once after this.
    recordSink_ = nullptr;
}

bool SimDesktop::inject(const InputEvent& e) {
    {
        std::lock_guard lock(mutex_);
        // A refused injection has no effect at all and reports false.
        if (refuseInjection_) return false;
    }
    if (IsKeyMessage(e.message)) {
        // Key messages that are neither press nor release inject nothing yet report success.
        if (auto flags = KeyEventFlags(e)) keyEvent(RecordedVirtualKey(e), RecordedScanCode(e), *flags);
        return true;
    }
    if (IsMouseMessage(e.message)) {
        // The cursor moves to the recorded screen point, then a button change is given with no
        // movement; a plain move only moves the cursor, and other messages do nothing.
        setCursorPos({static_cast<int32_t>(e.paramL), static_cast<int32_t>(e.paramH)});
        if (const uint32_t button = MouseButtonFlag(e.message)) mouseEvent(button, 0, 0, 0);
    }
    return true;
}

}  // namespace tamrel::platform::sim
