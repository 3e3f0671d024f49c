// The "Char parameters" window and the main-menu items of the client options.
#include "shell/win32/char_panel_view.h"

#include <commctrl.h>

#include <algorithm>

#include "client/client_toggles.h"
#include "engine/read_error_setting.h"
#include "engine/scan_thread.h"
#include "i18n/char_panel_texts.h"
#include "i18n/ui_strings.h"
#include "shell/win32/char_panel_ids.h"
#include "shell/win32/controls.h"
#include "shell/win32/file_dialog.h"
#include "shell/win32/menu_text.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"
#include "shell/win32/window_text.h"
#include "values/reserved_words.h"

namespace tamrel::win32ui {
namespace {

// Timer that refreshes the display while the panel is open.
constexpr UINT_PTR kDisplayTimer = 1;
// Every 500 ms, tick reads the client again.
constexpr UINT kDisplayInterval = 500;
// Gap in pixels around and between the panel's controls.
constexpr int kMargin = 6;
// Window class of the parts, which only group controls.
constexpr const wchar_t* kPartClass = L"TamrelPanelPart";
constexpr const char* kErrorCaption = "Tamrel Error Message";
// Drink timer seconds the spin starts at, inside its 0..999 range.
constexpr int kDefaultDrinkSeconds = 10;

// The labels in the order they are created, by text number.
constexpr int kLabelTexts[] = {
    ui::kLabelName, ui::kStatusLabelFirst, ui::kStatusLabelFirst + 1, ui::kStatusLabelFirst + 2,
    ui::kStatusLabelFirst + 3, ui::kStatusLabelFirst + 4, ui::kStatusLabelFirst + 5, ui::kLabelPosition,
    ui::kLabelDirection, ui::kLabelLastObject, ui::kLabelLastTarget, ui::kLabelLastSpell, ui::kLabelLastSkill,
    ui::kLabelVariables, ui::kListLastObject, ui::kListLastTarget, ui::kLabelDrinkSeconds, ui::kLabelCountdown,
};
// The value controls in row order; entry i shares a row with labels_[i], because create makes one
// label and one value for each row in this order.
constexpr int kValueIds[] = {IDC_CP_NAME,          IDC_CP_STATUS_FIRST,     IDC_CP_STATUS_FIRST + 1,
                             IDC_CP_STATUS_FIRST + 2, IDC_CP_STATUS_FIRST + 3, IDC_CP_STATUS_FIRST + 4,
                             IDC_CP_STATUS_FIRST + 5, IDC_CP_POSITION,      IDC_CP_DIRECTION,
                             IDC_CP_LAST_OBJECT,   IDC_CP_LAST_TARGET,      IDC_CP_LAST_SPELL,
                             IDC_CP_LAST_SKILL};
// Number of entries in kValueIds, which are also the first labels in labels_.
constexpr int kValueRows = 13;
// The five UO menu toggles, in menu order: ID_CP_TOGGLE_FIRST + i maps to kToggles[i].
// updateMenuChecks reads toggleMarks_ by menu position while switchClientToggle writes it by enum
// value, so the two orders must match.
constexpr ClientToggle kToggles[] = {ClientToggle::Names, ClientToggle::Transparency, ClientToggle::Criminal,
                                     ClientToggle::Pathfind, ClientToggle::AlwaysRun};

}  // namespace

CharPanelView::CharPanelView(Host host) : host_(std::move(host)) {}

// Stops the display timer and detaches the window from this object with ForgetWindowOwner; the
// window itself is not destroyed here.
CharPanelView::~CharPanelView() {
    if (hwnd_) {
        KillTimer(hwnd_, kDisplayTimer);
        ForgetWindowOwner(hwnd_);
    }
}

// Texts come from messages as UTF-8 and are widened for the Win32 calls.
std::wstring CharPanelView::text(int number) const { return WideFromUtf8(host_.messages->text(number)); }

// ---- menus ---------------------------------------------------------------------

void CharPanelView::installMenus(HMENU menuBar) {
    // Items start with "-" as placeholder text; applyLanguage sets the real captions later.
    uoMenu_ = CreatePopupMenu();
    for (int i = 0; i < 5; ++i) AppendMenuW(uoMenu_, MF_STRING, ID_CP_TOGGLE_FIRST + i, L"-");
    AppendMenuW(uoMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(uoMenu_, MF_STRING, ID_CP_PANEL, L"-");
    // The UO popup is appended last on the bar, and applyLanguage relies on that when it renames
    // the bar's last item.
    AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(uoMenu_), L"-");

    // Submenu 4 of the bar is taken as the settings menu, both here and in applyLanguage.
    HMENU settings = GetSubMenu(menuBar, 4);
    sourceMenu_ = CreatePopupMenu();
    for (int i = 0; i < 3; ++i) AppendMenuW(sourceMenu_, MF_STRING, ID_CP_SOURCE_FIRST + i, L"-");
    errorMenu_ = CreatePopupMenu();
    for (int id : {ID_CP_STOP_ON_ERROR, ID_CP_PAUSE_ON_ERROR, ID_CP_INFORM_ON_ERROR})
        AppendMenuW(errorMenu_, MF_STRING, static_cast<UINT_PTR>(id), L"-");
    // Before "Show cursor coordinates" and "Language", which stay last.
    UINT at = static_cast<UINT>(std::max(GetMenuItemCount(settings) - 2, 0));
    // E.g. a settings menu of 7 items gives a start of 5: the separator, source, errors, hex,
    // auto-open and separator go in at 5..10, and the two last items move to 11 and 12. With fewer
    // than two items, max keeps the start at 0.
    InsertMenuW(settings, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuW(settings, at++, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sourceMenu_), L"-");
    InsertMenuW(settings, at++, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(errorMenu_), L"-");
    InsertMenuW(settings, at++, MF_BYPOSITION | MF_STRING, ID_CP_SHOW_HEX, L"-");
    InsertMenuW(settings, at++, MF_BYPOSITION | MF_STRING, ID_CP_AUTO_OPEN, L"-");
    InsertMenuW(settings, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

// Sets every menu and panel caption in the current language, refreshes the menu checks and lays
// the panel out again.
void CharPanelView::applyLanguage() {
    HMENU bar = GetMenu(host_.main);
    // Menus are renamed only after installMenus has run; the panel captions change only once the
    // window exists.
    if (uoMenu_ && bar) {
        for (int i = 0; i < 5; ++i)
            SetMenuText(uoMenu_, static_cast<UINT>(ID_CP_TOGGLE_FIRST + i), false, text(ui::kToggleFirst + i));
        SetMenuText(uoMenu_, ID_CP_PANEL, false, text(ui::kMenuCharPanel));
        // Renamed by position as the bar's last item, which installMenus made it.
        SetMenuText(bar, static_cast<UINT>(GetMenuItemCount(bar) - 1), true, text(ui::kMenuUOProperties));
        for (int i = 0; i < 3; ++i)
            SetMenuText(sourceMenu_, static_cast<UINT>(ID_CP_SOURCE_FIRST + i), false,
                        text(ui::kMenuSourceScript + i));
        SetMenuText(errorMenu_, ID_CP_STOP_ON_ERROR, false, text(ui::kMenuStopOnReadError));
        SetMenuText(errorMenu_, ID_CP_PAUSE_ON_ERROR, false, text(ui::kMenuPauseOnReadError));
        SetMenuText(errorMenu_, ID_CP_INFORM_ON_ERROR, false, text(ui::kMenuInformOnReadError));
        HMENU settings = GetSubMenu(bar, 4);
        // The two submenus have no command id, so they are found by comparing handles and renamed
        // by position.
        for (int i = 0; i < GetMenuItemCount(settings); ++i) {
            HMENU sub = GetSubMenu(settings, i);
            if (sub == sourceMenu_) SetMenuText(settings, static_cast<UINT>(i), true, text(ui::kMenuCharSource));
            if (sub == errorMenu_) SetMenuText(settings, static_cast<UINT>(i), true, text(ui::kMenuReadError));
        }
        SetMenuText(settings, ID_CP_SHOW_HEX, false, text(ui::kMenuShowHex));
        SetMenuText(settings, ID_CP_AUTO_OPEN, false, text(ui::kMenuAutoOpenPanel));
        DrawMenuBar(host_.main);
    }
    updateMenuChecks();
    if (!hwnd_) return;
    SetWindowTextW(hwnd_, text(ui::kCharPanelCaption).c_str());
    // labels_ is filled in creation order, and kLabelTexts follows that same order.
    for (size_t i = 0; i < labels_.size(); ++i) SetWindowTextW(labels_[i], text(kLabelTexts[i]).c_str());
    for (int i = 0; i < 8; ++i)
        SetWindowTextW(GetDlgItem(parts_[0], IDC_CP_SHOW_FIRST + i), text(ui::kShowCheckFirst + i).c_str());
    SetWindowTextW(GetDlgItem(parts_[0], IDC_CP_SKILLS_BUTTON), text(ui::kButtonSkills).c_str());
    SetWindowTextW(GetDlgItem(parts_[0], IDC_CP_CALIBRATE), text(ui::kButtonCalibrate).c_str());
    for (int id : {IDC_CP_OBJECT_ADD, IDC_CP_TARGET_ADD})
        SetWindowTextW(GetDlgItem(parts_[2], id), text(ui::kButtonAddRecord).c_str());
    for (int id : {IDC_CP_OBJECT_DELETE, IDC_CP_TARGET_DELETE})
        SetWindowTextW(GetDlgItem(parts_[2], id), text(ui::kButtonDeleteRecord).c_str());
    // New texts change widths, so the layout is redone.
    layout();
}

// Brings every menu check in line with toggleMarks_, the panel's visibility and the settings.
void CharPanelView::updateMenuChecks() {
    HMENU bar = GetMenu(host_.main);
    if (!bar || !uoMenu_) return;
    auto& s = *host_.settings;
    for (int i = 0; i < 5; ++i)
        CheckMenuItem(uoMenu_, static_cast<UINT>(ID_CP_TOGGLE_FIRST + i), toggleMarks_[static_cast<size_t>(i)] ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(uoMenu_, ID_CP_PANEL, hwnd_ && IsWindowVisible(hwnd_) ? MF_CHECKED : MF_UNCHECKED);
    // A stored source outside 0..2 is shown as the nearest of the three items.
    const int source = std::clamp(s.get(key::ShowCharParamsScript), 0, 2);
    CheckMenuRadioItem(sourceMenu_, ID_CP_SOURCE_FIRST, ID_CP_SOURCE_FIRST + 2,
                       static_cast<UINT>(ID_CP_SOURCE_FIRST + source), MF_BYCOMMAND);
    // The stored value is decoded into three flags, and each flag sets one check.
    const ReadErrorReaction errors = ReadErrorReactionOf(s.get(key::ErrorReadCP));
    CheckMenuItem(errorMenu_, ID_CP_STOP_ON_ERROR, errors.stop ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(errorMenu_, ID_CP_PAUSE_ON_ERROR, errors.pause ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(errorMenu_, ID_CP_INFORM_ON_ERROR, errors.inform ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(bar, ID_CP_SHOW_HEX, s.get(key::ShowHex) ? MF_CHECKED : MF_UNCHECKED);
    // Bit 1 of AutoOpenWin makes loadSettings open the panel.
    CheckMenuItem(bar, ID_CP_AUTO_OPEN, s.bit(key::AutoOpenWin, 1) ? MF_CHECKED : MF_UNCHECKED);
}

// Returns false for ids that are not these menu items; for every handled item, the checks are
// refreshed after the change.
bool CharPanelView::command(int id) {
    auto& s = *host_.settings;
    if (id >= ID_CP_TOGGLE_FIRST && id < ID_CP_TOGGLE_FIRST + 5) {
        switchClientToggle(kToggles[id - ID_CP_TOGGLE_FIRST]);
    } else if (id == ID_CP_PANEL) {
        toggle();
    } else if (id >= ID_CP_SOURCE_FIRST && id < ID_CP_SOURCE_FIRST + 3) {
        // Stores 0, 1 or 2 by the item's place; clientSource reads it on the next tick.
        s.set(key::ShowCharParamsScript, id - ID_CP_SOURCE_FIRST);
    } else if (id == ID_CP_STOP_ON_ERROR || id == ID_CP_PAUSE_ON_ERROR || id == ID_CP_INFORM_ON_ERROR) {
        setErrorRead(id);
    } else if (id == ID_CP_SHOW_HEX) {
        // Hex display rewrites the identifiers of both lists in place and refills them.
        const bool hex = !s.get(key::ShowHex);
        s.set(key::ShowHex, hex);
        RewriteIdentifiers(*host_.objects, hex);
        RewriteIdentifiers(*host_.targets, hex);
        refill(kObjects);
        refill(kTargets);
    } else if (id == ID_CP_AUTO_OPEN) {
        s.setBit(key::AutoOpenWin, 1, !s.bit(key::AutoOpenWin, 1));
    } else {
        return false;
    }
    updateMenuChecks();
    return true;
}

// Each of the three items toggles its flag in the combined ErrorReadCP value; the result is stored
// and also passed to the running engine's options.
void CharPanelView::setErrorRead(int id) {
    auto& s = *host_.settings;
    const ReadErrorItem item = id == ID_CP_INFORM_ON_ERROR ? ReadErrorItem::Inform
                               : id == ID_CP_STOP_ON_ERROR ? ReadErrorItem::Stop
                                                           : ReadErrorItem::Pause;
    const int value = ToggledReadError(s.get(key::ErrorReadCP), item);
    s.set(key::ErrorReadCP, value);
    host_.runtime->options.setIntByKey("ErrorReadCP", value);
}

// A mark comes back only when the switch succeeds; otherwise the old check stays.
void CharPanelView::switchClientToggle(ClientToggle toggle) {
    const auto mark = SwitchClientToggle(host_.runtime->platform, *host_.reader, host_.runtime->options.clientVersion,
                                         toggle);
    if (mark) toggleMarks_[static_cast<size_t>(toggle)] = *mark;
    updateMenuChecks();
}

// Only marks that could be read replace the stored ones.
void CharPanelView::readToggles(platform::RawProcess process) {
    const ToggleMarks marks = ReadClientToggles(*host_.reader, process, host_.runtime->options.clientVersion);
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) toggleMarks_[i] = *marks[i];
    updateMenuChecks();
}

// ---- settings -------------------------------------------------------------------

void CharPanelView::loadSettings() {
    // The lists are loaded before the panel may open, so the first refill shows them.
    LoadListFromSettings(*host_.settings, ListKind::Objects, *host_.objects);
    LoadListFromSettings(*host_.settings, ListKind::Targets, *host_.targets);
    // The engine gets the stored read-error value at load, as setErrorRead gives it each change.
    host_.runtime->options.setIntByKey("ErrorReadCP", host_.settings->get(key::ErrorReadCP));
    updateMenuChecks();
    if (host_.settings->bit(key::AutoOpenWin, 1)) open();
}

// The lists are always stored; the window's boxes, arrangement and position are stored only if the
// window exists.
void CharPanelView::storeSettings() {
    auto& s = *host_.settings;
    StoreListInSettings(s, ListKind::Objects, *host_.objects);
    StoreListInSettings(s, ListKind::Targets, *host_.targets);
    if (!hwnd_) return;
    s.set(key::ShowStat, ShowStatOf(checks()));
    // Stores the arrangement of the checked layout button; being one auto radio group, at most one
    // is checked.
    for (size_t i = 0; i < layoutButtons_.size(); ++i)
        if (Checked(layoutButtons_[i])) s.set(key::TypeCharParamsForm, kArrangementButtons[i]);
    RECT r;
    if (GetWindowRect(hwnd_, &r)) {
        s.set(key::CParamsTop, r.top);
        s.set(key::CParamsLeft, r.left);
    }
}

// ---- the window -----------------------------------------------------------------

void CharPanelView::toggle() {
    if (hwnd_ && IsWindowVisible(hwnd_)) close();
    else open();
}

// Creates the window on first use; a failed create leaves the panel closed.
void CharPanelView::open() {
    if (!hwnd_ && !create()) return;
    auto& s = *host_.settings;
    // The saved position is used only when bit 1 of SaveWinPosition is set and both coordinates
    // were saved; -1 or less counts as unsaved.
    if (s.bit(key::SaveWinPosition, 1) && s.get(key::CParamsTop) > -1 &&
        s.get(key::CParamsLeft) > -1)
        SetWindowPos(hwnd_, nullptr, s.get(key::CParamsLeft), s.get(key::CParamsTop), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    refill(kObjects);
    refill(kTargets);
    // SW_SHOWNOACTIVATE keeps activation where it was.
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    SetTimer(hwnd_, kDisplayTimer, kDisplayInterval, nullptr);
    // The first tick runs at once, so the fields are filled before the timer's first tick.
    tick();
    updateMenuChecks();
}

// Commits a description edit in progress, stops the timer and saves the position before hiding;
// the window is kept for the next open.
void CharPanelView::close() {
    endDescriptionEdit(true);
    KillTimer(hwnd_, kDisplayTimer);
    RECT r;
    if (GetWindowRect(hwnd_, &r)) {
        host_.settings->set(key::CParamsTop, r.top);
        host_.settings->set(key::CParamsLeft, r.left);
    }
    ShowWindow(hwnd_, SW_HIDE);
    updateMenuChecks();
}

// Each child starts at 10x10 with the stock GUI font; layout sizes and places it later.
HWND CharPanelView::add(HWND parent, const wchar_t* cls, DWORD style, int id, DWORD exStyle) {
    HWND w = CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), host_.instance, nullptr);
    if (w) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return w;
}

HWND CharPanelView::label(HWND parent) {
    // Label ids count up from IDC_CP_LABEL_FIRST in creation order, so labels_[i] has id
    // IDC_CP_LABEL_FIRST + i.
    HWND w = add(parent, L"STATIC", SS_LEFT | SS_NOPREFIX, IDC_CP_LABEL_FIRST + static_cast<int>(labels_.size()));
    labels_.push_back(w);
    return w;
}

// Columns start 40 pixels wide with empty titles; layout sets their widths and titles.
HWND CharPanelView::listView(HWND parent, int id, int columns) {
    HWND w = add(parent, WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP, id,
                 WS_EX_CLIENTEDGE);
    if (!w) return nullptr;
    ListView_SetExtendedListViewStyle(w, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < columns; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_WIDTH | LVCF_TEXT;
        col.cx = 40;
        col.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(w, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    return w;
}

// Registers both classes, then creates the window with this as creation data for WindowProcOf;
// handle records hwnd_ at WM_NCCREATE.
bool CharPanelView::create() {
    if (!RegisterWindowClass(host_.instance, kCharPanelClass, WindowProcOf<&CharPanelView::handle>) ||
        !RegisterWindowClass(host_.instance, kPartClass, PartProc))
        return false;
    // Stays on top when bit 1 of SOT is set.
    const DWORD exStyle = WS_EX_TOOLWINDOW | (host_.settings->bit(key::SOT, 1) ? WS_EX_TOPMOST : 0);
    hwnd_ = CreateWindowExW(exStyle, kCharPanelClass, L"", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, 300, 400, host_.main, nullptr, host_.instance, this);
    if (!hwnd_) return false;
    for (size_t i = 0; i < layoutButtons_.size(); ++i) {
        // WS_GROUP on the first button starts the group, so the six auto radio buttons exclude
        // each other.
        layoutButtons_[i] = add(hwnd_, L"BUTTON", BS_AUTORADIOBUTTON | BS_PUSHLIKE | (i == 0 ? WS_GROUP : 0),
                                IDC_CP_LAYOUT_FIRST + static_cast<int>(i));
        static constexpr const wchar_t* kNames[] = {L"1", L"2", L"3", L"4", L"5", L"7"};
        SetWindowTextW(layoutButtons_[i], kNames[i]);
    }
    // Each part is created without WS_VISIBLE; layout shows only the parts the arrangement uses.
    for (HWND& p : parts_)
        p = CreateWindowExW(WS_EX_CONTROLPARENT, kPartClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 10, 10, hwnd_,
                            nullptr, host_.instance, nullptr);
    HWND params = parts_[0];
    // One label and one value for each row. Label indices follow from this creation order: 0..12
    // are the rows, 13 variables, 14 and 15 the lists, 16 and 17 the timer.
    for (int i = 0; i < kValueRows; ++i) {
        label(params);
        add(params, L"STATIC", SS_LEFT | SS_NOPREFIX, kValueIds[i]);
    }
    for (int i = 0; i < 8; ++i) add(params, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_CP_SHOW_FIRST + i);
    add(params, L"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, IDC_CP_SKILLS_BUTTON);
    // Calibration is not offered in this layout: the button stays hidden and disabled.
    HWND calibrate = add(params, L"BUTTON", BS_PUSHBUTTON, IDC_CP_CALIBRATE);
    ShowWindow(calibrate, SW_HIDE);
    EnableWindow(calibrate, FALSE);
    skills_ = listView(params, IDC_CP_SKILLS, 2);
    // Skill names fill column 0 once; ticks only update column 1.
    SetRowCount(skills_, kCharSkillCount);
    for (int i = 0; i < kCharSkillCount; ++i) SetCell(skills_, i, 0, WideFromScript(std::string(SkillName(i))));

    label(parts_[1]);
    variables_ = listView(parts_[1], IDC_CP_VARIABLES, 2);

    HWND lists = parts_[2];
    label(lists);
    objects_ = listView(lists, IDC_CP_OBJECTS, 3);
    add(lists, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_CP_OBJECT_ADD);
    add(lists, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_CP_OBJECT_DELETE);
    label(lists);
    targets_ = listView(lists, IDC_CP_TARGETS, 3);
    add(lists, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_CP_TARGET_ADD);
    add(lists, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_CP_TARGET_DELETE);

    HWND timer = parts_[3];
    label(timer);
    HWND seconds = add(timer, L"EDIT", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, IDC_CP_DRINK_SECONDS, WS_EX_CLIENTEDGE);
    HWND spin = add(timer, UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS, IDC_CP_DRINK_SPIN);
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(seconds), 0);
    // The drink timer allows 0 to 999 seconds.
    SendMessageW(spin, UDM_SETRANGE32, 0, 999);
    SendMessageW(spin, UDM_SETPOS32, 0, kDefaultDrinkSeconds);
    label(timer);
    add(timer, L"STATIC", SS_LEFT | SS_NOPREFIX, IDC_CP_COUNTDOWN);

    // The stored ShowStat value sets the display check boxes.
    const auto boxes = BoxesOfChecks(ChecksOfShowStat(host_.settings->get(key::ShowStat)));
    for (int i = 0; i < kCaptionCheckBoxes; ++i)
        SetChecked(GetDlgItem(params, IDC_CP_SHOW_FIRST + i), boxes[static_cast<size_t>(i)]);
    // The stored arrangement passes through KnownArrangement before a button is chosen for it.
    const int arrangement = KnownArrangement(host_.settings->get(key::TypeCharParamsForm));
    for (size_t i = 0; i < layoutButtons_.size(); ++i)
        SetChecked(layoutButtons_[i], kArrangementButtons[i] == arrangement);
    // applyLanguage sets the texts and ends in layout, which sizes and places everything.
    applyLanguage();
    return true;
}

// Every part is laid out from its measured texts; the arrangement then
// places the parts and the window takes the size they need.
void CharPanelView::layout() {
    // Does nothing before the window exists.
    if (!hwnd_) return;
    HWND params = parts_[0];
    // The parameter rows: labels in one column, values beside them.
    int labelWidth = 0;
    // The label column is as wide as the widest of the parameter labels.
    for (int i = 0; i < kValueRows; ++i) labelWidth = std::max(labelWidth, FittingWidth(labels_[static_cast<size_t>(i)]));
    // The value column is measured from a long sample text in the value fields' font.
    const int valueWidth = Fit(GetDlgItem(params, IDC_CP_LAST_TARGET), L"4294967295 (unknown)0");
    int width = labelWidth + valueWidth + 3 * kMargin;
    RowLayout probe(kMargin, kMargin, width - kMargin);
    std::vector<RowCell> boxes;
    for (int i = 0; i < 8; ++i) boxes.push_back({GetDlgItem(params, IDC_CP_SHOW_FIRST + i)});
    // Wide enough for the check boxes in two lines at most.
    while (probe.lines(boxes) > 2) {
        // Widens 20 pixels at a time until the eight boxes take two lines or fewer, e.g. from 260
        // to 280, 300 and so on.
        width += 20;
        probe = RowLayout(kMargin, kMargin, width - kMargin);
    }
    // The other parts are as wide as the parameters.
    RowLayout rows(kMargin, kMargin, width - kMargin);
    for (int i = 0; i < kValueRows; ++i)
        rows.place({{labels_[static_cast<size_t>(i)], labelWidth}, {GetDlgItem(params, kValueIds[i]), 0, 1}});
    rows.skip(kMargin);
    rows.place(boxes);
    rows.place({{GetDlgItem(params, IDC_CP_SKILLS_BUTTON)}, {GetDlgItem(params, IDC_CP_CALIBRATE)}});
    const int line = rows.lineHeight();
    // The skills list shows nine lines when the Skills button is down and is hidden, with height
    // 0, otherwise.
    const int skillsHeight = Checked(GetDlgItem(params, IDC_CP_SKILLS_BUTTON)) ? 9 * line : 0;
    MoveWindow(skills_, kMargin, rows.bottom(), width - 2 * kMargin, skillsHeight, TRUE);
    ShowWindow(skills_, skillsHeight ? SW_SHOW : SW_HIDE);
    std::array<PanelSize, kPanelPartCount> sizes;
    // Part 0's height includes the skills list placed below the rows.
    sizes[0] = {width, rows.bottom() + skillsHeight + kMargin};
    // The width shared by the list columns: the part width less both margins, a vertical scroll
    // bar and 4 pixels. E.g. width 300, margin 6 and a 17-pixel scroll bar give 267, split 178 and
    // 89 for the skill columns.
    const int inner = width - 2 * kMargin - GetSystemMetrics(SM_CXVSCROLL) - 4;
    SetColumn(skills_, 0, text(ui::kColumnSkill), inner * 2 / 3);
    SetColumn(skills_, 1, L"", inner - inner * 2 / 3);

    RowLayout vars(kMargin, kMargin, width - kMargin);
    // labels_[13] is the variables title.
    vars.place({{labels_[13], 0, 1}});
    MoveWindow(variables_, kMargin, vars.bottom(), width - 2 * kMargin, 6 * line, TRUE);
    SetColumn(variables_, 0, text(ui::kGridName), inner / 2);
    SetColumn(variables_, 1, text(ui::kGridValue), inner - inner / 2);
    sizes[1] = {width, vars.bottom() + 6 * line + kMargin};

    HWND lists = parts_[2];
    RowLayout l(kMargin, kMargin, width - kMargin);
    // Number and identifier columns fit sample texts plus 12 pixels; the description gets the
    // rest, at least 40.
    const int numberWidth = MeasureText(objects_, L"5500").cx + 12;
    const int idWidth = MeasureText(objects_, L"4294967295").cx + 12;
    const std::pair<HWND, std::pair<int, int>> listRows[] = {{objects_, {IDC_CP_OBJECT_ADD, IDC_CP_OBJECT_DELETE}},
                                                             {targets_, {IDC_CP_TARGET_ADD, IDC_CP_TARGET_DELETE}}};
    for (size_t k = 0; k < 2; ++k) {
        // labels_[14] and labels_[15] are the titles of the objects and targets lists.
        l.place({{labels_[14 + k], 0, 1}});
        HWND list = listRows[k].first;
        MoveWindow(list, kMargin, l.bottom(), width - 2 * kMargin, 5 * line, TRUE);
        // Leaves room for the list's height plus 3 pixels before its buttons.
        l.skip(5 * line + 3);
        SetColumn(list, 0, text(ui::kColumnNumber), numberWidth);
        SetColumn(list, 1, text(ui::kColumnIdentifier), idWidth);
        SetColumn(list, 2, text(ui::kColumnDescription), std::max(inner - numberWidth - idWidth, 40));
        l.place({{GetDlgItem(lists, listRows[k].second.first), 0, 1}, {GetDlgItem(lists, listRows[k].second.second), 0, 1}});
        l.skip(kMargin);
    }
    sizes[2] = {width, l.bottom()};

    HWND timer = parts_[3];
    RowLayout t(kMargin, kMargin, width - kMargin);
    HWND seconds = GetDlgItem(timer, IDC_CP_DRINK_SECONDS);
    // labels_[16] and labels_[17] go before the seconds field and the countdown.
    t.place({{labels_[16]}, {seconds, Fit(seconds, L"0000")},
             {GetDlgItem(timer, IDC_CP_DRINK_SPIN), GetSystemMetrics(SM_CXVSCROLL)}, {labels_[17]},
             {GetDlgItem(timer, IDC_CP_COUNTDOWN), Fit(GetDlgItem(timer, IDC_CP_COUNTDOWN), L"0000"), 1}});
    sizes[3] = {width, t.bottom() + kMargin};

    // The button strip may grow to twice the part width.
    RowLayout strip(kMargin, kMargin, 2 * width - kMargin);
    std::vector<RowCell> buttons;
    for (HWND b : layoutButtons_) buttons.push_back({b, Fit(b, L"00")});
    strip.place(buttons);
    // Fallback arrangement used when no layout button is checked.
    int arrangement = 16;
    for (size_t i = 0; i < layoutButtons_.size(); ++i)
        if (Checked(layoutButtons_[i])) arrangement = kArrangementButtons[i];
    // ArrangePanels places the parts below the strip, 2 pixels under its bottom, and returns each
    // part's place and visibility and the client size needed.
    const PanelArrangement a = ArrangePanels(arrangement, sizes, strip.bottom() + 2);
    for (size_t p = 0; p < parts_.size(); ++p) {
        const PanelPlace& place = a.parts[p];
        SetWindowPos(parts_[p], nullptr, place.x, place.y, sizes[p].width, sizes[p].height,
                     SWP_NOZORDER | SWP_NOACTIVATE | (place.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    // The client size is turned into a window size for the current styles, which adds the frame
    // and caption; the position stays as it is.
    RECT frame{0, 0, a.size.width, a.size.height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- the display ----------------------------------------------------------------

CaptionChecks CharPanelView::checks() const {
    // Reads the display boxes in id order and turns them into the caption checks.
    std::array<bool, kCaptionCheckBoxes> boxes{};
    for (int i = 0; i < kCaptionCheckBoxes; ++i)
        boxes[static_cast<size_t>(i)] = Checked(GetDlgItem(parts_[0], IDC_CP_SHOW_FIRST + i));
    return ChecksOfBoxes(boxes);
}

// The client the panel reads, by the chosen source; none without a window.
std::optional<ClientSource> CharPanelView::clientSource() const {
    // shown stays empty when there is no shown slot; program always comes from the controller.
    BoundClient shown, program;
    if (auto t = host_.controller->shownSlot()) shown = {t->WorkWindow.load(), t->ClientProcess.load()};
    program = {host_.controller->lastClientWindow(), host_.controller->lastClientProcess()};
    return ChooseClientSource(CharSourceOf(host_.settings->get(key::ShowCharParamsScript)),
                              host_.runtime->platform, shown, program);
}

int CharPanelView::drinkSeconds() const {
    BOOL ok = FALSE;
    // The spin's position is the seconds shown in its edit, within 0..999.
    const auto v = static_cast<int>(SendMessageW(GetDlgItem(parts_[3], IDC_CP_DRINK_SPIN), UDM_GETPOS32, 0,
                                                  reinterpret_cast<LPARAM>(&ok)));
    return v;
}

void CharPanelView::tick() {
    // Works only while the panel is visible.
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    auto& rt = *host_.runtime;
    const auto source = clientSource();
    // The variables refresh even when there is no client to read.
    refillVariables();
    if (!source) return;  // no window: nothing happens
    const bool withSkills = Checked(GetDlgItem(parts_[0], IDC_CP_SKILLS_BUTTON));
    // ticker_ reads the client and formats all the texts; skills are read only when their list is
    // shown.
    const CharPanelTexts texts = ticker_.tick(rt.platform.windows(), *host_.reader, *source, rt.options.clientVersion,
                                              withSkills, checks(), drinkSeconds());
    showTexts(texts);
}

void CharPanelView::showTexts(const CharPanelTexts& t) {
    HWND p = parts_[0];
    // Only changed texts are written, so unchanged fields are not rewritten on each tick.
    SetTextIfChanged(GetDlgItem(p, IDC_CP_NAME), WideFromScript(t.name));
    for (size_t i = 0; i < 6 && i < t.status.size(); ++i)
        SetTextIfChanged(GetDlgItem(p, IDC_CP_STATUS_FIRST + static_cast<int>(i)), WideFromScript(t.status[i]));
    SetTextIfChanged(GetDlgItem(p, IDC_CP_POSITION), WideFromScript(t.position));
    SetTextIfChanged(GetDlgItem(p, IDC_CP_DIRECTION), WideFromScript(t.direction));
    SetTextIfChanged(GetDlgItem(p, IDC_CP_LAST_OBJECT), WideFromScript(t.lastObject));
    SetTextIfChanged(GetDlgItem(p, IDC_CP_LAST_TARGET), WideFromScript(t.lastTarget));
    SetTextIfChanged(GetDlgItem(p, IDC_CP_LAST_SPELL), WideFromScript(t.lastSpell));
    SetTextIfChanged(GetDlgItem(p, IDC_CP_LAST_SKILL), WideFromScript(t.lastSkill));
    for (size_t i = 0; i < t.skills.size() && i < kCharSkillCount; ++i)
        if (CellText(skills_, static_cast<int>(i), 1) != WideFromScript(t.skills[i]))
            SetCell(skills_, static_cast<int>(i), 1, WideFromScript(t.skills[i]));
    const DrinkCountdown& c = ticker_.countdown();
    // The countdown counts half seconds and shows whole ones, e.g. 19 half seconds show 9; the
    // field is empty when the countdown is not running.
    SetTextIfChanged(GetDlgItem(parts_[3], IDC_CP_COUNTDOWN), c.running() ? std::to_wstring(c.halfSeconds() / 2) : L"");
}

void CharPanelView::refillVariables() {
    // Skipped when the variables part is hidden or no variables source was given.
    if (!IsWindowVisible(parts_[1]) || !host_.variables) return;
    const auto rows = host_.variables();
    SetRowCount(variables_, static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i);
        // Cells are written only when their text differs.
        if (CellText(variables_, r, 0) != WideFromUtf8(rows[i].name)) SetCell(variables_, r, 0, WideFromUtf8(rows[i].name));
        if (CellText(variables_, r, 1) != WideFromUtf8(rows[i].value))
            SetCell(variables_, r, 1, WideFromUtf8(rows[i].value));
    }
}

// ---- the lists ------------------------------------------------------------------

void CharPanelView::refill(List k) {
    // Rewrites every row of the list from its records and keeps the selection near where it was.
    HWND w = listControl(k);
    if (!w) return;
    const auto rows = list(k).rows();
    const int selected = selectedRow(k);
    SetRowCount(w, static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i);
        SetCell(w, r, 0, WideFromScript(rows[i].number));
        SetCell(w, r, 1, WideFromScript(rows[i].identifier));
        SetCell(w, r, 2, WideFromScript(rows[i].description));
    }
    // The old selection is clamped into the new rows, e.g. row 4 of a list cut to 3 rows selects
    // row 2; no selection gives row 0, and an empty list gives -1.
    selectRow(k, std::min(std::max(selected, 0), static_cast<int>(rows.size()) - 1));
}

int CharPanelView::selectedRow(List k) const {
    // Starting from -1, LVM_GETNEXTITEM returns the first selected row, or -1 when none is
    // selected.
    return static_cast<int>(SendMessageW(listControl(k), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CharPanelView::selectRow(List k, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Selects and focuses the row; with single selection this replaces the old selection.
    SendMessageW(listControl(k), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(listControl(k), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

// Reads the client's last object or target id into the row; with no client, the empty result is
// passed on to StoreReadIdentifier.
void CharPanelView::readIdentifier(List k, size_t row) {
    auto& rt = *host_.runtime;
    const auto source = clientSource();
    std::optional<uint32_t> id;
    if (source)
        id = host_.reader->readValue(source->process, rt.options.clientVersion,
                                     k == kObjects ? AddressRow::LastObjectID : AddressRow::LastTargetID);
    StoreReadIdentifier(list(k), row, id, host_.settings->get(key::ShowHex));
}

// `client` is the mouse position in the list; a point outside every cell
// reads into the current row (when the current column is the identifier's)
// and empties its description.
void CharPanelView::doubleClick(List k, POINT client) {
    HWND w = listControl(k);
    LVHITTESTINFO hit{};
    hit.pt = client;
    // A hit counts only when LVM_SUBITEMHITTEST finds an item and the point lies on it.
    const bool onCell = SendMessageW(w, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) >= 0 &&
                        hit.iItem >= 0 && (hit.flags & LVHT_ONITEM);
    if (onCell) {
        selectRow(k, hit.iItem);
        currentColumn_[k] = hit.iSubItem;
        // Column 0 inserts the row's identifier into the editor, and column 2 opens an in-place
        // edit of the description; both end here.
        if (hit.iSubItem == 0) {
            const auto rows = list(k).rows();
            if (static_cast<size_t>(hit.iItem) < rows.size())
                host_.insertIntoEditor(rows[static_cast<size_t>(hit.iItem)].identifier);
            return;
        }
        if (hit.iSubItem == 2) {
            beginDescriptionEdit(k, hit.iItem);
            return;
        }
    }
    const int row = std::max(selectedRow(k), 0);
    // A hit on column 1, or a miss while column 1 was the last clicked, numbers the first record
    // and reads a fresh identifier into the selected row.
    if (currentColumn_[k] == 1) {
        NumberFirstRecord(list(k));
        readIdentifier(k, static_cast<size_t>(row));
    }
    // Only a point outside every cell clears the description.
    if (!onCell) ClearDescription(list(k), static_cast<size_t>(row));
    refill(k);
    selectRow(k, row);
}

void CharPanelView::addRecord(List k) {
    const auto row = AddRecord(list(k));
    // AddRecord returns no row when the list can take no more; a message box says so.
    if (!row) {
        SetForegroundWindow(host_.main);
        MessageBoxW(host_.main, text(ui::kTooManyRecords).c_str(), WideFromUtf8(kErrorCaption).c_str(),
                    MB_OK | MB_ICONERROR);
        return;
    }
    refill(k);
    selectRow(k, static_cast<int>(*row));
    // The new row is handled as a double-click outside every cell: it reads an identifier when
    // column 1 is current and clears the description.
    doubleClick(k, {-1, -1});  // the mouse is on the button: outside every cell
}

void CharPanelView::deleteRecord(List k) {
    const int row = selectedRow(k);
    if (row < 0) return;
    // DeleteRecord returns the row to select next.
    const size_t next = DeleteRecord(list(k), static_cast<size_t>(row));
    refill(k);
    selectRow(k, static_cast<int>(next));
}

// The tables' dialogs open in the Scripts folder.
FileDialogRequest CharPanelView::tableDialog(bool save, int title) const {
    // The dialog starts in the Scripts folder under the program folder, with "tbl" as the
    // extension.
    return {save, text(title), text(ui::kTableFilter),
            WideFromScript(host_.runtime->platform.files().programFolder()) + L"\\Scripts", L"", L"tbl"};
}

void CharPanelView::loadTable(List k) {
    const auto name = AskFileName(hwnd_, tableDialog(false, ui::kTitleLoadTable));
    if (!name) return;
    const auto why = LoadTable(host_.runtime->platform.files(), ScriptFromWide(*name), list(k),
                               host_.settings->get(key::ShowHex));
    // A returned reason means the load failed; the list is refilled in either case.
    if (why)
        MessageBoxW(hwnd_, (text(ui::kTableNotLoaded) + WideFromUtf8(*why)).c_str(),
                    WideFromUtf8(kErrorCaption).c_str(), MB_OK | MB_ICONERROR);
    refill(k);
}

void CharPanelView::saveTable(List k) {
    const auto name = AskFileName(hwnd_, tableDialog(true, ui::kTitleSaveTable));
    if (!name) return;
    if (!SaveTable(host_.runtime->platform.files(), ScriptFromWide(*name), list(k)))
        MessageBoxW(hwnd_, (text(ui::kTableNotSaved) + *name).c_str(), WideFromUtf8(kErrorCaption).c_str(),
                    MB_OK | MB_ICONERROR);
}

void CharPanelView::beginDescriptionEdit(List k, int row) {
    // Only one edit exists at a time, so an open one is committed first.
    endDescriptionEdit(true);
    HWND w = listControl(k);
    RECT cell{};
    cell.top = 2;  // the column
    cell.left = LVIR_BOUNDS;
    // LVM_GETSUBITEMRECT takes the column in top and the rectangle kind in left; if it fails, no
    // edit opens.
    if (!SendMessageW(w, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) return;
    // The edit is a child of the list view, so the cell rectangle is already in its coordinates.
    descriptionEdit_ = CreateWindowExW(0, L"EDIT", CellText(w, row, 2).c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                       cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, w,
                                       reinterpret_cast<HMENU>(IDC_CP_DESCRIPTION_EDIT), host_.instance, nullptr);
    if (!descriptionEdit_) return;
    SendMessageW(descriptionEdit_, WM_SETFONT, SendMessageW(w, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(descriptionEdit_, EM_SETSEL, 0, -1);
    // The subclass routes keys and focus loss through DescriptionEditProc, carrying the view
    // pointer as ref data.
    SetWindowSubclass(descriptionEdit_, DescriptionEditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    editList_ = k;
    editRow_ = row;
    SetFocus(descriptionEdit_);
}

// Commits or drops the open edit; commit can refuse the text, and then the edit stays open.
void CharPanelView::endDescriptionEdit(bool commit) {
    if (!descriptionEdit_) return;
    HWND edit = descriptionEdit_;
    if (commit) {
        const std::wstring typed = WindowText(edit);
        // A refused text returns before anything is cleared, so editList_ and editRow_ stay valid
        // for the next try.
        if (!SetDescription(list(editList_), static_cast<size_t>(editRow_), ScriptFromWide(typed))) {
            refuseComma();  // a pasted comma: the edit stays open
            return;
        }
    }
    // Cleared before DestroyWindow, so the WM_KILLFOCUS that destroying the window may send does
    // not commit a second time.
    descriptionEdit_ = nullptr;
    DestroyWindow(edit);
    refill(editList_);
}

void CharPanelView::refuseComma() {
    const std::wstring hint = text(ui::kHintNoComma);
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof tip;
    tip.pszTitle = L"";
    tip.pszText = hint.c_str();
    tip.ttiIcon = TTI_WARNING;
    // Beeps instead when the balloon can't be shown.
    if (!SendMessageW(descriptionEdit_, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip))) MessageBeep(MB_ICONWARNING);
}

LRESULT CALLBACK CharPanelView::DescriptionEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                                    DWORD_PTR self) {
    auto* view = reinterpret_cast<CharPanelView*>(self);
    switch (msg) {
        // All keys go to the edit, so Enter and Escape reach WM_KEYDOWN instead of acting as
        // dialog keys.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_CHAR:
            // Typed commas are dropped at once; pasted ones are caught by endDescriptionEdit.
            if (wp == L',') {
                view->refuseComma();
                return 0;
            }
            // The characters of Enter and Escape are swallowed; their key-down has already ended
            // the edit.
            if (wp == VK_RETURN || wp == VK_ESCAPE) return 0;
            break;
        case WM_KEYDOWN:
            if (wp == VK_RETURN) {
                view->endDescriptionEdit(true);
                return 0;
            }
            if (wp == VK_ESCAPE) {
                view->endDescriptionEdit(false);
                return 0;
            }
            break;
        case WM_KILLFOCUS:
            // Only the current edit commits; an edit already cleared by endDescriptionEdit is on
            // its way out.
            if (view->descriptionEdit_ == hwnd) {
                view->endDescriptionEdit(true);
                // A refused text keeps the edit; the focus goes back to it.
                if (view->descriptionEdit_ == hwnd) PostMessageW(hwnd, WM_SETFOCUS, 0, 0);
            }
            break;
        // The subclass is removed as the window goes.
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, DescriptionEditProc, 1); break;
        default: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

void CharPanelView::calibrate() {
    const int version = host_.runtime->options.clientVersion;
    // Reads the program's last client; any result other than the two below shows nothing.
    const Calibration result = host_.reader->calibrate(host_.controller->lastClientProcess(), version);
    if (result == Calibration::NotNeeded)
        MessageBoxW(hwnd_, text(ui::kCalibrationNotNeeded).c_str(), L"Tamrel Message", MB_OK);
    else if (result == Calibration::ReadFailed)
        MessageBoxW(hwnd_, text(ui::kCalibrationFailed).c_str(), WideFromUtf8(kErrorCaption).c_str(), MB_OK);
}

// ---- messages -------------------------------------------------------------------

void CharPanelView::panelCommand(int id, int code) {
    // Lays out first, since layout reads the checked button, then stores the arrangement and
    // refreshes.
    if (id >= IDC_CP_LAYOUT_FIRST && id < IDC_CP_LAYOUT_FIRST + 6) {
        layout();
        host_.settings->set(key::TypeCharParamsForm, kArrangementButtons[static_cast<size_t>(id - IDC_CP_LAYOUT_FIRST)]);
        tick();
        return;
    }
    if (id >= IDC_CP_SHOW_FIRST && id < IDC_CP_SHOW_FIRST + 8) {
        // The display boxes store their combined state at every click.
        host_.settings->set(key::ShowStat, ShowStatOf(checks()));
        return;
    }
    switch (id) {
        case IDC_CP_SKILLS_BUTTON:
            // The Skills button resizes the panel to show or hide the skills list.
            layout();
            tick();
            break;
        case IDC_CP_CALIBRATE: calibrate(); break;
        case IDC_CP_OBJECT_ADD: addRecord(kObjects); break;
        case IDC_CP_TARGET_ADD: addRecord(kTargets); break;
        case IDC_CP_OBJECT_DELETE: deleteRecord(kObjects); break;
        case IDC_CP_TARGET_DELETE: deleteRecord(kTargets); break;
        // Pop-up commands act on the list that was right-clicked, kept in popupList_.
        case ID_CP_LOAD_TABLE: loadTable(popupList_); break;
        case ID_CP_SAVE_TABLE: saveTable(popupList_); break;
        case ID_CP_CLEAR_LIST:
            ClearRecords(list(popupList_));
            refill(popupList_);
            break;
        default: (void)code; break;
    }
}

LRESULT CharPanelView::notify(const NMHDR& hdr) {
    // Notices from other controls are ignored; k is computed before the check but used only after
    // it.
    const List k = hdr.hwndFrom == objects_ ? kObjects : kTargets;
    if (hdr.hwndFrom != objects_ && hdr.hwndFrom != targets_) return 0;
    switch (hdr.code) {
        case NM_CLICK: {
            const auto& a = reinterpret_cast<const NMITEMACTIVATE&>(hdr);
            // Clicks record the column for later double-clicks outside the cells and for new
            // records.
            if (a.iItem >= 0) currentColumn_[k] = a.iSubItem;
            break;
        }
        case NM_DBLCLK: doubleClick(k, reinterpret_cast<const NMITEMACTIVATE&>(hdr).ptAction); break;
        case NM_RCLICK: {
            popupList_ = k;
            HMENU menu = CreatePopupMenu();
            if (!menu) break;
            AppendMenuW(menu, MF_STRING, ID_CP_LOAD_TABLE, text(ui::kMenuLoadTable).c_str());
            AppendMenuW(menu, MF_STRING, ID_CP_SAVE_TABLE, text(ui::kMenuSaveTable).c_str());
            AppendMenuW(menu, MF_STRING, ID_CP_CLEAR_LIST, text(ui::kMenuClearList).c_str());
            POINT p;
            GetCursorPos(&p);
            // Without TPM_RETURNCMD the chosen item reaches hwnd_ as WM_COMMAND, where
            // panelCommand uses popupList_.
            TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd_, nullptr);
            DestroyMenu(menu);
            break;
        }
        default: break;
    }
    return 0;
}

LRESULT CALLBACK CharPanelView::PartProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The parts only group controls: their notices go to the panel.
    if (msg == WM_COMMAND || msg == WM_NOTIFY) return SendMessageW(GetParent(hwnd), msg, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CharPanelView::handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // hwnd_ is set at WM_NCCREATE, so calls made during creation can already use it.
    if (msg == WM_NCCREATE) hwnd_ = hwnd;
    if (msg == WM_NCDESTROY) {
        // After WM_NCDESTROY the view holds no window, and open would create a new one.
        hwnd_ = nullptr;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    switch (msg) {
        // Commands from controls inside the parts arrive here through PartProc.
        case WM_COMMAND: panelCommand(LOWORD(wp), HIWORD(wp)); return 0;
        case WM_NOTIFY: return notify(*reinterpret_cast<const NMHDR*>(lp));
        case WM_TIMER:
            if (wp == kDisplayTimer) tick();
            return 0;
        // Closing only hides the panel; the window is kept.
        case WM_CLOSE: close(); return 0;
        case WM_DESTROY: KillTimer(hwnd_, kDisplayTimer); return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace tamrel::win32ui
