// The macro recorder's system side: low-level keyboard and mouse hooks,
// served by a thread of their own with its own message loop, record; and
// SendInput plays. (Journal hooks, which Windows 10 1809 and later refuse to
// ordinary programs and which Wine never calls, are not used.)
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "platform/input_events.h"
#include "platform/win32/system_error.h"
#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32 {
namespace {

class Win32InputRecorder;

// The recorder whose hooks the calling thread serves. A low-level hook
// procedure gets no context of its own; the hook thread sets this once.
thread_local Win32InputRecorder* tHookOwner = nullptr;

// Marks the input this recorder plays, so that its own hooks pass it by.
constexpr ULONG_PTR kPlayedMark = 0x54414D52;  // "TAMR"

class Win32InputRecorder final : public InputRecorder {
public:
    explicit Win32InputRecorder(Clock& clock) : clock_(clock) {}
    ~Win32InputRecorder() override {
        stopRecording();
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) thread_.join();
    }

    bool startRecording(std::function<void(const InputEvent&)> sink, std::string& error) override {
        std::lock_guard lock(mutex_);
        // A recording that ended itself (Break) left its thread to be joined.
        if (thread_.joinable()) thread_.join();
        sink_ = std::move(sink);
        std::promise<DWORD> installed;
        std::future<DWORD> result = installed.get_future();
        try {
            thread_ = std::thread(&Win32InputRecorder::serveHooks, this, std::move(installed));
        } catch (const std::system_error&) {
            error = "no thread for the hooks";
            sink_ = nullptr;
            return false;
        }
        const DWORD failure = result.get();
        if (failure == 0) return true;
        thread_.join();
        sink_ = nullptr;
        error = Cp1251FromWide(SystemErrorText(failure));
        return false;
    }

    void stopRecording() override {
        std::unique_lock lock(mutex_, std::defer_lock);
        const bool onHookThread = tHookOwner == this;
        // The hook thread ends its own recording from inside a hook call;
        // whoever starts the next recording joins it.
        if (!onHookThread) lock.lock();
        if (!thread_.joinable() || threadId_ == 0) return;
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        threadId_ = 0;
        if (onHookThread) return;
        thread_.join();
        sink_ = nullptr;
    }

    bool inject(const InputEvent& e) override {
        INPUT input{};
        if (IsKeyMessage(e.message)) {
            const auto flags = KeyEventFlags(e);
            if (!flags) return true;  // a character message: the key events make it
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = RecordedVirtualKey(e);
            input.ki.wScan = RecordedScanCode(e);
            input.ki.dwFlags = (*flags & kKeyEventUp ? KEYEVENTF_KEYUP : 0) |
                               (*flags & kKeyEventExtended ? KEYEVENTF_EXTENDEDKEY : 0);
            input.ki.dwExtraInfo = kPlayedMark;
        } else if (IsMouseMessage(e.message)) {
            // Absolute coordinates run from 0 to 65535 across the virtual screen.
            const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
            const int width = std::max(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2);
            const int height = std::max(GetSystemMetrics(SM_CYVIRTUALSCREEN), 2);
            input.type = INPUT_MOUSE;
            input.mi.dx = MulDiv(static_cast<int32_t>(e.paramL) - left, 65535, width - 1);
            input.mi.dy = MulDiv(static_cast<int32_t>(e.paramH) - top, 65535, height - 1);
            input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK |
                               MouseButtonFlag(e.message);
            input.mi.dwExtraInfo = kPlayedMark;
        } else {
            return true;  // no input stands for it
        }
        // 0 when the system blocked the input (another desktop, a locked station).
        return SendInput(1, &input, sizeof input) == 1;
    }

private:
    // The hook thread: installs both hooks, reports, and pumps messages (the
    // system calls low-level hooks only while their thread does) until
    // WM_QUIT.
    void serveHooks(std::promise<DWORD> installed) {
        tHookOwner = this;
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the thread's queue
        threadId_ = GetCurrentThreadId();
        const HINSTANCE module = GetModuleHandleW(nullptr);
        HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, &Win32InputRecorder::keyboardProc, module, 0);
        HHOOK mouse = nullptr;
        DWORD failure = 0;
        if (!keyboard) {
            failure = GetLastError();
        } else if (!(mouse = SetWindowsHookExW(WH_MOUSE_LL, &Win32InputRecorder::mouseProc, module, 0))) {
            failure = GetLastError();
            UnhookWindowsHookEx(keyboard);
        }
        if (!keyboard || !mouse) {
            threadId_ = 0;
            installed.set_value(failure ? failure : ERROR_GEN_FAILURE);  // a failure is never reported as 0
            return;
        }
        installed.set_value(0);
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        UnhookWindowsHookEx(mouse);
        UnhookWindowsHookEx(keyboard);
    }

    // Both procedures copy the event and return at once: the system drops a
    // low-level hook that keeps input waiting.
    static LRESULT CALLBACK keyboardProc(int code, WPARAM wParam, LPARAM lParam) {
        const auto* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        if (code == HC_ACTION && tHookOwner && k->dwExtraInfo != kPlayedMark) {
            InputEvent e;
            e.message = static_cast<uint32_t>(wParam);
            e.paramL = (k->vkCode & 0xFF) | ((k->scanCode & 0xFF) << 8);
            e.paramH = 1 | ((k->flags & LLKHF_EXTENDED) ? kRecordedExtended : 0);
            e.window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetForegroundWindow()));
            tHookOwner->deliver(e);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static LRESULT CALLBACK mouseProc(int code, WPARAM wParam, LPARAM lParam) {
        // Wheels and the extra buttons carry more than a point: not kept.
        const auto* m = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        if (code == HC_ACTION && tHookOwner && m->dwExtraInfo != kPlayedMark &&
            IsMouseMessage(static_cast<uint32_t>(wParam))) {
            InputEvent e;
            e.message = static_cast<uint32_t>(wParam);
            e.paramL = static_cast<uint32_t>(m->pt.x);
            e.paramH = static_cast<uint32_t>(m->pt.y);
            e.window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(WindowFromPoint(m->pt)));
            tHookOwner->deliver(e);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Stamped with the platform's clock, the one the recorder measures by
    // (the hook's own time is GetTickCount's, a coarser counter).
    void deliver(InputEvent e) {
        e.time = clock_.tickCount();
        if (sink_) sink_(e);
    }

    Clock& clock_;
    std::mutex mutex_;  // start and stop against each other
    std::thread thread_;
    std::atomic<DWORD> threadId_{0};
    // Set before the hook thread starts and cleared after it is joined.
    std::function<void(const InputEvent&)> sink_;
};

}  // namespace

std::unique_ptr<InputRecorder> NewInputRecorder(Clock& clock) { return std::make_unique<Win32InputRecorder>(clock); }

}  // namespace tamrel::platform::win32
