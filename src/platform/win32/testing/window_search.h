#pragma once
// Finding another program's windows from outside, as the tests, the window
// benchmark and the page pictures drive Tamrel.exe.
#include <windows.h>

#include <functional>
#include <string>

namespace tamrel::platform::win32::e2e {

inline bool HasClass(HWND w, const std::wstring& name) {
    wchar_t cls[64] = L"";
    GetClassNameW(w, cls, 64);
    return name == cls;
}

// The visible top-level window of the process that `accept` takes.
inline HWND TopWindowOf(DWORD pid, const std::function<bool(HWND)>& accept) {
    struct Search {
        DWORD pid;
        const std::function<bool(HWND)>* accept;
        HWND found;
    } search{pid, &accept, nullptr};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == s->pid && IsWindowVisible(w) && (*s->accept)(w)) s->found = w;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The visible top-level window of the process of this class.
inline HWND TopWindowOfClass(DWORD pid, const std::wstring& cls) {
    return TopWindowOf(pid, [&cls](HWND w) { return HasClass(w, cls); });
}

// The first descendant of `root` that `accept` takes.
inline HWND DescendantWhere(HWND root, const std::function<bool(HWND)>& accept) {
    struct Search {
        const std::function<bool(HWND)>* accept;
        HWND found;
    } search{&accept, nullptr};
    EnumChildWindows(
        root,
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if ((*s->accept)(w)) s->found = w;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A control anywhere inside a window (its pages and panels), by its identifier.
inline HWND Descendant(HWND root, int id) {
    return DescendantWhere(root, [id](HWND w) { return GetDlgCtrlID(w) == id; });
}

}  // namespace tamrel::platform::win32::e2e
