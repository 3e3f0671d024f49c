#pragma once
// Windows that belong to an object of the program: the object comes as the
// creation parameter, is kept with the window from WM_NCCREATE on and is
// forgotten after WM_NCDESTROY, so no message reaches it once its window
// is gone (and none before the window knows it).
//
//   class AboutWindow {
//       LRESULT handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
//   };
//   RegisterWindowClass(instance, kAboutClass, WindowProcOf<&AboutWindow::handle>);
//   CreateWindowExW(0, kAboutClass, L"", style, x, y, w, h, owner, nullptr, instance, this);
//
// Dialogs from resources do the same with DialogProcOf and CreateDialogParamW.
#include <windows.h>

namespace tamrel::win32ui {

namespace window_base {

template <class T>
struct HandlerOf;
template <class T, class R>
struct HandlerOf<R (T::*)(HWND, UINT, WPARAM, LPARAM)> {
    using Owner = T;
};

}  // namespace window_base

// The window procedure that hands every message of a window to its object's
// member Handle (`LRESULT T::Handle(HWND, UINT, WPARAM, LPARAM)`); messages
// with no object go to DefWindowProcW.
template <auto Handle>
LRESULT CALLBACK WindowProcOf(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    using Owner = typename window_base::HandlerOf<decltype(Handle)>::Owner;
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!owner) return DefWindowProcW(hwnd, msg, wp, lp);
    const LRESULT result = (owner->*Handle)(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return result;
}

// For an object that goes before its window: no later message reaches it.
inline void ForgetWindowOwner(HWND hwnd) { SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); }

// The same for a dialog: the object is the init parameter of
// CreateDialogParamW, kept from WM_INITDIALOG on; Handle answers as a dialog
// procedure does (TRUE for handled).
template <auto Handle>
INT_PTR CALLBACK DialogProcOf(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    using Owner = typename window_base::HandlerOf<decltype(Handle)>::Owner;
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lp);
        return TRUE;
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!owner) return FALSE;
    const INT_PTR result = (owner->*Handle)(dialog, msg, wp, lp);
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(dialog, DWLP_USER, 0);
    return result;
}

}  // namespace tamrel::win32ui
