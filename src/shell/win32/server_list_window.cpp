/*
 * Keeps a tool window, owned by the main window, in which the user edits the login server rows of
 * a ServerList: a folder field, Reload, Save, Add and Close buttons, and a four-column report grid
 * of mark, address, port and description. Every change to the rows goes through list_, and fill()
 * then rebuilds the grid from list_.rows(), so the grid only mirrors the list. A cell is edited in
 * a temporary box laid over it. The box's text reaches the list only through endEdit(true), so
 * reload, save, add, drag and a new edit first end any open edit. Close and the window's close
 * button only hide the window; the destructor destroys it.
 */
#include "shell/win32/server_list_window.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "i18n/launcher_texts.h"
#include "shell/win32/launcher_ids.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/tooltips.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {
namespace {

// Least widths of the grid columns. Columns 1 to 3 widen to their title in applyLanguage; column
// 0, the mark, has no title and keeps this width.
constexpr int kColumnWidths[4] = {12, 144, 30, 144};
constexpr int kGap = 3;
constexpr const wchar_t* kErrorCaption = L"Tamrel Error Message";

// The text of one grid cell. Column 0 shows "X" for the active row and is otherwise empty; any
// column from 3 up shows the description.
std::string CellOf(const LoginServerRow& row, int column) {
    switch (column) {
        case 0: return row.active ? "X" : "";
        case 1: return row.address;
        case 2: return row.port;
        default: return row.description;
    }
}

}  // namespace

// The list reads its files through the platform and asks the runtime for its message texts, so the
// runtime must outlive this window.
ServerListWindow::ServerListWindow(HINSTANCE instance, HWND main, Runtime& runtime)
    : instance_(instance), main_(main), runtime_(runtime),
      list_(runtime.platform.files(), [&runtime](int n) { return runtime.messages.text(n); }) {}

ServerListWindow::~ServerListWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

std::wstring ServerListWindow::text(int number) const { return WideFromUtf8(runtime_.messages.text(number)); }

