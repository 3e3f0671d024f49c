// The Script page: its dialog and controls, what it shows of the slot
// controller, its hints and tab colours, the editor and its menu, pointing
// and the window list. The variable grid, the script window, the editor's
// font and the layout are in variable_list.cpp, script_window.cpp,
// editor_font.cpp and script_page_layout.cpp.
#include "shell/win32/script_page.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <functional>

#include "client/client_windows.h"
#include "engine/scan_thread.h"
#include "i18n/ui_strings.h"
#include "shell/editor_rules.h"
#include "shell/editor_templates.h"
#include "shell/win32/controls.h"
#include "shell/win32/disabled_selection.h"
#include "shell/win32/file_dialog.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/tooltips.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"
#include "shell/win32/window_text.h"
#include "text/int_conv.h"
#include "text/text1251.h"

namespace tamrel::win32ui {

ScriptPage::ScriptPage(Host host)
    : host_(std::move(host)), instance_(host_.instance), main_(host_.main), runtime_(*host_.runtime),
      messages_(*host_.messages), settings_(*host_.settings), bridge_(*host_.bridge) {}

ScriptPage::~ScriptPage() {
    if (editorFont_) DeleteObject(editorFont_);
}

std::wstring ScriptPage::text(int number) const { return WideFromUtf8(messages_.text(number)); }

HWND ScriptPage::item(int id) const {
    if (scriptWindow_)
        if (HWND h = GetDlgItem(scriptWindow_, id)) return h;
    return page_ ? GetDlgItem(page_, id) : nullptr;
}

HWND ScriptPage::editor() const { return item(IDC_EDITOR); }

std::wstring ScriptPage::controlText(int id) const {
    HWND h = item(id);
    return h ? WindowText(h) : std::wstring();
}

void ScriptPage::setControlText(int id, const std::wstring& value) {
    if (HWND h = item(id)) SetWindowTextW(h, value.c_str());
}

// ---- creation ------------------------------------------------------------------------

bool ScriptPage::create() {
    page_ = CreateDialogParamW(instance_, MAKEINTRESOURCEW(IDD_PAGE_SCRIPT), main_,
                               DialogProcOf<&ScriptPage::handlePage>, reinterpret_cast<LPARAM>(this));
    if (!page_) return false;
    SetWindowSubclass(item(IDC_EDITOR), EditorProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(item(IDC_SLOT_TABS), SlotTabsProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SendMessageW(item(IDC_EDITOR), EM_SETLIMITTEXT, 0, 0);
    HWND vars = item(IDC_VARIABLES);
    ListView_SetExtendedListViewStyle(vars, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < 2; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_WIDTH | LVCF_TEXT;
        col.cx = 60;
        col.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(vars, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    HWND keys = item(IDC_KEYS);
    for (const std::string& name : PointPanelKeys())
        SendMessageW(keys, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromScript(name).c_str()));
    // The hint beside the slot tabs: a small window that paints its text.
    RegisterWindowClass(instance_, L"TamrelHint", HintProc, nullptr, GetSysColorBrush(COLOR_INFOBK));
    RegisterWindowClass(instance_, kScriptWindowClass, WindowProcOf<&ScriptPage::scriptWindowMessage>, host_.icon);
    hint_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"TamrelHint", L"",
                            WS_POPUP | WS_BORDER, 0, 0, 10, 10, main_, nullptr, instance_, nullptr);
    tooltips_ = CreateTooltips(instance_, main_);
    return true;
}

void ScriptPage::attachBridge() {
    WindowBridge::Handlers h;
    h.notice = [this](TScanThread&, const std::string& s) { showHint(WideFromUtf8(s), true); };
    h.currentLine = [this](TScanThread& t, int line) {
        if (!t.Shown) return;
        const auto lines = t.lines();
        showCurrentLine(OffsetOfLine(lines, line), line);
    };
    h.pauseButton = [this](TScanThread& t, bool down) {
        if (!t.Shown) return;
        setPauseDown(down);
        setEditorState(down || !t.Running, t.Running);
    };
    h.startedLook = [this](TScanThread& t, bool started) {
        if (!t.Shown) return;
        setStartDown(started);
        setPauseEnabled(started);
        if (!started) setPauseDown(false);
        setEditorState(!started || t.Paused, started);
    };
    bridge_.attach(main_, std::move(h));
}

void ScriptPage::applyLanguage() {
    // The open script window's button names what it does to the main window.
    if (scriptWindow_)
        setControlText(IDC_HIDE_ON_MAX, text(IsWindowVisible(main_) ? ui::kButtonHide : ui::kButtonShow));
    else
        setControlText(IDC_HIDE_ON_MAX, text(ui::kButtonHide));
    // Hints: the full captions of the point panel's check boxes, the delay's
    // unit and the editor's commands menu.
    const std::pair<int, int> hints[] = {{IDC_INSERT_XY, ui::kCheckInsertXY},
                                         {IDC_INSERT_XYABS, ui::kCheckInsertXYabs},
                                         {IDC_INSERT_COLOR, ui::kCheckInsertColor},
                                         {IDC_DELAY, ui::kHintDelay},
                                         {IDC_EDITOR, ui::kHintEditor}};
    for (const auto& [id, number] : hints) SetHint(tooltips_, page_, item(id), text(number));
    HWND vars = item(IDC_VARIABLES);
    for (int c = 0; c < 2; ++c) {
        std::wstring title = text(c == 0 ? ui::kGridName : ui::kGridValue);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT;
        col.pszText = title.data();
        SendMessageW(vars, LVM_SETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
}

void ScriptPage::loadSettings() {
    const int insertXY = settings_.get(key::InsertXY);
    CheckDlgButton(page_, IDC_INSERT_XY, insertXY == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page_, IDC_INSERT_XYABS, insertXY == 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page_, IDC_INSERT_COLOR, settings_.get(key::DetColor) ? BST_CHECKED : BST_UNCHECKED);
    applyEditorFont();
    setTabOwnerDraw(settings_.get(key::ShowRuningScript));
}

// ---- the buttons and the files -------------------------------------------------------

void ScriptPage::toggleStart() {
    const bool down = IsDlgButtonChecked(page_, IDC_START) != BST_CHECKED;
    setStartDown(down);
    controller_->startToggled(down);
}

void ScriptPage::startIfStopped() {
    if (IsDlgButtonChecked(page_, IDC_START) == BST_CHECKED) return;
    setStartDown(true);
    controller_->startToggled(true);
}

void ScriptPage::togglePause() {
    if (!IsWindowEnabled(item(IDC_PAUSE))) return;
    const bool down = IsDlgButtonChecked(page_, IDC_PAUSE) != BST_CHECKED;
    CheckDlgButton(page_, IDC_PAUSE, down ? BST_CHECKED : BST_UNCHECKED);
    controller_->pauseToggled(down);
}

void ScriptPage::runEnded(int slot) {
    auto t = controller_ ? controller_->slotAt(slot) : nullptr;
    if (t && t->Shown && !t->Running) {
        setStartDown(false);
        setPauseEnabled(false);
        setPauseDown(false);
        setEditorState(true, false);
    }
}

void ScriptPage::errorBox(const std::string& caption, const std::string& message) {
    MessageBoxW(main_, WideFromUtf8(message).c_str(), WideFromUtf8(caption).c_str(), MB_OK | MB_ICONERROR);
}

void ScriptPage::loadWithMessage(const std::string& path1251) {
    try {
        controller_->loadScriptFile(path1251);
        focusEditor();
    } catch (const std::exception& e) {
        errorBox(kErrorCaption, e.what());
    }
    host_.hotkeyRowsChanged();
}

// The open or save dialog of a script file, in the Scripts folder; the
// chosen name, or none when the user cancelled.
std::optional<std::wstring> ScriptPage::askScriptFile(bool save, int filter, int title, std::wstring_view initial,
                                                      const wchar_t* defaultExtension) {
    return AskFileName(main_, {save, text(title), text(filter),
                               WideFromScript(runtime_.platform.files().programFolder()) + L"\\Scripts",
                               std::wstring(initial), defaultExtension});
}

void ScriptPage::openScript() {
    if (auto name = askScriptFile(false, ui::kFilterScripts, ui::kTitleLoadScript, L"", L"txt"))
        loadWithMessage(ScriptFromWide(*name));
}

void ScriptPage::saveScriptAs() {
    auto name = askScriptFile(true, ui::kFilterScriptsSave, ui::kTitleSaveScript,
                              WideFromScript(controller_->shownSlot()->ScriptFileName), L"txt");
    if (!name) return;
    try {
        controller_->saveAs(ScriptFromWide(*name));
    } catch (const std::exception& e) {
        errorBox(kErrorCaption, e.what());
    }
    host_.hotkeyRowsChanged();
}

void ScriptPage::openProcedures() {
    const auto name = askScriptFile(false, ui::kFilterScripts, ui::kTitleLoadProcedures, L"", nullptr);
    try {
        controller_->openProceduresSlot(std::nullopt);
        if (name) controller_->loadScriptFile(ScriptFromWide(*name));
    } catch (const std::exception& e) {
        errorBox(kErrorCaption, e.what());
    }
}

// ---- ScriptPageView -------------------------------------------------------------------

std::vector<std::string> ScriptPage::editorLines() { return ScriptLinesFromWide(controlText(IDC_EDITOR)); }

void ScriptPage::setEditorLines(const std::vector<std::string>& lines) {
    setControlText(IDC_EDITOR, WideFromScriptLines(lines));
}

void ScriptPage::setEditorState(bool enabled, bool readOnly) {
    HWND editor = item(IDC_EDITOR);
    EnableWindow(editor, enabled);
    SendMessageW(editor, EM_SETREADONLY, readOnly, 0);
    if (enabled && !readOnly) clearRunMark();
}

void ScriptPage::clearRunMark() {
    if (runMarkStart_ == static_cast<DWORD>(-1)) return;
    HWND editor = item(IDC_EDITOR);
    DWORD start = 0, end = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Still the mark: the caret goes to the start of the marked line.
    if (start == runMarkStart_ && end == runMarkEnd_) SendMessageW(editor, EM_SETSEL, start, start);
    runMarkStart_ = static_cast<DWORD>(-1);
}

bool ScriptPage::editorReadOnly() const {
    HWND editor = item(IDC_EDITOR);
    return (GetWindowLongW(editor, GWL_STYLE) & ES_READONLY) || !IsWindowEnabled(editor);
}

void ScriptPage::focusEditor() {
    HWND editor = item(IDC_EDITOR);
    if (IsWindowVisible(editor) && IsWindowEnabled(editor)) SetFocus(editor);
}

std::string ScriptPage::pauseText() { return ScriptFromWide(controlText(IDC_DELAY)); }
void ScriptPage::setPauseText(const std::string& value) { setControlText(IDC_DELAY, WideFromScript(value)); }
bool ScriptPage::stepChecked() { return IsDlgButtonChecked(page_, IDC_STEP) == BST_CHECKED; }
void ScriptPage::setStepChecked(bool on) { CheckDlgButton(page_, IDC_STEP, on ? BST_CHECKED : BST_UNCHECKED); }
void ScriptPage::setStartDown(bool down) { CheckDlgButton(page_, IDC_START, down ? BST_CHECKED : BST_UNCHECKED); }
void ScriptPage::setPauseEnabled(bool enabled) { EnableWindow(item(IDC_PAUSE), enabled); }
void ScriptPage::setPauseDown(bool down) { CheckDlgButton(page_, IDC_PAUSE, down ? BST_CHECKED : BST_UNCHECKED); }

void ScriptPage::setGauge(int maximum, int position) {
    HWND gauge = item(IDC_GAUGE);
    SendMessageW(gauge, PBM_SETRANGE32, 0, std::max(maximum, 1));
    SendMessageW(gauge, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void ScriptPage::showCurrentLine(size_t offset, int line) {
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

void ScriptPage::showRunDisplay() {
    if (!controller_) return;
    auto t = controller_->shownSlot();
    if (!t) return;
    RunDisplay& display = bridge_.display();
    const int n = t->slot();
    if (display.takeLineMoved(n) && t->Shown && t->Running) {
        // The editor holds the running script's lines: its own index of the
        // line is the offset, without copying the script.
        const int line = t->CurrentLine;
        const LRESULT offset = SendMessageW(item(IDC_EDITOR), EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        if (offset >= 0) showCurrentLine(static_cast<size_t>(offset), line);
    }
    const auto reports = display.takeVariables(n);
    if (reports.empty() || !t->Shown) return;
    for (const auto& [name, value] : reports) grid_.report(t->Vars, runtime_.options.showTimerVariable, name, value);
    syncVariableList();
}

void ScriptPage::tabsChanged() {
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
    host_.hotkeyRowsChanged();
    layout();
}

void ScriptPage::showScriptPage() {
    if (!host_.pageShown()) host_.showPage();
}

void ScriptPage::showNotice(const std::string& message) { showHint(WideFromUtf8(message), true); }

void ScriptPage::recentListChanged() { host_.recentListChanged(); }

void ScriptPage::shownFileChanged(const std::string& fileName) {
    if (scriptWindow_)
        SetWindowTextW(scriptWindow_, (text(ui::kEditorCaption) + L" (" + WideFromScript(fileName) + L")").c_str());
    host_.hotkeyRowsChanged();
}

// ---- hints and tab colouring ----------------------------------------------------------

void ScriptPage::showHint(const std::wstring& message, bool notice) {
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
    hintTicks_ = 15;
    hintIsNotice_ = notice;
}

void ScriptPage::hideHint() {
    ShowWindow(hint_, SW_HIDE);
    hintTicks_ = 0;
    hintIsNotice_ = false;
}

void ScriptPage::setTabOwnerDraw(bool on) {
    HWND tabs = item(IDC_SLOT_TABS);
    LONG style = GetWindowLongW(tabs, GWL_STYLE);
    style = on ? (style | TCS_OWNERDRAWFIXED) : (style & ~TCS_OWNERDRAWFIXED);
    SetWindowLongW(tabs, GWL_STYLE, style);
    InvalidateRect(tabs, nullptr, TRUE);
    if (on) SetTimer(main_, kTabColourTimer, 250, nullptr);
    else KillTimer(main_, kTabColourTimer);
}

void ScriptPage::tickTabColours() {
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

void ScriptPage::drawSlotTab(const DRAWITEMSTRUCT& d) {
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

LRESULT CALLBACK ScriptPage::HintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        wchar_t message[1024] = L"";
        GetWindowTextW(hwnd, message, 1024);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
        InflateRect(&r, -3, -2);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        DrawTextW(dc, message, -1, &r, DT_WORDBREAK);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void ScriptPage::tickHint() {
    if (hintTicks_ > 0 && --hintTicks_ == 0) hideHint();
}

INT_PTR ScriptPage::handlePage(HWND, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            command(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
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
        case WM_SIZE: layout(); return FALSE;
        default: return FALSE;
    }
}

void ScriptPage::command(int id, int code, HWND control) {
    if (!controller_) return;
    auto checked = [&](int box) { return Checked(control ? control : item(box)); };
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
                SetForegroundWindow(main_);
                errorBox(kErrorCaption, messages_.text(ui::kSetKey));
            }
            break;
        case IDC_INSERT_XY:
        case IDC_INSERT_XYABS:
            if (checked(id))
                CheckDlgButton(page_, id == IDC_INSERT_XY ? IDC_INSERT_XYABS : IDC_INSERT_XY, BST_UNCHECKED);
            settings_.set(key::InsertXY, IsDlgButtonChecked(page_, IDC_INSERT_XY) == BST_CHECKED      ? 1
                                         : IsDlgButtonChecked(page_, IDC_INSERT_XYABS) == BST_CHECKED ? 2
                                                                                                      : 0);
            break;
        case IDC_INSERT_COLOR: settings_.set(key::DetColor, checked(id)); break;
        case IDC_WINLIST_BUTTON: fillWindowList(); break;
        case IDC_WINLIST:
            if (code == CBN_SELCHANGE) chooseWindowFromList();
            break;
        default: break;
    }
}

// ---- the editor ------------------------------------------------------------------------

void ScriptPage::insertIntoEditor(const std::string& text1251) {
    if (editorReadOnly()) return;
    clearRunMark();  // what the run display selected is never replaced
    SendMessageW(item(IDC_EDITOR), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(WideFromScript(text1251).c_str()));
}

void ScriptPage::editorChar(wchar_t c, bool& handled) {
    handled = false;
    if (editorReadOnly()) return;
    HWND editor = item(IDC_EDITOR);
    if (c == L'\t') {
        insertIntoEditor(TabSpaces(settings_.get(key::TabSize)));
        handled = true;
    } else if (c == L'\r' && settings_.get(key::AddSpace)) {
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

LRESULT CALLBACK ScriptPage::EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ScriptPage*>(data);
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

void ScriptPage::showEditorMenu(POINT screen) {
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
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, main_, nullptr);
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

void ScriptPage::pointed(platform::WindowHandle under, platform::Point p) {
    auto& windows = runtime_.platform.windows();
    if (settings_.get(key::LockOnStartup)) {
        for (int n : controller_->tabs().numbers())
            if (auto t = controller_->slotAt(n)) controller_->bindSlot(*t, under, true);
        controller_->bindLastClient(under);
    } else {
        controller_->bindSlot(*controller_->shownSlot(), under, true);
    }
    const std::string abs = std::to_string(p.x) + ", " + std::to_string(p.y);
    setControlText(IDC_XYABS, WideFromUtf8(abs));
    if (IsDlgButtonChecked(page_, IDC_INSERT_COLOR) == BST_CHECKED) {
        const auto colour = runtime_.platform.screen().pixel(p);
        const std::string c = std::to_string(colour.value_or(0));
        setControlText(IDC_COLOR, WideFromUtf8(c));
        insertIntoEditor(c + " ");
    }
    if (IsDlgButtonChecked(page_, IDC_INSERT_XYABS) == BST_CHECKED) insertIntoEditor(abs + " ");
    const platform::Point rel = windows.screenToClient(controller_->shownSlot()->WorkWindow, p);
    const std::string relText = std::to_string(rel.x) + ", " + std::to_string(rel.y);
    setControlText(IDC_XY, WideFromUtf8(relText));
    if (IsDlgButtonChecked(page_, IDC_INSERT_XY) == BST_CHECKED) insertIntoEditor(relText + " ");
}

void ScriptPage::readColourAtPoint() {
    const std::string abs = ScriptFromWide(controlText(IDC_XYABS));
    const size_t comma = abs.find(',');
    auto x = TryStrToInt(abs.substr(0, comma));
    auto y = comma == std::string::npos ? std::nullopt : TryStrToInt(abs.substr(comma + 1));
    if (!x || !y) return;
    const auto colour = runtime_.platform.screen().pixel({*x, *y});
    setControlText(IDC_COLOR, std::to_wstring(colour.value_or(0)));
}

void ScriptPage::fillWindowList() {
    HWND combo = item(IDC_WINLIST);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    windowList_.clear();
    for (const auto& w : client::ListWindows(runtime_.platform.windows(), settings_.get(key::ShowAllWindows))) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromScript(w.text).c_str()));
        windowList_.push_back(reinterpret_cast<HWND>(w.handle));
    }
    FitDroppedList(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
}

void ScriptPage::chooseWindowFromList() {
    const auto index = SendMessageW(item(IDC_WINLIST), CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= windowList_.size()) return;
    controller_->bindSlot(*controller_->shownSlot(),
                          reinterpret_cast<platform::WindowHandle>(windowList_[static_cast<size_t>(index)]));
}

LRESULT CALLBACK ScriptPage::SlotTabsProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ScriptPage*>(data);
    if (msg == WM_MOUSEMOVE) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        TCHITTESTINFO hit{{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, 0};
        const int index = static_cast<int>(SendMessageW(hwnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (index != self->hoveredTab_ && index >= 0 && self->settings_.get(key::ShowScriptNames)) {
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
