#include "platform/win32/win32_message_windows.h"

#include <windows.h>

#include <map>

namespace tamrel::platform::win32 {
namespace {

constexpr const wchar_t* kClassName = L"TamrelMessageWindow";
constexpr UINT_PTR kTimerId = 1;

// What one window calls; its window data points here.
struct Handlers {
    MessageWindows::Procedure procedure;
    std::function<void()> tick;
};

LRESULT CALLBACK MessageWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* handlers = reinterpret_cast<Handlers*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (handlers) {
        if (msg == WM_TIMER && wp == kTimerId) {
            if (handlers->tick) handlers->tick();
            return 0;
        }
        if (handlers->procedure) handlers->procedure(msg, wp, lp);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool RegisterClassOnce(HINSTANCE instance) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, kClassName, &existing)) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MessageWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
}

class Win32MessageWindows final : public MessageWindows {
public:
    ~Win32MessageWindows() override {
        while (!windows_.empty()) destroy(windows_.begin()->first);
    }

    WindowHandle create(Procedure procedure) override {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        if (!RegisterClassOnce(instance)) return 0;
        auto handlers = std::make_unique<Handlers>();
        handlers->procedure = std::move(procedure);
        HWND hwnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                                    handlers.get());
        if (!hwnd) return 0;
        const auto w = reinterpret_cast<WindowHandle>(hwnd);
        windows_[w] = std::move(handlers);
        return w;
    }

    void destroy(WindowHandle w) override {
        const auto it = windows_.find(w);
        if (it == windows_.end()) return;
        HWND hwnd = reinterpret_cast<HWND>(w);
        KillTimer(hwnd, kTimerId);
        DestroyWindow(hwnd);
        windows_.erase(it);
    }

    bool startTimer(WindowHandle w, uint32_t milliseconds, std::function<void()> tick) override {
        const auto it = windows_.find(w);
        if (it == windows_.end()) return false;
        it->second->tick = std::move(tick);
        return SetTimer(reinterpret_cast<HWND>(w), kTimerId, milliseconds, nullptr) != 0;
    }

    void stopTimer(WindowHandle w) override {
        const auto it = windows_.find(w);
        if (it == windows_.end()) return;
        KillTimer(reinterpret_cast<HWND>(w), kTimerId);
        it->second->tick = nullptr;
    }

private:
    std::map<WindowHandle, std::unique_ptr<Handlers>> windows_;
};

}  // namespace

std::unique_ptr<MessageWindows> NewMessageWindows() { return std::make_unique<Win32MessageWindows>(); }

}  // namespace tamrel::platform::win32
