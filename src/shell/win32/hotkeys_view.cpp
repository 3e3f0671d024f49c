/*
 * Builds and runs the Hotkeys page: a box holding the group frame, a scrolling pane of check boxes
 * and key-text buttons for the fixed hotkeys, and the per-script list, plus a popup "Edit HotKeys"
 * window with a key list, modifier boxes, Apply and Close. The box is reparented between the page
 * and the editor window, so the same controls serve both, and layoutPage, layoutBox and
 * layoutEditor size it for whichever holds it. Every gesture changes the HotkeyRegistry first;
 * storeRecords then writes the records to the settings and the slot controller, and showAll
 * redraws boxes, key texts and list from the registry. One procedure, pane, serves the box, the
 * pane, its inner window and the editor; the page and the Add page are subclassed to catch the
 * enable box and commands.
 */
#include "shell/win32/hotkeys_view.h"

#include <commctrl.h>

#include <algorithm>

#include "client/key_names.h"
#include "i18n/hotkey_texts.h"
#include "i18n/ui_strings.h"
#include "shell/settings_io.h"
#include "shell/win32/controls.h"
#include "shell/win32/hotkey_ids.h"
#include "shell/win32/resource.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"

namespace tamrel::win32ui {
namespace {

// Both classes use the pane procedure; the editor's class also carries the main window's small
// icon.
constexpr const wchar_t* kPaneClass = L"TamrelHotkeyPane";
constexpr const wchar_t* kEditorClass = L"TamrelHotkeyEditor";
constexpr int kMargin = 6, kGap = 4;

}  // namespace

// The registry works through system_, whose hotkeys are registered on the main window.
HotkeysView::HotkeysView(Host host) : host_(std::move(host)), system_(host_.main), registry_(system_) {}

// The editor is a popup owned by the main window rather than a child of the page, so it is
// destroyed here.
HotkeysView::~HotkeysView() {
    if (editor_) DestroyWindow(editor_);
}

std::wstring HotkeysView::text(int number) const { return WideFromUtf8(host_.messages->text(number)); }

void HotkeysView::create() {
    RegisterWindowClass(host_.instance, kPaneClass, WindowProcOf<&HotkeysView::pane>);
    RegisterWindowClass(host_.instance, kEditorClass, WindowProcOf<&HotkeysView::pane>,
                        reinterpret_cast<HICON>(SendMessageW(host_.main, WM_GETICON, ICON_SMALL, 0)));

    HWND page = host_.hotkeyPage;
    const HFONT font = FontOf(page);
    // Without WS_CLIPCHILDREN: the box paints the background its group box
    // leaves unpainted (inside the frame, between the pane and the list).
    box_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPaneClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, page, nullptr,
                           host_.instance, this);
    // The group box and the per-script list of the page move into the box,
    // so that the box can go to the "Edit HotKeys" window as a whole.
    group_ = GetDlgItem(page, IDC_HOTKEY_GROUP);
    list_ = GetDlgItem(page, IDC_HOTKEY_LIST);
    // From here on the page no longer contains these two controls; the box does.
    SetParent(group_, box_);
    SetParent(list_, box_);
    // The frame lies under the controls it surrounds and draws around them.
    SetWindowLongPtrW(list_, GWL_STYLE, GetWindowLongPtrW(list_, GWL_STYLE) | WS_CLIPSIBLINGS);
    SetWindowLongPtrW(group_, GWL_STYLE, GetWindowLongPtrW(group_, GWL_STYLE) | WS_CLIPSIBLINGS);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    pane_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPaneClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                            0, 0, 10, 10, box_, nullptr, host_.instance, this);
    inner_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPaneClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, pane_, nullptr,
                             host_.instance, this);
    // The group frame goes to the bottom of the box's z-order, so the pane and list draw over it.
    SetWindowPos(group_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Control IDs are the range base plus the entry, which command decodes back into the entry.
    for (int i = 0; i < kFixedHotkeyCount; ++i) {
        // BS_CHECKBOX, not auto: a click only reports, and showEntry sets the check from the
        // registry.
        boxes_[i] = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 0, 0, 10, 10,
                                    inner_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_HK_BOX_FIRST + i)),
                                    host_.instance, nullptr);
        keyTexts_[i] = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                                       10, 10, inner_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_HK_KEYTEXT_FIRST + i)),
                                       host_.instance, nullptr);
        SetFont(boxes_[i], font);
        SetFont(keyTexts_[i], font);
    }
    // Created on the page, outside the box, so it stays visible while the box is in the editor.
    editButton_ = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE,
                                  0, 0, 10, 10, page, reinterpret_cast<HMENU>(IDC_HK_EDIT_BUTTON), host_.instance,
                                  nullptr);
    SetFont(editButton_, font);

    // Created without WS_VISIBLE; showEditor shows and places it.
    editor_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, kEditorClass, L"",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, 300, 400, host_.main, nullptr,
                              host_.instance, this);
    auto add = [&](const wchar_t* cls, DWORD style, int id) {
        HWND h = CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 10, 10, editor_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), host_.instance, nullptr);
        SetFont(h, font);
        return h;
    };
    HWND keys = add(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, IDC_HK_KEY_LIST);
    // The key list follows the order of client::KeyNames, so a selection index is an index into
    // that table, which openEditing and apply rely on.
    for (const auto& k : client::KeyNames)
        SendMessageW(keys, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromScript(k.name).c_str()));
    add(L"BUTTON", BS_AUTOCHECKBOX, IDC_HK_SHIFT);
    add(L"BUTTON", BS_AUTOCHECKBOX, IDC_HK_ALT);
    add(L"BUTTON", BS_AUTOCHECKBOX, IDC_HK_CTRL);
    add(L"BUTTON", BS_PUSHBUTTON, IDC_HK_APPLY);
    add(L"BUTTON", BS_PUSHBUTTON, IDC_HK_CLOSE);

    // Subclass ids 1 and 2 keep the two subclasses apart; both pass this view to PageSubclass.
    SetWindowSubclass(page, PageSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(host_.addPage, PageSubclass, 2, reinterpret_cast<DWORD_PTR>(this));
    applyLanguage();
}

