// The Script page: slot tabs, buttons, the editor and its aids, the point
// panel, the window list and the variable grid.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#include <functional>

#include <algorithm>

#include "client/client_windows.h"
#include "engine/scan_thread.h"
#include "i18n/ui_strings.h"
#include "shell/editor_rules.h"
#include "shell/editor_templates.h"
#include "shell/win32/disabled_selection.h"
#include "shell/win32/main_window.h"
#include "shell/win32/resource.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/wide_text.h"
#include "text/int_conv.h"
#include "text/text1251.h"

namespace tamrel::win32ui {

// ---- ScriptPageView -------------------------------------------------------------------

std::vector<std::string> MainWindow::editorLines() { return ScriptLinesFromWide(controlText(IDC_EDITOR)); }

void MainWindow::setEditorLines(const std::vector<std::string>& lines) {
    setControlText(IDC_EDITOR, WideFromScriptLines(lines));
}

void MainWindow::setEditorState(bool enabled, bool readOnly) {
    HWND editor = item(IDC_EDITOR);
    EnableWindow(editor, enabled);
    SendMessageW(editor, EM_SETREADONLY, readOnly, 0);
    if (enabled && !readOnly) clearRunMark();
}

void MainWindow::clearRunMark() {
    if (runMarkStart_ == static_cast<DWORD>(-1)) return;
    HWND editor = item(IDC_EDITOR);
    DWORD start = 0, end = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Still the mark: the caret goes to the start of the marked line.
    if (start == runMarkStart_ && end == runMarkEnd_) SendMessageW(editor, EM_SETSEL, start, start);
    runMarkStart_ = static_cast<DWORD>(-1);
}

bool MainWindow::editorReadOnly() const {
    HWND editor = item(IDC_EDITOR);
    return (GetWindowLongW(editor, GWL_STYLE) & ES_READONLY) || !IsWindowEnabled(editor);
}

void MainWindow::focusEditor() {
    HWND editor = item(IDC_EDITOR);
    if (IsWindowVisible(editor) && IsWindowEnabled(editor)) SetFocus(editor);
}

std::string MainWindow::pauseText() { return ScriptFromWide(controlText(IDC_DELAY)); }
void MainWindow::setPauseText(const std::string& value) { setControlText(IDC_DELAY, WideFromScript(value)); }
bool MainWindow::stepChecked() { return IsDlgButtonChecked(scriptPage_, IDC_STEP) == BST_CHECKED; }
void MainWindow::setStepChecked(bool on) { CheckDlgButton(scriptPage_, IDC_STEP, on ? BST_CHECKED : BST_UNCHECKED); }
void MainWindow::setStartDown(bool down) { CheckDlgButton(scriptPage_, IDC_START, down ? BST_CHECKED : BST_UNCHECKED); }
void MainWindow::setPauseEnabled(bool enabled) { EnableWindow(item(IDC_PAUSE), enabled); }
void MainWindow::setPauseDown(bool down) { CheckDlgButton(scriptPage_, IDC_PAUSE, down ? BST_CHECKED : BST_UNCHECKED); }

void MainWindow::setGauge(int maximum, int position) {
    HWND gauge = item(IDC_GAUGE);
    SendMessageW(gauge, PBM_SETRANGE32, 0, std::max(maximum, 1));
    SendMessageW(gauge, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void MainWindow::showCurrentLine(size_t offset, int line) {
    HWND editor = item(IDC_EDITOR);
    const auto firstShown = SendMessageW(editor, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(editor, EM_SETSEL, offset, offset + 1);
    SendMessageW(editor, EM_SCROLLCARET, 0, 0);
    runMarkStart_ = static_cast<DWORD>(offset);
    runMarkEnd_ = static_cast<DWORD>(offset + 1);
    // A disabled editor that scrolled is painted whole: Wine otherwise
    // repeats one stale row down the box.
    if (SendMessageW(editor, EM_GETFIRSTVISIBLELINE, 0, 0) != firstShown) InvalidateRect(editor, nullptr, FALSE);
    SendMessageW(item(IDC_GAUGE), PBM_SETPOS, static_cast<WPARAM>(line + 1), 0);
}

bool MainWindow::showRunDisplay() {
    if (!controller_) return false;
    auto t = controller_->shownSlot();
    if (!t) return false;
    RunDisplay& display = bridge_.display();
    const int n = t->slot();
    const bool moved = display.takeLineMoved(n);
    if (moved && t->Shown && t->Running) {
        // The editor holds the running script's lines: its own index of the
        // line is the offset, without copying the script.
        const int line = t->CurrentLine;
        const LRESULT offset = SendMessageW(item(IDC_EDITOR), EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        if (offset >= 0) showCurrentLine(static_cast<size_t>(offset), line);
    }
    const auto reports = display.takeVariables(n);
    if (reports.empty() || !t->Shown) return moved || !reports.empty();
    for (const auto& [name, value] : reports) grid_.report(t->Vars, runtime_.options.miShowTimerVar, name, value);
    syncVariableList();
    return true;
}

void MainWindow::tabsChanged() {
    HWND tabs = item(IDC_SLOT_TABS);
    SendMessageW(tabs, TCM_DELETEALLITEMS, 0, 0);
    const auto& numbers = controller_->tabs().numbers();
    for (size_t i = 0; i < numbers.size(); ++i) {
        std::wstring caption = std::to_wstring(numbers[i]);
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = caption.data();
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&tab));
    }
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(controller_->tabs().selectedIndex()), 0);
    refreshHotkeyList();
    layoutScriptPage();
}

void MainWindow::showScriptPage() {
    if (page_ != 1) selectPage(1);
}

void MainWindow::showNotice(const std::string& message) { showHint(WideFromUtf8(message), true); }

void MainWindow::recentListChanged() { rebuildRecentMenu(); }

void MainWindow::shownFileChanged(const std::string& fileName) {
    if (scriptWindow_)
        SetWindowTextW(scriptWindow_, (text(ui::kEditorCaption) + L" (" + WideFromScript(fileName) + L")").c_str());
    refreshHotkeyList();
}

// ---- hints and tab colouring ----------------------------------------------------------

void MainWindow::showHint(const std::wstring& message, bool notice) {
    RECT r;
    GetWindowRect(item(IDC_SLOT_TABS), &r);
    HDC dc = GetDC(hint_);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT size{0, 0, 400, 0};
    DrawTextW(dc, message.c_str(), -1, &size, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(hint_, dc);
    SetWindowTextW(hint_, message.c_str());
    // Beside the tabs, on the strip's empty part.
    SetWindowPos(hint_, HWND_TOPMOST, r.left + 70, r.top + 2, size.right + 8, size.bottom + 6,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hint_, nullptr, TRUE);
    hintTicks_ = SetTimer(hwnd_, kHintTimerId, 200, nullptr) ? 15 : 0;  // three seconds
    hintIsNotice_ = notice;
}

void MainWindow::hideHint() {
    ShowWindow(hint_, SW_HIDE);
    KillTimer(hwnd_, kHintTimerId);
    hintTicks_ = 0;
    hintIsNotice_ = false;
}

void MainWindow::setTabOwnerDraw(bool on) {
    HWND tabs = item(IDC_SLOT_TABS);
    LONG style = GetWindowLongW(tabs, GWL_STYLE);
    style = on ? (style | TCS_OWNERDRAWFIXED) : (style & ~TCS_OWNERDRAWFIXED);
    SetWindowLongW(tabs, GWL_STYLE, style);
    InvalidateRect(tabs, nullptr, TRUE);
    if (on) SetTimer(hwnd_, 1, 250, nullptr);
    else KillTimer(hwnd_, 1);
}

void MainWindow::tickTabColours() {
    std::vector<std::pair<int, SlotFlags>> tabs;
    for (int n : controller_->tabs().numbers()) {
        auto t = controller_->slotAt(n);
        tabs.push_back({n, t ? SlotFlags{t->Running, t->Paused} : SlotFlags{}});
    }
    HWND strip = item(IDC_SLOT_TABS);
    for (int index : tabColours_.tick(tabs)) {
        RECT r;
        if (SendMessageW(strip, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
            InvalidateRect(strip, &r, TRUE);
    }
}

void MainWindow::drawSlotTab(const DRAWITEMSTRUCT& d) {
    const auto& numbers = controller_->tabs().numbers();
    if (d.itemID >= numbers.size()) return;
    const int n = numbers[d.itemID];
    auto t = controller_->slotAt(n);
    const uint32_t colour = TabColour(t ? SlotFlags{t->Running, t->Paused} : SlotFlags{});
    RECT r = d.rcItem;
    const bool selected = static_cast<int>(d.itemID) == controller_->tabs().selectedIndex();
    if (selected) {
        r.bottom += 1;
        if (r.top >= 2) OffsetRect(&r, 0, -2);
    }
    FillRect(d.hDC, &d.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, colour == kTabNormalColour ? GetSysColor(COLOR_WINDOWTEXT) : colour);
    const std::wstring caption = std::to_wstring(n);
    DrawTextW(d.hDC, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- the page dialog ---------------------------------------------------------------------

INT_PTR CALLBACK MainWindow::PageProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        return TRUE;
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(dlg, DWLP_USER));
    return self ? self->handlePage(dlg, msg, wp, lp) : FALSE;
}

INT_PTR MainWindow::handlePage(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            pageCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
            return TRUE;
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<NMHDR*>(lp);
            if (hdr->idFrom == IDC_SLOT_TABS && hdr->code == TCN_SELCHANGE && controller_) {
                controller_->selectTab(static_cast<int>(SendMessageW(hdr->hwndFrom, TCM_GETCURSEL, 0, 0)));
                return TRUE;
            }
            if (hdr->idFrom == IDC_VARIABLES && controller_) return variableListNotice(*hdr);
            return FALSE;
        }
        case WM_DRAWITEM:
            if (wp == IDC_SLOT_TABS && controller_) {
                drawSlotTab(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
                return TRUE;
            }
            return FALSE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lp) == item(IDC_EDITOR)) {
                SetTextColor(reinterpret_cast<HDC>(wp), editorColour_);
                SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
            }
            return FALSE;
        case WM_SIZE:
            if (dlg == scriptPage_) layoutScriptPage();
            return FALSE;
        default: return FALSE;
    }
}

void MainWindow::pageCommand(int id, int code, HWND control) {
    if (!controller_) return;
    auto checked = [&](int box) { return SendMessageW(control ? control : item(box), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    switch (id) {
        case IDC_START:
            if (code == BN_CLICKED) controller_->startToggled(checked(IDC_START));
            break;
        case IDC_PAUSE:
            if (code == BN_CLICKED) controller_->pauseToggled(checked(IDC_PAUSE));
            break;
        case IDC_ADD: controller_->addTab(); break;
        case IDC_REMOVE: controller_->removeTab(); break;
        case IDC_STEP: controller_->stepClicked(checked(IDC_STEP)); break;
        case IDC_LOAD: openScript(); break;
        case IDC_SAVE_BUTTON: saveScriptAs(); break;
        case IDC_XY:
        case IDC_XYABS:
        case IDC_COLOR:
            insertIntoEditor(ScriptFromWide(controlText(id)) + " ");
            focusEditor();
            break;
        case IDC_DEFINE_COLOR: readColourAtPoint(); break;
        case IDC_ADD_KEY:
            if (const auto inserted = KeyInsertion(ScriptFromWide(controlText(IDC_KEYS)))) {
                insertIntoEditor(*inserted);
            } else {
                SetForegroundWindow(hwnd_);
                errorBox(kErrorCaption, messages_.text(ui::kSetKey));
            }
            break;
        case IDC_INSERT_XY:
        case IDC_INSERT_XYABS:
            if (checked(id)) CheckDlgButton(scriptPage_, id == IDC_INSERT_XY ? IDC_INSERT_XYABS : IDC_INSERT_XY, BST_UNCHECKED);
            settings_.setInteger("Script", "InsertXY",
                                 IsDlgButtonChecked(scriptPage_, IDC_INSERT_XY) == BST_CHECKED      ? 1
                                 : IsDlgButtonChecked(scriptPage_, IDC_INSERT_XYABS) == BST_CHECKED ? 2
                                                                                                    : 0);
            break;
        case IDC_INSERT_COLOR: settings_.setBoolean("Script", "Det_color", checked(id)); break;
        case IDC_WINLIST_BUTTON: fillWindowList(); break;
        case IDC_WINLIST:
            if (code == CBN_SELCHANGE) chooseWindowFromList();
            break;
        case IDC_CLIENT_VERSION:
            if (code == CBN_SELCHANGE) {
                settings_.setInteger("Client", "Number",
                                     static_cast<int>(SendMessageW(item(id), CB_GETCURSEL, 0, 0)));
                settings_.setText("Client", "Version", ScriptFromWide(controlText(id)));
                controller_->applyEngineOptions();
            }
            break;
        case IDC_ENABLE_HK: settings_.setBoolean("Hotkeys", "EnableHK", checked(id)); break;
        case IDC_TAB_SIZE:
        case IDC_DELAY_DEF:
        case IDC_EMPTY_DELAY:
        case IDC_SENDEX:
        case IDC_CLICKS:
            if (code == EN_CHANGE) {
                const std::string value = ScriptFromWide(controlText(id));
                const auto number = [&](const char* key, int lo, int hi) {
                    if (auto n = TryStrToInt(value)) settings_.setInteger("Script", key, std::clamp(*n, lo, hi));
                };
                if (id == IDC_TAB_SIZE) number("TabSize", 1, 32);
                if (id == IDC_SENDEX) number("SendExDelayDef", 0, 10000);
                if (id == IDC_CLICKS) number("MouseClicksDelay", 0, 10000);
                if (id == IDC_DELAY_DEF) settings_.setText("Script", "ScriptDelayDef", value);
                if (id == IDC_EMPTY_DELAY) settings_.setText("Script", "PauseNil", value);
                controller_->applyEngineOptions();
            }
            break;
        default: break;
    }
}

// ---- the editor ------------------------------------------------------------------------

void MainWindow::insertIntoEditor(const std::string& text1251) {
    if (editorReadOnly()) return;
    clearRunMark();  // what the run display selected is never replaced
    SendMessageW(item(IDC_EDITOR), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(WideFromScript(text1251).c_str()));
}

void MainWindow::editorChar(wchar_t c, bool& handled) {
    handled = false;
    if (editorReadOnly()) return;
    HWND editor = item(IDC_EDITOR);
    if (c == L'\t') {
        insertIntoEditor(TabSpaces(settings_.integer("Script", "TabSize")));
        handled = true;
    } else if (c == L'\r' && settings_.boolean("Script", "Add_Space")) {
        DWORD start = 0, end = 0;
        SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const int line = static_cast<int>(SendMessageW(editor, EM_LINEFROMCHAR, start, 0));
        const int lineStart = static_cast<int>(SendMessageW(editor, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        const int length = static_cast<int>(SendMessageW(editor, EM_LINELENGTH, static_cast<WPARAM>(lineStart), 0));
        std::wstring buffer(static_cast<size_t>(std::max(length, 1)) + 1, L'\0');
        *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(buffer.size());
        const auto got = SendMessageW(editor, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data()));
        buffer.resize(static_cast<size_t>(got));
        insertIntoEditor(EnterWithIndent(ScriptFromWide(buffer), static_cast<size_t>(start) - static_cast<size_t>(lineStart)));
        handled = true;
    }
}

LRESULT CALLBACK MainWindow::EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<MainWindow*>(data);
    if (msg == WM_CHAR) {
        bool handled = false;
        self->editorChar(static_cast<wchar_t>(wp), handled);
        if (handled) return 0;
    } else if (msg == WM_CONTEXTMENU) {
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (p.x == -1 && p.y == -1) GetCursorPos(&p);
        self->showEditorMenu(p);
        return 0;
    } else if (msg == WM_GETDLGCODE) {
        return DefSubclassProc(hwnd, msg, wp, lp) | DLGC_WANTTAB | DLGC_WANTALLKEYS;
    } else if (msg == WM_PAINT) {
        return PaintWithDisabledSelection(hwnd, wp, lp);
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

void MainWindow::showEditorMenu(POINT screen) {
    templateCaptions_.clear();
    HMENU menu = CreatePopupMenu();
    auto addItems = [&](HMENU to, const std::vector<std::string>& items) {
        for (const auto& caption : items) {
            AppendMenuW(to, MF_STRING, ID_TEMPLATE_FIRST + templateCaptions_.size(), WideFromUtf8(caption).c_str());
            templateCaptions_.push_back(caption);
        }
    };
    std::function<void(HMENU, const TemplateGroup&)> addGroup = [&](HMENU to, const TemplateGroup& g) {
        HMENU sub = CreatePopupMenu();
        for (const auto& child : g.groups) addGroup(sub, child);
        addItems(sub, g.items);
        const std::wstring caption = g.textNumber ? text(g.textNumber) : WideFromUtf8(g.fixedCaption);
        AppendMenuW(to, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
    };
    AppendMenuW(menu, MF_STRING, ID_EDIT_CUT, text(ui::kMenuCut).c_str());
    AppendMenuW(menu, MF_STRING, ID_EDIT_COPY, text(ui::kMenuCopy).c_str());
    AppendMenuW(menu, MF_STRING, ID_EDIT_PASTE, text(ui::kMenuPaste).c_str());
    AppendMenuW(menu, MF_STRING, ID_EDIT_UNDO, text(ui::kMenuUndo).c_str());
    AppendMenuW(menu, MF_STRING, ID_EDIT_ZOOM, text(scriptWindow_ ? ui::kMenuMinimize : ui::kMenuMaximize).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    const TemplateMenu& t = EditorTemplates();
    for (const auto& g : t.groupsBefore) addGroup(menu, g);
    addItems(menu, t.itemsMiddle);
    for (const auto& g : t.groupsAfter) addGroup(menu, g);
    addItems(menu, t.itemsEnd);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd_, nullptr);
    DestroyMenu(menu);
    HWND editor = item(IDC_EDITOR);
    switch (chosen) {
        case 0: return;
        case ID_EDIT_CUT: SendMessageW(editor, WM_CUT, 0, 0); return;
        case ID_EDIT_COPY: SendMessageW(editor, WM_COPY, 0, 0); return;
        case ID_EDIT_PASTE: SendMessageW(editor, WM_PASTE, 0, 0); return;
        case ID_EDIT_UNDO: SendMessageW(editor, EM_UNDO, 0, 0); return;
        case ID_EDIT_ZOOM: toggleScriptWindow(); return;
        default: break;
    }
    const size_t index = static_cast<size_t>(chosen - ID_TEMPLATE_FIRST);
    if (index < templateCaptions_.size()) insertIntoEditor(InsertionTextOfCaption(templateCaptions_[index]));
}

// ---- pointing and the window list ------------------------------------------------------

void MainWindow::pointAtCursor() {
    auto& windows = runtime_.platform.windows();
    const platform::Point p = runtime_.platform.input().cursorPos();
    const platform::WindowHandle under = windows.windowFromPoint(p);
    // A window of this program is no client: binding it would send the
    // scripts' keys into Tamrel itself.
    if (!under || windows.processId(under) == GetCurrentProcessId()) {
        SetForegroundWindow(hwnd_);
        errorBox(kErrorCaption, messages_.text(ui::kNoWorkWindow));
        return;
    }
    if (launcher_ && launcher_->takeLoginTarget(under)) return;
    if (page_ != 1) {
        controller_->bindLastClient(under);
        if (page_ == 0 && clicker_) clicker_->setPoint(windows.screenToClient(under, p));
        if (charPanel_) charPanel_->readToggles(controller_->lastClientProcess());
        if (page_ == 2 && sideTools_) sideTools_->pointCaptured(under);
        return;
    }
    if (settings_.boolean("Script", "LockOnStartup")) {
        for (int n : controller_->tabs().numbers())
            if (auto t = controller_->slotAt(n)) controller_->bindSlot(*t, under, true);
        controller_->bindLastClient(under);
    } else {
        controller_->bindSlot(*controller_->shownSlot(), under, true);
    }
    if (charPanel_) charPanel_->readToggles(controller_->shownSlot()->ClientProcess);
    const std::string abs = std::to_string(p.x) + ", " + std::to_string(p.y);
    setControlText(IDC_XYABS, WideFromUtf8(abs));
    if (IsDlgButtonChecked(scriptPage_, IDC_INSERT_COLOR) == BST_CHECKED) {
        const auto colour = runtime_.platform.screen().pixel(p);
        const std::string c = std::to_string(colour.value_or(0));
        setControlText(IDC_COLOR, WideFromUtf8(c));
        insertIntoEditor(c + " ");
    }
    if (IsDlgButtonChecked(scriptPage_, IDC_INSERT_XYABS) == BST_CHECKED) insertIntoEditor(abs + " ");
    const platform::Point rel = windows.screenToClient(controller_->shownSlot()->WorkWindow, p);
    const std::string relText = std::to_string(rel.x) + ", " + std::to_string(rel.y);
    setControlText(IDC_XY, WideFromUtf8(relText));
    if (IsDlgButtonChecked(scriptPage_, IDC_INSERT_XY) == BST_CHECKED) insertIntoEditor(relText + " ");
}

void MainWindow::readColourAtPoint() {
    const std::string abs = ScriptFromWide(controlText(IDC_XYABS));
    const size_t comma = abs.find(',');
    auto x = TryStrToInt(abs.substr(0, comma));
    auto y = comma == std::string::npos ? std::nullopt : TryStrToInt(abs.substr(comma + 1));
    if (!x || !y) return;
    const auto colour = runtime_.platform.screen().pixel({*x, *y});
    setControlText(IDC_COLOR, std::to_wstring(colour.value_or(0)));
}

void MainWindow::fillWindowList() {
    HWND combo = item(IDC_WINLIST);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    windowList_.clear();
    for (const auto& w : client::ListWindows(runtime_.platform.windows(), settings_.boolean("Tamrel", "ShowAllWindows"))) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromScript(w.text).c_str()));
        windowList_.push_back(reinterpret_cast<HWND>(w.handle));
    }
    FitDroppedList(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
}

void MainWindow::chooseWindowFromList() {
    const auto index = SendMessageW(item(IDC_WINLIST), CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= windowList_.size()) return;
    controller_->bindSlot(*controller_->shownSlot(),
                          reinterpret_cast<platform::WindowHandle>(windowList_[static_cast<size_t>(index)]));
}

LRESULT CALLBACK MainWindow::SlotTabsProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<MainWindow*>(data);
    if (msg == WM_MOUSEMOVE) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        TCHITTESTINFO hit{{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, 0};
        const int index = static_cast<int>(SendMessageW(hwnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (index != self->hoveredTab_ && index >= 0 && self->settings_.boolean("Tamrel", "ShowScriptNames")) {
            self->hoveredTab_ = index;
            const auto& numbers = self->controller_->tabs().numbers();
            if (static_cast<size_t>(index) < numbers.size())
                if (auto t = self->controller_->slotAt(numbers[static_cast<size_t>(index)]))
                    self->showHint(WideFromScript(FileNameOnly(t->ScriptFileName)), false);
        }
    } else if (msg == WM_MOUSELEAVE) {
        self->hoveredTab_ = -1;
        if (!self->hintIsNotice_) self->hideHint();
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace tamrel::win32ui
