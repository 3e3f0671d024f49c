// The variable grid of the Script page: a list view that shows the rows of
// VariableGrid, and an edit box laid over a row's value while the user
// changes it (double click or F2; Enter or leaving the box commits, Escape
// cancels).
#include <windows.h>
#include <commctrl.h>

#include "engine/scan_thread.h"
#include "shell/win32/script_page.h"
#include "shell/win32/resource.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {

void ScriptPage::clearVariables() {
    endVariableEdit(false);
    if (auto shown = controller_->shownSlot()) bridge_.display().drop(shown->slot());
    grid_.clear();
    syncVariableList();
}

void ScriptPage::refillVariables(TScanThread& slot) {
    endVariableEdit(false);
    bridge_.display().drop(slot.slot());
    grid_.refill(slot.Vars, runtime_.options.showTimerVariable);
    syncVariableList();
}

// The list holds no texts of its own (an owner-data list): it asks for the
// rows it paints, so a grid of thousands of variables costs one message per
// update instead of one per row.
void ScriptPage::syncVariableList() {
    HWND list = item(IDC_VARIABLES);
    const auto count = static_cast<WPARAM>(grid_.rows().size());
    if (static_cast<WPARAM>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) != count)
        SendMessageW(list, LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    InvalidateRect(list, nullptr, FALSE);
    if (variableEdit_ && variableEditRow_ >= grid_.rows().size()) endVariableEdit(false);
}

INT_PTR ScriptPage::variableListNotice(const NMHDR& hdr) {
    HWND list = hdr.hwndFrom;
    if (hdr.code == LVN_GETDISPINFOW) {
        LVITEMW& cell = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(hdr)).item;
        const auto row = static_cast<size_t>(cell.iItem);
        if ((cell.mask & LVIF_TEXT) && cell.pszText && cell.cchTextMax > 0) {
            cell.pszText[0] = L'\0';
            if (row < grid_.rows().size()) {
                const auto& r = grid_.rows()[row];
                lstrcpynW(cell.pszText, WideFromUtf8(cell.iSubItem == 0 ? r.name : r.value).c_str(), cell.cchTextMax);
            }
        }
        return TRUE;
    }
    if (hdr.code == NM_DBLCLK) {
        const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(hdr);
        if (click.iItem >= 0) beginVariableEdit(static_cast<size_t>(click.iItem));
        return TRUE;
    }
    if (hdr.code == LVN_KEYDOWN && reinterpret_cast<const NMLVKEYDOWN&>(hdr).wVKey == VK_F2) {
        const auto row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
        if (row >= 0) beginVariableEdit(static_cast<size_t>(row));
        return TRUE;
    }
    return FALSE;
}

void ScriptPage::beginVariableEdit(size_t row) {
    endVariableEdit(false);
    // Only the value column of a data row is edited.
    if (!grid_.editable() || row >= grid_.rows().size()) return;
    HWND list = item(IDC_VARIABLES);
    RECT cell{};
    cell.top = 1;  // the sub-item
    cell.left = LVIR_BOUNDS;
    if (!SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell))) return;
    const std::wstring value = WideFromUtf8(grid_.rows()[row].value);
    HWND edit = CreateWindowExW(0, L"EDIT", value.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, list, nullptr,
                                instance_, nullptr);
    if (!edit) return;
    SendMessageW(edit, WM_SETFONT, SendMessageW(list, WM_GETFONT, 0, 0), FALSE);
    SetWindowSubclass(edit, VariableEditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    variableEdit_ = edit;
    variableEditRow_ = row;
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

void ScriptPage::endVariableEdit(bool commit) {
    HWND edit = variableEdit_;
    if (!edit) return;
    variableEdit_ = nullptr;  // first: destroying the box takes its focus away
    if (commit) {
        const std::wstring typed = WindowText(edit);
        if (auto slot = controller_->shownSlot()) grid_.commitEdit(*slot, variableEditRow_, Utf8FromWide(typed));
        syncVariableList();
    }
    const bool hadFocus = GetFocus() == edit;
    DestroyWindow(edit);
    if (hadFocus) SetFocus(item(IDC_VARIABLES));
}

LRESULT CALLBACK ScriptPage::VariableEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ScriptPage*>(data);
    switch (msg) {
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wp == VK_RETURN || wp == VK_ESCAPE) {
                if (self->variableEdit_ == hwnd) self->endVariableEdit(wp == VK_RETURN);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wp == L'\r' || wp == L'\x1B') return 0;  // no beep
            break;
        case WM_KILLFOCUS:
            if (self->variableEdit_ == hwnd) self->endVariableEdit(true);
            break;
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, VariableEditProc, 1); break;
        default: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace tamrel::win32ui