// handle() takes hwnd_ at WM_NCCREATE and passes everything to DefWindowProcW until grid_ exists.
// The children are made at 10 by 10 and sized only by the layout() that applyLanguage() ends with.
// False when the class, the window or the grid could not be made.
bool ServerListWindow::create(const std::wstring& folder) {
    if (!RegisterWindowClass(instance_, kServerListClass, WindowProcOf<&ServerListWindow::handle>)) return false;
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kServerListClass, L"", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU |
                            WS_THICKFRAME, CW_USEDEFAULT, CW_USEDEFAULT, 400, 320, main_, nullptr, instance_, this);
    if (!hwnd_) return false;
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    auto add = [&](const wchar_t* cls, DWORD style, DWORD exStyle, int id) {
        HWND h = CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        if (h) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        return h;
    };
    add(L"STATIC", SS_LEFT, 0, IDC_SERVER_PATH_LABEL);
    add(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, IDC_SERVER_PATH);
    for (int id : {IDC_SERVER_RELOAD, IDC_SERVER_SAVE, IDC_SERVER_ADD, IDC_SERVER_CLOSE})
        add(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, id);
    grid_ = add(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_BORDER, 0,
                IDC_SERVER_GRID);
    if (!grid_) return false;
    ListView_SetExtendedListViewStyle(grid_, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // The columns start without titles; applyLanguage() sets the titles and the widths that depend
    // on them.
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_WIDTH | LVCF_TEXT;
        col.cx = kColumnWidths[c];
        col.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(grid_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    tooltip_ = CreateTooltips(instance_, hwnd_);
    SetWindowTextW(item(IDC_SERVER_PATH), folder.c_str());
    applyLanguage();
    return true;
}

void ServerListWindow::applyLanguage() {
    using namespace launcher_text;
    if (!hwnd_) return;
    SetWindowTextW(hwnd_, text(kSelectServer).c_str());
    SetWindowTextW(item(IDC_SERVER_PATH_LABEL), text(kUOPath).c_str());
    SetWindowTextW(item(IDC_SERVER_RELOAD), text(kReload).c_str());
    SetWindowTextW(item(IDC_SERVER_SAVE), text(kSave).c_str());
    SetWindowTextW(item(IDC_SERVER_ADD), text(kAddLine).c_str());
    SetWindowTextW(item(IDC_SERVER_CLOSE), text(kClose).c_str());
    // Entry 0 only fills the slot of the untitled mark column; the loop starts at 1.
    const int titles[4] = {0, kAddress, kPort, kDescription};
    for (int c = 1; c < 4; ++c) {
        std::wstring title = text(titles[c]);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = title.data();
        col.cx = std::max(kColumnWidths[c], ColumnTitleWidth(grid_, title));
        SendMessageW(grid_, LVM_SETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    SetHint(tooltip_, hwnd_, grid_, text(kGridHint));
    layout();
}

// Two rows, the folder field and the buttons, run down from the top margin. The grid takes the
// rest of the client area, kept from going below zero when the window is very small.
void ServerListWindow::layout() {
    RECT r;
    if (!hwnd_ || !GetClientRect(hwnd_, &r)) return;
    const int margin = 6;
    RowLayout rows(margin, margin, r.right - margin, kGap);
    rows.place({{item(IDC_SERVER_PATH_LABEL)}, {item(IDC_SERVER_PATH), Fit(item(IDC_SERVER_PATH), L"C:\\UO"), 1}});
    rows.place({{item(IDC_SERVER_RELOAD)}, {item(IDC_SERVER_SAVE)}, {item(IDC_SERVER_ADD)}, {item(IDC_SERVER_CLOSE)}});
    const int top = rows.bottom() + kGap;
    MoveWindow(grid_, margin, top, std::max<int>(r.right - 2 * margin, 0), std::max<int>(r.bottom - top - margin, 0),
               TRUE);
}

// Centres the window on the main window, then keeps it inside the work area of the nearest
// monitor. The upper bound is raised to the lower one so the range stays valid when the window is
// larger than the area: with a work area from 0 to 800 and a width of 1000 the bound is max(0,
// -200) = 0, so x becomes 0.
void ServerListWindow::show() {
    RECT owner{}, self{};
    GetWindowRect(main_, &owner);
    GetWindowRect(hwnd_, &self);
    const int width = self.right - self.left, height = self.bottom - self.top;
    int x = owner.left + (owner.right - owner.left - width) / 2;
    int y = owner.top + (owner.bottom - owner.top - height) / 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& area = monitor.rcWork;
        x = std::clamp<int>(x, area.left, std::max<int>(area.left, area.right - width));
        y = std::clamp<int>(y, area.top, std::max<int>(area.top, area.bottom - height));
    }
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
}

std::string ServerListWindow::folder() const { return ScriptFromWide(WindowText(item(IDC_SERVER_PATH))); }

// A box appears only for a failed outcome; success is silent.
void ServerListWindow::report(const ServerList::Outcome& outcome) {
    if (!outcome.ok) MessageBoxW(hwnd_, WideFromUtf8(outcome.message).c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
}

// A pending edit is dropped, not written, because the rows are read again from the folder.
void ServerListWindow::reload() {
    endEdit(false);
    report(list_.reload(folder()));
    fill();
}

// A pending edit is written into the list first so that it is saved too.
void ServerListWindow::save() {
    endEdit(true);
    report(list_.save(folder()));
}

// Redraw stays off while every row is deleted and inserted again. Cell 0 inserts the item and the
// other cells set its subitems.
void ServerListWindow::fill() {
    SendMessageW(grid_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(grid_);
    const auto& rows = list_.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            std::wstring cell = WideFromScript(CellOf(rows[i], c));
            LVITEMW it{};
            it.mask = LVIF_TEXT;
            it.iItem = static_cast<int>(i);
            it.iSubItem = c;
            it.pszText = cell.data();
            SendMessageW(grid_, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
        }
    }
    SendMessageW(grid_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(grid_, nullptr, TRUE);
}

// The hit test gives the row under a point in the grid's client coordinates, or -1 when no row is
// there.
int ServerListWindow::rowAt(POINT client) const {
    LVHITTESTINFO hit{};
    hit.pt = client;
    return static_cast<int>(SendMessageW(grid_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit))) >= 0
               ? hit.iItem
               : -1;
}

// A click on the mark column toggles that row's mark. A double click on any other column opens an
// edit of that cell. A drag commits any open edit and captures the mouse to this window, so
// WM_LBUTTONUP in handle() ends the move.
LRESULT ServerListWindow::gridNotice(const NMHDR& hdr) {
    switch (hdr.code) {
        case NM_CLICK: {
            const auto& act = reinterpret_cast<const NMITEMACTIVATE&>(hdr);
            if (act.iItem >= 0 && act.iSubItem == 0) {
                list_.toggleMark(static_cast<size_t>(act.iItem));
                fill();
            }
            return 0;
        }
        case NM_DBLCLK: {
            const auto& act = reinterpret_cast<const NMITEMACTIVATE&>(hdr);
            if (act.iItem >= 0 && act.iSubItem > 0) beginEdit(act.iItem, act.iSubItem);
            return 0;
        }
        case LVN_BEGINDRAG: {
            endEdit(true);
            dragRow_ = reinterpret_cast<const NMLISTVIEW&>(hdr).iItem;
            SetCapture(hwnd_);
            SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
            return 0;
        }
        default: return 0;
    }
}

// LVM_GETSUBITEMRECT takes the subitem in top and the kind of rectangle in left. For every column
// but the last, the right edge is recomputed from the column's width; the last keeps the
// rectangle's right edge. The box is at least 40 pixels wide, is a child of the grid and uses the
// grid's font. Its whole text starts selected.
void ServerListWindow::beginEdit(int row, int column) {
    endEdit(true);
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    if (!SendMessageW(grid_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) return;
    if (column < 3) cell.right = cell.left + ListView_GetColumnWidth(grid_, column);
    edit_ = CreateWindowExW(0, L"EDIT", WideFromScript(CellOf(list_.rows()[static_cast<size_t>(row)], column)).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell.left, cell.top,
                            std::max<int>(cell.right - cell.left, 40), cell.bottom - cell.top, grid_, nullptr,
                            instance_, nullptr);
    if (!edit_) return;
    SendMessageW(edit_, WM_SETFONT, SendMessageW(grid_, WM_GETFONT, 0, 0), TRUE);
    SetWindowSubclass(edit_, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    editRow_ = row;
    editColumn_ = column;
    SetFocus(edit_);
    SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void ServerListWindow::endEdit(bool commit) {
    if (!edit_) return;
    // edit_ is cleared before the box goes, so the focus loss caused by DestroyWindow neither
    // posts WM_APP nor finds an edit to end again.
    HWND edit = std::exchange(edit_, nullptr);
    if (commit) list_.setCell(static_cast<size_t>(editRow_), editColumn_, ScriptFromWide(WindowText(edit)));
    DestroyWindow(edit);
    editRow_ = editColumn_ = -1;
    fill();
}

// Enter commits the edit and Escape drops it. Losing focus only posts WM_APP; the edit ends there,
// once this message is done. DLGC_WANTALLKEYS makes Enter and Escape reach the box as key presses.
LRESULT CALLBACK ServerListWindow::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
    auto* window = reinterpret_cast<ServerListWindow*>(self);
    if (msg == WM_KEYDOWN && (wp == VK_RETURN || wp == VK_ESCAPE)) {
        window->endEdit(wp == VK_RETURN);
        return 0;
    }
    if (msg == WM_KILLFOCUS && window->edit_ == hwnd) {
        // Ended after this message: the box must not go while it handles it.
        PostMessageW(window->hwnd_, WM_APP, 0, 0);
    }
    if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// hwnd_ is known from WM_NCCREATE on, before CreateWindowExW returns.
LRESULT ServerListWindow::handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) hwnd_ = hwnd;
    if (msg == WM_NCDESTROY) hwnd_ = nullptr;
    if (!grid_) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wp)) {
                case IDC_SERVER_RELOAD: reload(); return 0;
                case IDC_SERVER_SAVE: save(); return 0;
                case IDC_SERVER_ADD:
                    endEdit(true);
                    list_.addLine();
                    fill();
                    return 0;
                case IDC_SERVER_CLOSE: ShowWindow(hwnd_, SW_HIDE); return 0;
                default: break;
            }
            break;
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
            if (hdr->hwndFrom == grid_) return gridNotice(*hdr);
            break;
        }
        // A posted focus loss commits only if focus has not come back to the box in the meantime.
        case WM_APP:
            if (edit_ && GetFocus() != edit_) endEdit(true);
            return 0;
        case WM_LBUTTONUP:
            if (dragRow_ >= 0) {
                // The start row is taken and cleared before ReleaseCapture, whose
                // WM_CAPTURECHANGED clears dragRow_ as well.
                const int from = std::exchange(dragRow_, -1);
                ReleaseCapture();
                // The mouse position is signed, so points left of or above the window stay
                // negative. It is then mapped from this window's client area to the grid's.
                POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                MapWindowPoints(hwnd_, grid_, &p, 1);
                const int to = rowAt(p);
                // A drop outside every row, or on the row it started from, leaves the list
                // unchanged.
                if (to >= 0 && to != from) {
                    list_.moveRow(static_cast<size_t>(from), static_cast<size_t>(to));
                    fill();
                }
                return 0;
            }
            break;
        // Any loss of capture, a finished drop included, ends the drag.
        case WM_CAPTURECHANGED: dragRow_ = -1; return 0;
        case WM_SIZE: layout(); return 0;
        case WM_CLOSE: ShowWindow(hwnd_, SW_HIDE); return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace tamrel::win32ui
