// The auto-move group of the "Misc." page and its hotkeys: three target
// points with their counts and swap boxes, "Move mouse" and the two delays.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "i18n/sidetools_texts.h"
#include "shell/win32/resource.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/side_tools_view.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {

// Creates one point button, count edit and swap box for each point, with ids counting up from the
// *_FIRST ids, and gives them the stored values.
void SideToolsView::createAutoMove() {
    HWND page = host_.miscPage;
    const SettingsModel& s = *host_.settings;
    // With MoveSaveCount off, the counts start at 0 instead of the stored values.
    const bool storeCount = s.get(key::MoveSaveCount);
    add(page, L"STATIC", SS_LEFT, IDC_MOVE_COUNT_LABEL);
    for (int n = 1; n <= kAutoMovePoints; ++n) {
        // n counts from 1 for the control ids; i is the same point as a zero-based index into the
        // settings arrays.
        const size_t i = static_cast<size_t>(n - 1);
        add(page, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_MOVE_POINT_FIRST + n - 1,
            WideFromScript(s.get(key::MovePoint[i])));
        add(page, L"EDIT", ES_NUMBER | WS_TABSTOP, IDC_MOVE_COUNT_FIRST + n - 1,
            std::to_wstring(storeCount ? std::clamp(s.get(key::MoveCount[i]), 0, 65535) : 0));
        add(page, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_MOVE_SWAP_FIRST + n - 1);
        CheckDlgButton(page, IDC_MOVE_SWAP_FIRST + n - 1, s.get(key::MoveStoD[i]) ? BST_CHECKED : 0);
    }
    // The Move mouse box is created after the point rows and checked from MoveMouse.
    add(page, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_MOVE_MOUSE);
    CheckDlgButton(page, IDC_MOVE_MOUSE, s.get(key::MoveMouse) ? BST_CHECKED : BST_UNCHECKED);
    add(page, L"STATIC", SS_LEFT, IDC_MOVE_PICK_LABEL);
    // The two drag delays are kept as text and shown as stored.
    add(page, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_MOVE_PICK_DELAY, WideFromScript(s.get(key::DragWaitAfterLift)));
    add(page, L"STATIC", SS_LEFT, IDC_MOVE_ENTER_LABEL);
    add(page, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_MOVE_ENTER_DELAY,
        WideFromScript(s.get(key::DragWaitAfterAmount)));
    add(page, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_MOVE_STORE_COUNT);
    CheckDlgButton(page, IDC_MOVE_STORE_COUNT, storeCount ? BST_CHECKED : BST_UNCHECKED);
}

void SideToolsView::autoMoveLanguage() {
    HWND page = host_.miscPage;
    SetDlgItemTextW(page, IDC_MOVE_COUNT_LABEL, text(ui::kMoveCount).c_str());
    for (int n = 0; n < kAutoMovePoints; ++n) {
        SetDlgItemTextW(page, IDC_MOVE_SWAP_FIRST + n, text(ui::kMoveSwap).c_str());
        setHint(misc(IDC_MOVE_SWAP_FIRST + n), text(ui::kMoveSwapHint));
        setHint(misc(IDC_MOVE_COUNT_FIRST + n), text(ui::kMoveCountHint));
    }
    SetDlgItemTextW(page, IDC_MOVE_MOUSE, text(ui::kMoveMouse).c_str());
    SetDlgItemTextW(page, IDC_MOVE_PICK_LABEL, text(ui::kMovePickDelay).c_str());
    SetDlgItemTextW(page, IDC_MOVE_ENTER_LABEL, text(ui::kMoveEnterDelay).c_str());
    SetDlgItemTextW(page, IDC_MOVE_STORE_COUNT, text(ui::kMoveStoreCount).c_str());
}