void HotkeysView::applyLanguage() {
    for (int i = 0; i < kFixedHotkeyCount; ++i)
        SetWindowTextW(boxes_[i], text(kFixedHotkeys[static_cast<size_t>(i)].caption).c_str());
    SetWindowTextW(group_, text(ui::kGroupHotkeyList).c_str());  // no longer on the page the window translates
    SetWindowTextW(editButton_, text(ui::kEditHotkeys).c_str());
    SetWindowTextW(editor_, text(ui::kEditHotkeys).c_str());
    SetDlgItemTextW(editor_, IDC_HK_SHIFT, text(ui::kShiftBox).c_str());
    SetDlgItemTextW(editor_, IDC_HK_ALT, text(ui::kAltBox).c_str());
    SetDlgItemTextW(editor_, IDC_HK_CTRL, text(ui::kCtrlBox).c_str());
    SetDlgItemTextW(editor_, IDC_HK_APPLY, text(ui::kApply).c_str());
    SetDlgItemTextW(editor_, IDC_HK_CLOSE, text(ui::kCloseEditor).c_str());
    SetDlgItemTextW(host_.addPage, IDC_ENABLE_HK, text(ui::kEnableHotkeysCaption).c_str());
    // Captions change widths, so both layouts run again before everything is redrawn.
    layoutPage();
    layoutEditor();
    showAll();
}

// ---- settings ------------------------------------------------------------------

void HotkeysView::loadSettings() {
    SettingsModel& settings = *host_.settings;
    const bool on = settings.get(key::EnableHK);
    // reading_ stops storeRecords from writing records back while they are only partly loaded.
    reading_ = true;
    if (on) registry_.switchOnForReading();
    for (int i = 0; i < kFixedHotkeyCount; ++i) {
        // With hotkeys off no fixed record is loaded, though slots are still named below.
        if (!on) break;
        const std::string record = settings.get(key::FixedHotkey[i]);
        // Each bad fixed record gets its own message box naming its key; failing slot records are
        // collected into one box after the loop.
        if (!registry_.loadRecord(i, record))
            MessageBoxW(host_.main, WideFromUtf8(HotkeyRecordMessage(key::FixedHotkey[i].key(), record, *host_.messages)).c_str(),
                        WideFromUtf8(kErrorCaption).c_str(), MB_OK | MB_ICONERROR);
    }
    bool scriptsFailed = false;
    for (const auto& row : host_.controller->hotkeyRows()) {
        registry_.nameSlot(row.slot);
        if (on && !registry_.loadRecord(HotkeyTable::SlotEntry(row.slot), row.record)) scriptsFailed = true;
    }
    if (scriptsFailed)
        MessageBoxW(host_.main, text(ui::kErrorLoadingScriptHotkeys).c_str(), WideFromUtf8(kErrorCaption).c_str(),
                    MB_OK | MB_ICONERROR);
    reading_ = false;
    SetChecked(GetDlgItem(host_.addPage, IDC_ENABLE_HK), on);
    // After reading the loaded records are written back in the registry's own form, when hotkeys
    // are on.
    storeRecords();
    showAll();
}

