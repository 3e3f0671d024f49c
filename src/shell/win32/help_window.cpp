/*
 * Shows help documents embedded as RCDATA resources in a read-only edit control inside a tool
 * window owned by the main window. ask hands each menu choice to the HelpToggle, which decides
 * whether the window shows, switches document or closes; the window is created on the first show
 * and afterwards only hidden on close, until it is destroyed. showDocument reloads the text for
 * the toggle's document and the messages' language base every time, and applyLanguage reruns it
 * while a document is shown. The window is placed beside the main window only when it becomes
 * visible.
 */
#include "shell/win32/help_window.h"

#include <string>

#include "i18n/help_texts.h"
#include "shell/win32/help_ids.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"

namespace tamrel::win32ui {
namespace {

// The window's fixed size, used at creation and each time it is placed beside the main window.
constexpr int kWidth = 332, kHeight = 229;

}  // namespace

// The bytes are copied out of the locked resource into text; a missing, unloadable or empty
// resource returns false and leaves text unchanged.
bool LoadHelpDocument(HINSTANCE instance, int id, std::string& text) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (!found) return false;
    HGLOBAL loaded = LoadResource(instance, found);
    const DWORD size = SizeofResource(instance, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || size == 0) return false;
    text.assign(static_cast<const char*>(data), size);
    return true;
}

HelpWindow::HelpWindow(HINSTANCE instance, HWND mainWindow, const Messages& messages)
    : instance_(instance), main_(mainWindow), messages_(messages) {}

HelpWindow::~HelpWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool HelpWindow::create() {
    if (!RegisterWindowClass(instance_, TAMREL_HELP_CLASS, WindowProcOf<&HelpWindow::onMessage>)) return false;
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, TAMREL_HELP_CLASS, L"", WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX, 0, 0,
                            kWidth, kHeight, main_, nullptr, instance_, this);
    if (!hwnd_) return false;
    text_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
                            10, 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_HELP_TEXT)), instance_,
                            nullptr);
    // Without the edit control the frame is destroyed too, so hwnd_ and text_ are either both set
    // or both null.
    if (!text_) {
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        return false;
    }
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // A limit of 0 lifts the edit control's default text limit, so that long documents are not
    // cut.
    SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
    RECT client;
    GetClientRect(hwnd_, &client);
    // The edit control fills the client area now; later sizes follow through WM_SIZE.
    MoveWindow(text_, 0, 0, client.right, client.bottom, FALSE);
    return true;
}

void HelpWindow::ask(HelpDocument document) {
    // The toggle returning false means the shown document was asked again, so the window hides
    // instead.
    if (!toggle_.ask(document)) {
        if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
        return;
    }
    if (!hwnd_ && !create()) {
        // The toggle is told the window is closed, so a later request tries to create and show it
        // again.
        toggle_.closed();
        MessageBoxW(main_, WideFromUtf8(messages_.text(ui::kHelpNotLoaded)).c_str(), L"Tamrel Error Message",
                    MB_OK | MB_ICONERROR);
        return;
    }
    showDocument();
    // Placed only when becoming visible: switching between documents keeps the place the user gave
    // the window.
    if (!IsWindowVisible(hwnd_)) {
        placeBesideMainWindow();
        ShowWindow(hwnd_, SW_SHOW);
    }
}

void HelpWindow::applyLanguage() {
    if (hwnd_ && toggle_.shown()) showDocument();
}

void HelpWindow::showDocument() {
    SetWindowTextW(hwnd_, WideFromUtf8(messages_.text(ui::kHelpCaption)).c_str());
    std::string document;
    // A document that cannot be loaded is replaced by the "not loaded" message.
    if (!LoadHelpDocument(instance_, HelpDocumentId(toggle_.document(), messages_.languageBase()), document))
        document = messages_.text(ui::kHelpNotLoaded);
    SetWindowTextW(text_, WideFromUtf8(DocumentForDisplay(document)).c_str());
}

void HelpWindow::placeBesideMainWindow() {
    RECT main{};
    if (!GetWindowRect(main_, &main)) return;
    // To the right of the main window, or to its left when the screen ends.
    HMONITOR monitor = MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Right of the main window when it fits the work area, else left of it, else flush with the
    // work area's right edge; e.g. a main window spanning 100..1700 on a 1920-wide work area gives
    // 1700 + 332 > 1920 and 100 - 332 < 0, so x = 1588.
    int x = main.right;
    if (GetMonitorInfoW(monitor, &info) && x + kWidth > info.rcWork.right)
        x = main.left - kWidth >= info.rcWork.left ? main.left - kWidth : info.rcWork.right - kWidth;
    SetWindowPos(hwnd_, nullptr, x, main.top, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT HelpWindow::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // hwnd_ is set at WM_NCCREATE so the handlers below have it while the window is still being
    // created.
    if (msg == WM_NCCREATE) hwnd_ = hwnd;
    switch (msg) {
        case WM_SIZE:
            // The edit control follows the new client size carried in lParam.
            if (text_) MoveWindow(text_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
            return 0;
        case WM_CLOSE:
            ShowWindow(hwnd_, SW_HIDE);
            toggle_.closed();
            return 0;
        case WM_NCDESTROY: {
            // Default processing runs first; the handles are cleared after it, so the next ask
            // creates a new window.
            const LRESULT result = DefWindowProcW(hwnd_, msg, wp, lp);
            hwnd_ = nullptr;
            text_ = nullptr;
            return result;
        }
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace tamrel::win32ui
