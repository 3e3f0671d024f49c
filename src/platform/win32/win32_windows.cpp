// Windows: top-level windows found, inspected and sent messages. Names and
// captions go through the wide API; messages to a client go as the byte-level
// A messages the client expects.
#include <windows.h>

#include <algorithm>

#include "platform/win32/win32_parts.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

HWND Hwnd(WindowHandle w) { return reinterpret_cast<HWND>(w); }
WindowHandle Handle(HWND w) { return reinterpret_cast<WindowHandle>(w); }

// The answer to one message sent with a callback. The callback runs on the
// sending thread, so no lock is needed; an answer that comes after the
// sender stopped waiting frees the record. (No thread_local table: objects
// with destructors in thread storage crash a statically linked program at
// exit.)
struct Reply {
    bool done = false;
    bool abandoned = false;
    LRESULT answer = 0;
};

VOID CALLBACK RecordAnswer(HWND, UINT, ULONG_PTR data, LRESULT answer) {
    auto* reply = reinterpret_cast<Reply*>(data);
    if (reply->abandoned) {
        delete reply;
        return;
    }
    reply->answer = answer;
    reply->done = true;
}

BOOL CALLBACK CollectWindow(HWND w, LPARAM list) {
    reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(Handle(w));
    return TRUE;
}

class Win32Windows final : public Windows {
public:
    WindowHandle findByClass(std::string_view className) override {
        return Handle(FindWindowW(WideFrom1251(className).c_str(), nullptr));
    }

    WindowHandle findByTitle(std::string_view title) override {
        return Handle(FindWindowW(nullptr, WideFrom1251(title).c_str()));
    }

    std::vector<WindowHandle> topLevelWindows() override {
        std::vector<WindowHandle> list;
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
        return list;
    }

    bool exists(WindowHandle w) override { return w != 0 && IsWindow(Hwnd(w)); }

    std::string className(WindowHandle w) override {
        wchar_t name[257];  // class names are at most 256 characters
        const int n = GetClassNameW(Hwnd(w), name, 257);
        return n > 0 ? Cp1251FromWide({name, static_cast<size_t>(n)}) : std::string();
    }

    std::string caption(WindowHandle w) override {
        const int length = GetWindowTextLengthW(Hwnd(w));
        if (length <= 0) return {};
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        const int n = GetWindowTextW(Hwnd(w), text.data(), length + 1);
        text.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return Cp1251FromWide(text);
    }

    bool setCaption(WindowHandle w, std::string_view text) override {
        return SetWindowTextW(Hwnd(w), WideFrom1251(text).c_str()) != 0;
    }

    bool isVisible(WindowHandle w) override { return IsWindowVisible(Hwnd(w)) != 0; }

    WindowHandle windowFromPoint(Point screen) override {
        EnsureThreadDisplay();
        return Handle(WindowFromPoint({screen.x, screen.y}));
    }

    Point clientToScreen(WindowHandle w, Point client) override {
        POINT p{client.x, client.y};
        return ClientToScreen(Hwnd(w), &p) ? Point{p.x, p.y} : client;
    }

    Point screenToClient(WindowHandle w, Point screen) override {
        POINT p{screen.x, screen.y};
        return ScreenToClient(Hwnd(w), &p) ? Point{p.x, p.y} : screen;
    }

    // The whole window with its frame, in screen coordinates.
    Rect windowRect(WindowHandle w) override {
        RECT r;
        if (!GetWindowRect(Hwnd(w), &r)) return {};
        return {r.left, r.top, r.right, r.bottom};
    }

    uint32_t processId(WindowHandle w) override {
        DWORD pid = 0;
        return GetWindowThreadProcessId(Hwnd(w), &pid) ? pid : 0;
    }

    WindowHandle foreground() override { return Handle(GetForegroundWindow()); }

    bool setForeground(WindowHandle w) override {
        EnsureThreadDisplay();
        return SetForegroundWindow(Hwnd(w)) != 0;
    }

    void flash(WindowHandle w) override {
        EnsureThreadDisplay();
        FlashWindow(Hwnd(w), TRUE);
    }

    // A negative width or height keeps the present size.
    bool setPosition(WindowHandle w, Rect r, ZOrder place) override {
        EnsureThreadDisplay();
        const int width = r.right - r.left, height = r.bottom - r.top;
        UINT flags = width < 0 || height < 0 ? SWP_NOSIZE : 0;
        HWND after = HWND_TOP;
        switch (place) {
            case ZOrder::Top: after = HWND_TOP; break;
            case ZOrder::Topmost: after = HWND_TOPMOST; break;
            case ZOrder::NoTopmost: after = HWND_NOTOPMOST; break;
            case ZOrder::Bottom:
                after = HWND_BOTTOM;
                flags |= SWP_NOACTIVATE;  // activating would raise it again
                break;
        }
        return SetWindowPos(Hwnd(w), after, r.left, r.top, width, height, flags) != 0;
    }

    // No window is no delivery: posted to none, a message would go to the
    // calling thread's own queue.
    intptr_t sendMessage(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
        return w ? SendMessageA(Hwnd(w), msg, wParam, lParam) : 0;
    }

    // Sent with a completion callback, which the system runs on this thread
    // while it looks at its messages: the wait can end on time or when the
    // sender gives up, and the message still reaches a window that was slow.
    SendOutcome sendMessageWithin(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t timeoutMs,
                                  const std::function<bool()>& abandon) override {
        if (!w) return {SendResult::Failed, 0};
        EnsureThreadDisplay();  // this thread's messages are looked at below
        auto* reply = new Reply;
        if (!SendMessageCallbackA(Hwnd(w), msg, wParam, lParam, RecordAnswer, reinterpret_cast<ULONG_PTR>(reply))) {
            delete reply;
            return {SendResult::Failed, 0};
        }
        const ULONGLONG start = GetTickCount64();
        for (;;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            if (reply->done) {
                const LRESULT answer = reply->answer;
                delete reply;
                return {SendResult::Answered, answer};
            }
            SendResult ending = SendResult::Answered;
            const ULONGLONG elapsed = GetTickCount64() - start;
            if (abandon && abandon()) ending = SendResult::Abandoned;
            else if (elapsed >= timeoutMs) ending = SendResult::TimedOut;
            if (ending != SendResult::Answered) {
                reply->abandoned = true;  // freed by a late answer, if one comes
                return {ending, 0};
            }
            const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(timeoutMs - elapsed, 5));
            MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }

    bool postMessage(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
        return w && PostMessageA(Hwnd(w), msg, wParam, lParam) != 0;
    }
};

}  // namespace

std::unique_ptr<Windows> NewWindows() { return std::make_unique<Win32Windows>(); }

}  // namespace tamrel::platform::win32