void HotkeysView::storeRecords() {
    if (!registry_.switchedOn() || reading_) return;  // written only while hotkeys are on
    for (int i = 0; i < kFixedHotkeyCount; ++i) host_.settings->set(key::FixedHotkey[i], registry_.record(i));
    for (const auto& row : host_.controller->hotkeyRows())
        host_.controller->setHotkeyRecord(row.slot, registry_.record(HotkeyTable::SlotEntry(row.slot)));
}

// ---- showing ---------------------------------------------------------------------

void HotkeysView::showEntry(int entry) {
    // Only fixed entries have controls on the pane; slot entries appear in the list.
    if (entry < kFixedHotkeyCount) {
        SetChecked(boxes_[entry], registry_.active(entry));
        EnableWindow(boxes_[entry], registry_.switchedOn());
        SetWindowTextW(keyTexts_[entry], WideFromScript(registry_.shownKeyText(entry)).c_str());
    }
}

void HotkeysView::showAll() {
    for (int i = 0; i < kFixedHotkeyCount; ++i) showEntry(i);
    refreshRows();
    if (host_.keyTextsChanged) host_.keyTextsChanged();
}

void HotkeysView::refreshRows() {
    if (!list_) return;
    const auto& rows = host_.controller->hotkeyRows();
    // Slot entries are named while their tab exists.
    std::vector<bool> hasRow(kProceduresSlot, false);
    for (const auto& row : rows)
        if (row.slot >= 0 && row.slot < kProceduresSlot) hasRow[static_cast<size_t>(row.slot)] = true;
    for (int slot = 0; slot < kProceduresSlot; ++slot) {
        const bool named = !registry_.table()[HotkeyTable::SlotEntry(slot)].name.empty();
        // The registry follows the tabs: a slot with a tab but no name gets named, and a named
        // slot whose tab is gone is cleared.
        if (hasRow[static_cast<size_t>(slot)] && !named) registry_.nameSlot(slot);
        if (!hasRow[static_cast<size_t>(slot)] && named) registry_.clearSlot(slot);
    }
    // The list is rebuilt from scratch each time, one row per hotkey row: the mark ("X" when
    // active), the slot number, the file name and the key text.
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const auto& row : rows) {
        const int entry = HotkeyTable::SlotEntry(row.slot);
        std::wstring mark = registry_.active(entry) ? L"X" : L" ";
        LVITEMW it{};
        it.mask = LVIF_TEXT;
        it.iItem = index;
        // The list view copies the text during the insert, so pointing at the local string is
        // enough.
        it.pszText = mark.data();
        SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
        SetCell(list_, index, 1, std::to_wstring(row.slot));
        SetCell(list_, index, 2, WideFromScript(row.fileName));
        SetCell(list_, index, 3, WideFromScript(registry_.shownKeyText(entry)));
        ++index;
    }
    // The list accepts clicks only while hotkeys are switched on.
    EnableWindow(list_, registry_.switchedOn());
    storeRecords();
}

// ---- layout ----------------------------------------------------------------------

void HotkeysView::layoutPage() {
    if (!box_) return;
    RECT r;
    GetClientRect(host_.hotkeyPage, &r);
    const SIZE t = MeasureText(editButton_, text(ui::kEditHotkeys));
    const int buttonH = t.cy + 8;
    MoveWindow(editButton_, kMargin, kMargin, t.cx + 16, buttonH, TRUE);
    // The box is placed only while it sits on the page; in the editor layoutEditor sizes it.
    if (GetParent(box_) == host_.hotkeyPage) {
        const int top = kMargin + buttonH + kGap;
        // The box starts below the Edit button and is at least 60 pixels high.
        MoveWindow(box_, 0, top, r.right, std::max<int>(r.bottom - top, 60), TRUE);
    }
}

