// The "Tamrel macros" tool bar: eleven buttons that type their macro into
// the client, and the "Options" window that edits one (right click).
#include <algorithm>

#include "i18n/sidetools_texts.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/side_tools_view.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {
namespace {

// Pixel gap between neighbouring controls in the Options window's rows.
constexpr int kGap = 3;

// The memo's lines, at most three.
std::array<std::string, kMacroLines> MemoLines(const std::wstring& text) {
    // Splits on CRLF, stopping after kMacroLines lines or once start passes the end of the text.
    // Example: L"a\r\nb" gives "a", then "b"; start becomes 6, which is past size 4, so the third
    // line stays empty. Text after the last kept line is dropped.
    std::array<std::string, kMacroLines> lines;
    size_t start = 0;
    for (size_t l = 0; l < lines.size() && start <= text.size(); ++l) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        lines[l] = ScriptFromWide(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

void SideToolsView::createMacroBar() {
    try {
        // The macros come from the controller's ini file, read through the platform's file access.
        // If the read throws, the catch below still leaves a full set of macros, so the bar is
        // always built.
        macros_ = ReadMessageMacros(IniFile::Load(host_.runtime->platform.files(), host_.controller->iniFileName()));
    } catch (const std::exception&) {
        macros_ = MessageMacros{};  // a file too large to be settings: the defaults
    }
    // A top-most tool-window popup owned by the main window. Its 100x30 size holds only until
    // layoutMacroBar sizes it from the buttons.
    macroBar_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TAMREL_SIDE_TOOL_CLASS, L"", WS_POPUP | WS_BORDER,
                                0, 0, 100, 30, host_.main, nullptr, host_.instance, this);
    // When the bar cannot be made, no buttons are added. The language, layout and toggle methods
    // then return early on the null handle.
    if (!macroBar_) return;
    // Button i gets control id IDC_MACRO_BUTTON_FIRST + i, which is how the other methods find the
    // button of macro i.
    for (int i = 0; i < kMessageMacros; ++i)
        add(macroBar_, L"BUTTON", BS_PUSHBUTTON, IDC_MACRO_BUTTON_FIRST + i,
            WideFromScript(macros_[static_cast<size_t>(i)].name));
}

// Captions the bar and every button's hint in the current language, then lays the bar out again,
// because the text widths may have changed.
void SideToolsView::macroLanguage() {
    if (!macroBar_) return;
    SetWindowTextW(macroBar_, text(ui::kMacroBar).c_str());
    for (int i = 0; i < kMessageMacros; ++i) setHint(GetDlgItem(macroBar_, IDC_MACRO_BUTTON_FIRST + i), text(ui::kMacroHint));
    layoutMacroBar();
}

// Sizes each button to the larger of its caption's width and the width of two digits, places the
// buttons left to right one pixel apart, and sizes the bar's frame around them. Example: buttons
// 30 and 20 wide go at x = 1 and x = 32, and x ends at 53, so the client area is 53 wide and line
// + 2 tall.
void SideToolsView::layoutMacroBar() {
    if (!macroBar_) return;
    HWND first = GetDlgItem(macroBar_, IDC_MACRO_BUTTON_FIRST);
    // Every button shares the first button's line height.
    const int line = LineHeight(first);
    int x = 1;
    for (int i = 0; i < kMessageMacros; ++i) {
        HWND b = GetDlgItem(macroBar_, IDC_MACRO_BUTTON_FIRST + i);
        const int w = std::max(FittingWidth(b), Fit(b, L"00"));
        SetWindowPos(b, nullptr, x, 1, w, line, SWP_NOZORDER | SWP_NOACTIVATE);
        x += w + 1;
    }
    RECT inside{0, 0, x, line + 2};
    // Turns the client size into the outer window size, using the same styles the bar was created
    // with.
    AdjustWindowRectEx(&inside, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    SetWindowPos(macroBar_, nullptr, 0, 0, inside.right - inside.left, inside.bottom - inside.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows the bar if it is hidden, otherwise hides it, and sets the misc page's check box to the new
// state.
void SideToolsView::toggleMacroBar() {
    if (!macroBar_) return;
    const bool show = !IsWindowVisible(macroBar_);
    if (show) {
        RECT main;
        GetWindowRect(host_.main, &main);
        // Put at the main window's left edge, 40 pixels above its top but never above y = 0.
        // SWP_NOSIZE keeps the size that layoutMacroBar set.
        SetWindowPos(macroBar_, HWND_TOPMOST, main.left, std::max<int>(0, main.top - 40), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ShowWindow(macroBar_, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    CheckDlgButton(host_.miscPage, IDC_PANEL_MACROS, show ? BST_CHECKED : BST_UNCHECKED);
}

// index goes straight into macros_, so it must lie in 0..kMessageMacros-1. When play reports
// failure, the main window comes to the foreground before the error box appears.
void SideToolsView::playMacro(int index) {
    if (!macroPlayer_->play(macros_[static_cast<size_t>(index)])) {
        SetForegroundWindow(host_.main);
        host_.errorBox(kErrorCaption, textUtf8(ui::kMacroNoClient));
    }
}

// "Options": the button's name, three lines, "Press [Enter]", the pause.
void SideToolsView::editMacro(int index) {
    // Only one editor exists at a time: opening it for another macro first destroys the previous
    // window.
    if (macroEditor_) DestroyWindow(macroEditor_);
    const MessageMacro& m = macros_[static_cast<size_t>(index)];
    RECT at{};
    GetWindowRect(macroBar_, &at);
    // Opens just below the bar's left edge. The 100x100 size is replaced once the rows are laid
    // out.
    macroEditor_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TAMREL_SIDE_TOOL_CLASS,
                                   text(ui::kMacroOptions).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, at.left,
                                   at.bottom, 100, 100, host_.main, nullptr, host_.instance, this);
    if (!macroEditor_) return;
    // Remembers which macro this window edits, for storeMacroEditor.
    macroEditing_ = index;
    HWND e = macroEditor_;
    HWND nameLabel = add(e, L"STATIC", SS_LEFT, IDC_MACRO_NAME_LABEL, text(ui::kMacroName));
    HWND name = add(e, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_MACRO_NAME, WideFromScript(m.name));
    std::wstring memo;
    // The macro's lines are joined with CRLF, the multi-line edit's line break; MemoLines splits
    // them again on Ok.
    for (size_t l = 0; l < m.lines.size(); ++l) memo += (l ? L"\r\n" : L"") + WideFromScript(m.lines[l]);
    HWND lines = add(e, L"EDIT", ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_TABSTOP, IDC_MACRO_LINES, memo);
    HWND enter = add(e, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_MACRO_ENTER, text(ui::kMacroEnter));
    CheckDlgButton(e, IDC_MACRO_ENTER, m.enter ? BST_CHECKED : BST_UNCHECKED);
    HWND pauseLabel = add(e, L"STATIC", SS_LEFT, IDC_MACRO_PAUSE_LABEL, text(ui::kMacroPause));
    HWND pause = add(e, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_MACRO_PAUSE, WideFromScript(m.pause));
    HWND ok = add(e, L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, IDC_EDIT_OK, text(ui::kOk));
    HWND cancel = add(e, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_EDIT_CANCEL, text(ui::kCancel));
    const int line = LineHeight(name);
    // The margin is one digit's width in the edit's font, at least 4 pixels.
    const int margin = std::max<int>(4, MeasureText(name, L"0").cx);
    // The content width is the widest of four rows, each measured from its captions or a sample
    // text, so every row fits on one line.
    const int width = std::max({Fit(lines, L"All guards, kill that thief now please!"),
                                FittingWidth(nameLabel) + kGap + Fit(name, L"Wwwwwwww"),
                                FittingWidth(enter) + kGap + FittingWidth(pauseLabel) + kGap + Fit(pause, L"00000"),
                                FittingWidth(ok) + kGap + FittingWidth(cancel)});
    RowLayout rows(margin, margin, margin + width, kGap, line);
    rows.place({{nameLabel}, {name, Fit(name, L"Wwwwwwww"), 1}});
    rows.place({{lines, width}});
    // The memo's row takes one line height; skipping two more text heights plus 4 pixels leaves
    // room below it for its other lines.
    rows.skip(MeasureText(lines, L"Hj").cy * 2 + 4);  // the memo shows its three lines
    rows.place({{enter}, {pauseLabel}, {pause, Fit(pause, L"00000")}});
    rows.place({{ok}, {cancel}});
    RECT memoRect;
    GetWindowRect(lines, &memoRect);
    // The memo's height is then set to three text heights plus 6 pixels, keeping the position
    // RowLayout gave it.
    SetWindowPos(lines, nullptr, 0, 0, width, MeasureText(lines, L"Hj").cy * 3 + 6, SWP_NOMOVE | SWP_NOZORDER);
    // The window's size is the content plus its margins, converted to a frame with the editor's
    // own styles.
    RECT inside{0, 0, width + 2 * margin, rows.bottom() + margin};
    AdjustWindowRectEx(&inside, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    SetWindowPos(e, nullptr, 0, 0, inside.right - inside.left, inside.bottom - inside.top, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(e, SW_SHOW);
    SetFocus(name);
}

// "Ok": the values go to the macro, its button and the settings file.
void SideToolsView::storeMacroEditor() {
    // Relies on editMacro having opened the window and set macroEditing_.
    HWND e = macroEditor_;
    MessageMacro& m = macros_[static_cast<size_t>(macroEditing_)];
    m.name = ScriptFromWide(WindowText(GetDlgItem(e, IDC_MACRO_NAME)));
    m.lines = MemoLines(WindowText(GetDlgItem(e, IDC_MACRO_LINES)));
    m.enter = IsDlgButtonChecked(e, IDC_MACRO_ENTER) == BST_CHECKED;
    m.pause = ScriptFromWide(WindowText(GetDlgItem(e, IDC_MACRO_PAUSE)));
    // The button's caption follows the new name, so the bar is laid out again to fit its width.
    SetDlgItemTextW(macroBar_, IDC_MACRO_BUTTON_FIRST + macroEditing_, WideFromScript(m.name).c_str());
    layoutMacroBar();
    platform::Files& files = host_.runtime->platform.files();
    bool saved = false;
    // The ini file is loaded fresh and the macros are written into it before saving. A throw while
    // loading, writing or saving counts as not saved.
    try {
        IniFile ini = IniFile::Load(files, host_.controller->iniFileName());
        WriteMessageMacros(ini, macros_);
        saved = ini.save(files, host_.controller->iniFileName());
    } catch (const std::exception&) {
        saved = false;
    }
    // The edited values stay in memory and on the bar even when saving fails.
    if (!saved) host_.errorBox(kErrorCaption, textUtf8(ui::kMacroNotSaved));
}

}  // namespace tamrel::win32ui