// Places the point rows, the delay row and the store-count box in the auto-move group, then moves
// the count title over the count column.
int SideToolsView::layoutAutoMove(int top) {
    std::vector<std::vector<RowCell>> rows;
    HWND point = misc(IDC_MOVE_POINT_FIRST), count = misc(IDC_MOVE_COUNT_FIRST);
    // Every point button has one width, measured from a caption made of two four-digit
    // coordinates.
    const int pointWidth = Fit(point, L"0000, 0000");
    // The count column is wide enough for six digits or for its title, whichever is wider.
    const int countWidth = std::max(Fit(count, L"000000"), FittingWidth(misc(IDC_MOVE_COUNT_LABEL)));
    for (int n = 0; n < kAutoMovePoints; ++n)
        rows.push_back({{misc(IDC_MOVE_POINT_FIRST + n), pointWidth},
                        {misc(IDC_MOVE_COUNT_FIRST + n), countWidth},
                        {misc(IDC_MOVE_SWAP_FIRST + n)}});
    // The count column's title stands above the first count.
    rows.insert(rows.begin(), {{misc(IDC_MOVE_COUNT_LABEL), countWidth}});
    // After the point rows comes one row with Move mouse and both delays, then the store-count box
    // alone.
    rows.push_back({{misc(IDC_MOVE_MOUSE)},
                    {misc(IDC_MOVE_PICK_LABEL)},
                    {misc(IDC_MOVE_PICK_DELAY), Fit(misc(IDC_MOVE_PICK_DELAY), L"00000")},
                    {misc(IDC_MOVE_ENTER_LABEL)},
                    {misc(IDC_MOVE_ENTER_DELAY), Fit(misc(IDC_MOVE_ENTER_DELAY), L"00000")}});
    rows.push_back({{misc(IDC_MOVE_STORE_COUNT)}});
    // FillSideGroup places the title as the only cell of its row, so it still has to be shifted
    // over the counts.
    const int bottom = FillSideGroup(host_.miscPage, IDC_AUTOMOVE_GROUP, top, rows);
    // The title moves over the count column.
    RECT p, c;
    HWND title = misc(IDC_MOVE_COUNT_LABEL);
    GetWindowRect(point, &p);
    GetWindowRect(title, &c);
    // Window rectangles are in screen coordinates; MapWindowPoints with two points turns the
    // rectangle into the page's client coordinates.
    MapWindowPoints(nullptr, host_.miscPage, reinterpret_cast<POINT*>(&p), 2);
    MapWindowPoints(nullptr, host_.miscPage, reinterpret_cast<POINT*>(&c), 2);
    RECT countRect;
    GetWindowRect(count, &countRect);
    MapWindowPoints(nullptr, host_.miscPage, reinterpret_cast<POINT*>(&countRect), 2);
    // Only x changes: the title keeps its own top and size and takes the left edge of the first
    // count edit.
    SetWindowPos(title, nullptr, countRect.left, c.top, c.right - c.left, c.bottom - c.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return bottom;
}

// Handles the notices of all auto-move controls and writes their values to the settings; returns
// false for ids that are not these controls.
bool SideToolsView::autoMoveCommand(int id, int code) {
    HWND page = host_.miscPage;
    SettingsModel& s = *host_.settings;
    if (id >= IDC_MOVE_COUNT_FIRST && id < IDC_MOVE_COUNT_FIRST + kAutoMovePoints) {
        // Other notices from a count edit are reported as not handled.
        if (code != EN_CHANGE) return false;
        BOOL ok = FALSE;
        const UINT v = GetDlgItemInt(page, id, &ok, FALSE);
        // Empty or non-numeric text, or a count over 65535, leaves the stored count unchanged.
        if (ok && v <= 65535)
            s.set(key::MoveCount[static_cast<size_t>(id - IDC_MOVE_COUNT_FIRST)], static_cast<int32_t>(v));
        return true;
    }
    // A swap box stores its state on any notice, without checking the code.
    if (id >= IDC_MOVE_SWAP_FIRST && id < IDC_MOVE_SWAP_FIRST + kAutoMovePoints) {
        s.set(key::MoveStoD[static_cast<size_t>(id - IDC_MOVE_SWAP_FIRST)], IsDlgButtonChecked(page, id) == BST_CHECKED);
        return true;
    }
    switch (id) {
        // Both check boxes store their state on any notice code.
        case IDC_MOVE_MOUSE:
            s.set(key::MoveMouse, IsDlgButtonChecked(page, id) == BST_CHECKED);
            return true;
        case IDC_MOVE_STORE_COUNT:
            s.set(key::MoveSaveCount, IsDlgButtonChecked(page, id) == BST_CHECKED);
            return true;
        case IDC_MOVE_PICK_DELAY:
        case IDC_MOVE_ENTER_DELAY:
            // Only EN_CHANGE stores the delay text, which is kept as typed.
            if (code == EN_CHANGE)
                s.set(id == IDC_MOVE_PICK_DELAY ? key::DragWaitAfterLift : key::DragWaitAfterAmount,
                      ScriptFromWide(WindowText(misc(id))));
            return code == EN_CHANGE;
        default: return false;
    }
}

// Runs the move for point 1 to kAutoMovePoints; any other number does nothing.
void SideToolsView::autoMove(int point) {
    if (point < 1 || point > kAutoMovePoints) return;
    AutoMoveSettings s = AutoMoveSettingsFrom(*host_.settings, point);
    // The count shown is the one used, stored or not.
    BOOL ok = FALSE;
    // The count comes from the edit, not the settings, so it applies even with MoveSaveCount off;
    // unreadable text gives 0 and larger values are capped at 65535.
    const UINT count = GetDlgItemInt(host_.miscPage, IDC_MOVE_COUNT_FIRST + point - 1, &ok, FALSE);
    s.count = ok ? static_cast<int>(std::min<UINT>(count, 65535)) : 0;
    mover_->run(s);
}

void SideToolsView::setAutoMovePoint(int point) {
    if (point < 1 || point > kAutoMovePoints) return;
    // Nothing changes when no point is under the cursor.
    const std::optional<platform::Point> p = mover_->pointUnderCursor();
    if (!p) return;
    const std::string caption = MovePointCaption(*p);
    // The caption is both stored and shown, so the button text and the setting stay the same.
    host_.settings->set(key::MovePoint[static_cast<size_t>(point - 1)], caption);
    SetDlgItemTextW(host_.miscPage, IDC_MOVE_POINT_FIRST + point - 1, WideFromUtf8(caption).c_str());
}

}  // namespace tamrel::win32ui