// Widths of the pane's two columns: the check boxes as wide as their widest
// caption, the key texts as wide as the widest shown or a common key.
HotkeysView::Columns HotkeysView::columns() const {
    Columns c;
    for (int i = 0; i < kFixedHotkeyCount; ++i) {
        c.box = std::max(c.box, FittingWidth(boxes_[i]));
        c.key = std::max(c.key, FittingWidth(keyTexts_[i]));
    }
    // The key column is at least as wide as "Ctrl + Insert", even when the shown texts are
    // shorter.
    c.key = std::max(c.key, Fit(keyTexts_[0], L"Ctrl + Insert"));
    return c;
}

// The width the box needs to show each hotkey on one line.
int HotkeysView::oneLineBoxWidth() const {
    const Columns c = columns();
    // Mirrors layoutBox: margins on both sides, the pane's scroll bar and borders, then both
    // columns and the gap as in its one-line test.
    return 2 * (kMargin + 2) + GetSystemMetrics(SM_CXVSCROLL) + 2 + 2 + c.box + kGap + c.key + 4;
}

void HotkeysView::layoutBox() {
    RECT r;
    GetClientRect(box_, &r);
    MoveWindow(group_, kMargin / 2, 0, r.right - kMargin, r.bottom - 2, TRUE);
    const SIZE t = MeasureText(group_, L"Ag");
    // top leaves room for the group frame's caption line; the width never drops below 40.
    const int left = kMargin + 2, top = t.cy + 2, width = std::max<int>(r.right - 2 * left, 40);
    const int inside = std::max<int>(r.bottom - top - kMargin, 40);
    // The pane takes 11/20 of the inside height and the list the rest minus a gap; e.g. an inside
    // of 400 gives a 220 pane and a 176 list.
    const int paneH = inside * 11 / 20;
    MoveWindow(pane_, left, top, width, paneH, TRUE);
    MoveWindow(list_, left, top + paneH + kGap, width, inside - paneH - kGap, TRUE);

    // Each hotkey is one row: its check box, then its key text. Where the
    // two do not fit side by side, the key text goes on a line below.
    rowHeight_ = std::max(LineHeight(boxes_[0]), LineHeight(keyTexts_[0])) + 2;
    const Columns c = columns();
    const int innerW = width - GetSystemMetrics(SM_CXVSCROLL) - 2;
    // E.g. columns of 150 and 90 need 2 + 150 + 4 + 90 + 4 = 250; an inner width below that puts
    // each key text on a line of its own and doubles innerHeight_.
    const bool oneLine = 2 + c.box + kGap + c.key + 4 <= innerW;
    const int linesPerRow = oneLine ? 1 : 2;
    innerHeight_ = rowHeight_ * linesPerRow * kFixedHotkeyCount + 4;
    // The inner window is as tall as all rows and sits scroll_ pixels above the pane's top.
    MoveWindow(inner_, 0, -scroll_, innerW, innerHeight_, TRUE);
    // On two lines the key text is indented by the check mark's width, under its box's caption.
    const int indent = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    for (int i = 0; i < kFixedHotkeyCount; ++i) {
        const int y = 2 + i * rowHeight_ * linesPerRow;
        if (oneLine) {
            MoveWindow(boxes_[i], 2, y, c.box, rowHeight_ - 2, TRUE);
            MoveWindow(keyTexts_[i], 2 + c.box + kGap, y, innerW - c.box - kGap - 4, rowHeight_ - 2, TRUE);
        } else {
            MoveWindow(boxes_[i], 2, y, innerW - 4, rowHeight_ - 2, TRUE);
            MoveWindow(keyTexts_[i], 2 + indent, y + rowHeight_, innerW - indent - 4, rowHeight_ - 2, TRUE);
        }
    }
    // The page size is the pane height, so the thumb shows the visible share; scrollPane clamps
    // scroll_ again, since the range may have shrunk.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, innerHeight_, static_cast<UINT>(paneH), scroll_, 0};
    SetScrollInfo(pane_, SB_VERT, &si, TRUE);
    scrollPane(scroll_);
    // Fixed widths of the list's four columns: mark, slot, file name, key.
    const int widths[4] = {12, 18, 110, 85};
    for (int col = 0; col < 4; ++col) ListView_SetColumnWidth(list_, col, widths[col]);
}

void HotkeysView::scrollPane(int to) {
    RECT r;
    GetClientRect(pane_, &r);
    // scroll_ stays within 0 and the inner height minus the visible height; when everything fits
    // it is 0.
    scroll_ = std::clamp(to, 0, std::max<int>(innerHeight_ - r.bottom, 0));
    SetScrollPos(pane_, SB_VERT, scroll_, TRUE);
    SetWindowPos(inner_, nullptr, 0, -scroll_, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void HotkeysView::layoutEditor() {
    if (!editor_) return;
    HWND keys = GetDlgItem(editor_, IDC_HK_KEY_LIST);
    const SIZE t = MeasureText(keys, L"Applications");
    const int rowH = t.cy + 10;
    // The box keeps the size it has on its page; the panel goes below it.
    RECT page;
    GetClientRect(host_.hotkeyPage, &page);
    // The box is at least as wide as a one-line layout needs and at least 200 high, leaving one
    // panel row of the page height for the controls below.
    const int boxW = std::max<int>(page.right, oneLineBoxWidth()), boxH = std::max<int>(page.bottom - rowH, 200);
    if (GetParent(box_) == editor_) MoveWindow(box_, 0, 0, boxW, boxH, TRUE);
    int x = kMargin, y = boxH + kGap;
    const int keysW = t.cx + GetSystemMetrics(SM_CXVSCROLL) + 12;
    // A drop-down list's height includes its opened list, here eight rows.
    MoveWindow(keys, x, y, keysW, rowH * 8, TRUE);
    x += keysW + kGap;
    for (int id : {IDC_HK_SHIFT, IDC_HK_ALT, IDC_HK_CTRL}) {
        wchar_t caption[64] = L"";
        GetDlgItemTextW(editor_, id, caption, 64);
        // Each modifier box is as wide as its caption plus the check mark and some padding.
        const int w = MeasureText(GetDlgItem(editor_, id), caption).cx + GetSystemMetrics(SM_CXMENUCHECK) + 8;
        MoveWindow(GetDlgItem(editor_, id), x, y, w, rowH - 4, TRUE);
        x += w + kGap;
    }
    const int panelRight = x;
    y += rowH + kGap;
    x = kMargin;
    for (int id : {IDC_HK_APPLY, IDC_HK_CLOSE}) {
        wchar_t caption[64] = L"";
        GetDlgItemTextW(editor_, id, caption, 64);
        const int w = MeasureText(GetDlgItem(editor_, id), caption).cx + 24;
        MoveWindow(GetDlgItem(editor_, id), x, y, w, rowH, TRUE);
        x += w + kGap;
    }
    // Client area as wide as the box or the modifier row, whichever is wider, and tall enough for
    // the Apply row; AdjustWindowRectEx turns it into the outer size.
    RECT want{0, 0, std::max(boxW, panelRight + kMargin), y + rowH + kMargin};
    AdjustWindowRectEx(&want, static_cast<DWORD>(GetWindowLongPtrW(editor_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(editor_, GWL_EXSTYLE)));
    // The size only; showEditor decides the position.
    SetWindowPos(editor_, nullptr, 0, 0, want.right - want.left, want.bottom - want.top, SWP_NOMOVE | SWP_NOZORDER);
}

// ---- gestures ----------------------------------------------------------------------

void HotkeysView::switchOn(bool on) {
    registry_.switchOn(on);
    storeRecords();
    showAll();
}

void HotkeysView::boxClicked(int entry) {
    // The click flips the entry in the registry rather than in the box; showAll then sets the box
    // from it.
    const bool want = !registry_.active(entry);
    if (want) registry_.activate(entry);
    else registry_.deactivate(entry);
    storeRecords();
    showAll();
}

void HotkeysView::toggleRow(int row) {
    const auto& rows = host_.controller->hotkeyRows();
    // Rows out of range, including -1 from a list without selection, and any row while hotkeys are
    // off, do nothing.
    if (row < 0 || row >= static_cast<int>(rows.size()) || !registry_.switchedOn()) return;
    const int entry = HotkeyTable::SlotEntry(rows[static_cast<size_t>(row)].slot);
    if (registry_.active(entry)) registry_.deactivate(entry);
    else registry_.activate(entry);
    storeRecords();
    showAll();
}

void HotkeysView::openEditing(int entry, bool fromBox) {
    editing_ = entry;
    editingFromBox_ = fromBox;
    if (!IsWindowVisible(editor_)) showEditor(true);
    HWND keys = GetDlgItem(editor_, IDC_HK_KEY_LIST);
    const bool active = registry_.active(entry);
    const HotkeyEntry& e = registry_.table()[entry];
    int index = -1;
    // Without an active hotkey the key list shows no selection (-1) and the modifier boxes stay
    // clear; with several equal names the last one wins.
    for (size_t k = 0; active && k < client::KeyNames.size(); ++k)
        if (client::KeyNames[k].name == e.key) index = static_cast<int>(k);
    SendMessageW(keys, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    CheckDlgButton(editor_, IDC_HK_SHIFT, active && (e.shift & kModShift) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(editor_, IDC_HK_ALT, active && (e.shift & kModAlt) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(editor_, IDC_HK_CTRL, active && (e.shift & kModCtrl) ? BST_CHECKED : BST_UNCHECKED);
    const bool boxChecked = entry < kFixedHotkeyCount && Checked(boxes_[entry]);
    // Apply is enabled for an active entry, for edits opened from a key text or the list, and from
    // a box's context menu only when that box is checked.
    EnableWindow(GetDlgItem(editor_, IDC_HK_APPLY), active || !fromBox || boxChecked);
}

void HotkeysView::apply() {
    if (editing_ < 0) return;
    const int index = static_cast<int>(SendDlgItemMessageW(editor_, IDC_HK_KEY_LIST, CB_GETCURSEL, 0, 0));
    // Without a chosen key nothing changes.
    if (index < 0 || index >= static_cast<int>(client::KeyNames.size())) return;
    uint8_t shift = 0;
    if (IsDlgButtonChecked(editor_, IDC_HK_SHIFT) == BST_CHECKED) shift |= kModShift;
    if (IsDlgButtonChecked(editor_, IDC_HK_ALT) == BST_CHECKED) shift |= kModAlt;
    if (IsDlgButtonChecked(editor_, IDC_HK_CTRL) == BST_CHECKED) shift |= kModCtrl;
    registry_.change(editing_, shift, std::string(client::KeyNames[static_cast<size_t>(index)].name));
    storeRecords();
    showAll();
}

void HotkeysView::showEditor(bool on) {
    // Nothing happens when the box already is where on asks for, so repeated calls are harmless.
    if (on == (GetParent(box_) == editor_)) return;
    SetChecked(editButton_, on);
    if (on) {
        SetParent(box_, editor_);
        layoutEditor();
        // Centred on the main window, inside the screen.
        RECT main, mine;
        GetWindowRect(host_.main, &main);
        GetWindowRect(editor_, &mine);
        const int w = mine.right - mine.left, h = mine.bottom - mine.top;
        const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        // Centred on the main window and kept within the primary screen's size; a window larger
        // than the screen goes to 0.
        const int x = std::clamp<int>((main.left + main.right - w) / 2, 0, std::max(sw - w, 0));
        const int y = std::clamp<int>((main.top + main.bottom - h) / 2, 0, std::max(sh - h, 0));
        SetWindowPos(editor_, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    } else {
        ShowWindow(editor_, SW_HIDE);
        SetParent(box_, host_.hotkeyPage);
        // Closing the editor ends the current edit, so apply does nothing until openEditing runs
        // again.
        editing_ = -1;
        layoutPage();
    }
    // The moved box paints afresh in its new window.
    RedrawWindow(GetParent(box_), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool HotkeysView::command(int id, int code) {
    if (id >= IDC_HK_BOX_FIRST && id < IDC_HK_BOX_FIRST + kFixedHotkeyCount) {
        if (code == BN_CLICKED) boxClicked(id - IDC_HK_BOX_FIRST);
        return true;
    }
    if (id >= IDC_HK_KEYTEXT_FIRST && id < IDC_HK_KEYTEXT_FIRST + kFixedHotkeyCount) {
        if (code == BN_CLICKED) openEditing(id - IDC_HK_KEYTEXT_FIRST, false);
        return true;
    }
    switch (id) {
        case IDC_HK_EDIT_BUTTON:
            // The push-like button's state after the click says whether the editor opens or
            // closes.
            if (code == BN_CLICKED) showEditor(Checked(editButton_));
            return true;
        case IDC_HK_APPLY:
            if (code == BN_CLICKED) apply();
            return true;
        case IDC_HK_CLOSE:
            if (code == BN_CLICKED) showEditor(false);
            return true;
        default: return false;
    }
}

bool HotkeysView::notify(const NMHDR& hdr) {
    if (hdr.hwndFrom != list_) return false;
    if (hdr.code == NM_CLICK) {
        const auto& item = reinterpret_cast<const NMITEMACTIVATE&>(hdr);
        LVHITTESTINFO hit{};
        hit.pt = item.ptAction;
        // A click outside any item is taken but does nothing.
        if (SendMessageW(list_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 || hit.iItem < 0)
            return true;
        // The mark column toggles the row's hotkey; any other column opens it in the editor.
        if (hit.iSubItem == 0) {
            toggleRow(hit.iItem);
        } else {
            const auto& rows = host_.controller->hotkeyRows();
            if (hit.iItem < static_cast<int>(rows.size()))
                openEditing(HotkeyTable::SlotEntry(rows[static_cast<size_t>(hit.iItem)].slot), false);
        }
        return true;
    }
    if (hdr.code == LVN_KEYDOWN && reinterpret_cast<const NMLVKEYDOWN&>(hdr).wVKey == VK_SPACE) {
        // Space toggles the selected row; without a selection the -1 index is rejected by
        // toggleRow.
        toggleRow(static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
        return true;
    }
    return false;
}

void HotkeysView::fired(WPARAM id) {
    // Ids the registry does not know, or a missing fire callback, are ignored.
    if (const auto entry = registry_.entryOfId(static_cast<int>(id)); entry && host_.fire) host_.fire(*entry);
}

// ---- window procedures ---------------------------------------------------------------

LRESULT HotkeysView::pane(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            if (command(LOWORD(wp), HIWORD(wp))) return 0;
            break;
        case WM_NOTIFY:
            if (notify(*reinterpret_cast<NMHDR*>(lp))) return 0;
            break;
        // Right-clicking a fixed check box opens it for editing with fromBox set, which
        // openEditing uses for the Apply rule.
        case WM_CONTEXTMENU:
            for (int i = 0; i < kFixedHotkeyCount; ++i)
                if (reinterpret_cast<HWND>(wp) == boxes_[i]) {
                    openEditing(i, true);
                    return 0;
                }
            break;
        case WM_SIZE:
            // Only the box lays out on resize; the pane and inner window are sized by it.
            if (hwnd == box_) layoutBox();
            break;
        case WM_VSCROLL:
            if (hwnd == pane_) {
                int to = scroll_;
                switch (LOWORD(wp)) {
                    case SB_LINEUP: to -= rowHeight_; break;
                    case SB_LINEDOWN: to += rowHeight_; break;
                    case SB_PAGEUP: to -= rowHeight_ * 5; break;
                    case SB_PAGEDOWN: to += rowHeight_ * 5; break;
                    case SB_THUMBTRACK:
                    // The 16-bit thumb position from wParam becomes the new scroll offset.
                    case SB_THUMBPOSITION: to = HIWORD(wp); break;
                    default: break;
                }
                scrollPane(to);
                return 0;
            }
            break;
        case WM_MOUSEWHEEL:
            // One wheel notch scrolls two rows; the integer division drops deltas smaller than
            // WHEEL_DELTA.
            scrollPane(scroll_ - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * rowHeight_ * 2);
            return 0;
        case WM_CLOSE:
            // The editor's close button hides it and returns the box to the page rather than
            // destroying it.
            if (hwnd == editor_) {
                showEditor(false);
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // Static and button children paint on the button face colour rather than the default
            // background.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_PRINTCLIENT: {
            // Themed controls paint their parent's background through this.
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK HotkeysView::PageSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
    auto* view = reinterpret_cast<HotkeysView*>(self);
    if (msg == WM_COMMAND && LOWORD(wp) == IDC_ENABLE_HK && HIWORD(wp) == BN_CLICKED) {
        const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);  // the page stores the option
        // The pane follows the enable box as it stands after the page handled the click.
        view->switchOn(IsDlgButtonChecked(hwnd, IDC_ENABLE_HK) == BST_CHECKED);
        return r;
    }
    // Commands of the page's own controls, such as the Edit button, go to command first.
    if (msg == WM_COMMAND && view->command(LOWORD(wp), HIWORD(wp))) return 0;
    // Only the hotkey page's size drives layoutPage; the Add page is subclassed for its enable
    // box.
    if (msg == WM_SIZE && hwnd == view->host_.hotkeyPage) view->layoutPage();
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace tamrel::win32ui
