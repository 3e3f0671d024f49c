/*
 * Builds and runs the side tools on the General and Misc. pages and in their own tool windows.
 * create() registers the tool-window class and makes the tooltip control, the auto-move and macro
 * players (both given waitPumping as their way to wait) and the GM page watcher. It then makes
 * each tool's controls, and only after that subclasses both pages so their commands, timer, spin
 * notices and GM events reach this view. Page commands go through pageCommand to each tool's
 * handler in turn; messages of the panels, the macro bar and the editors go through toolWindow.
 * applyLanguage sets every text and ends with layout().
 */
#include "shell/win32/side_tools_view.h"

#include <commctrl.h>

#include <mmsystem.h>

#include <algorithm>

#include "i18n/sidetools_texts.h"
#include "shell/phrase_panels.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/tooltips.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {
namespace {

// The id under which both pages are subclassed; the destructor and the WM_NCDESTROY branch remove
// the subclass with the same id.
constexpr UINT_PTR kSubclassId = 0x51;

// Spacing in pixels between rows, also added below a group's caption before its first row.
constexpr int kGap = 3;

}  // namespace

// Rows start one caption line (the height of "Hj" in the group's font) plus kGap below the group's
// top, with a margin on each side. The group is then resized to end half a margin below the last
// row. Example: a group 80 tall at y 40, called with top 120, is moved to y 120 before its rows
// are placed.
int FillSideGroup(HWND page, int groupId, int top, const std::vector<std::vector<RowCell>>& rowsOfCells) {
    HWND group = GetDlgItem(page, groupId);
    RECT g;
    // A missing group leaves the layout where it was, because the caller's y comes back unchanged.
    if (!group || !GetWindowRect(group, &g)) return top;
    // A null source makes MapWindowPoints turn the two corners of the screen rectangle into the
    // page's client coordinates.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&g), 2);
    // Right below the group above it; each group is as tall as what it holds.
    if (top > 0) {
        // Only the group's position changes here; its height is set again below once the rows are
        // placed.
        const int height = g.bottom - g.top;
        g.top = top;
        g.bottom = top + height;
    }
    HWND first = rowsOfCells.front().front().control;
    // The margin follows the font of the first row's first control. A digit 7 pixels wide gives 7;
    // a digit narrower than 4 pixels still gives 4.
    const int margin = std::max<int>(4, MeasureText(first, L"0").cx);
    RowLayout rows(g.left + margin, g.top + MeasureText(group, L"Hj").cy + kGap, g.right - margin, kGap,
                   LineHeight(first));
    for (const auto& cells : rowsOfCells) rows.place(cells);
    // Integer division: a margin of 7 leaves 3 pixels below the last row.
    const int bottom = rows.bottom() + margin / 2;
    SetWindowPos(group, nullptr, g.left, g.top, g.right - g.left, bottom - g.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return bottom + 2;
}

// Plays the MSGWAV sound resource of the executable without waiting. SND_NODEFAULT keeps the
// system's default sound from playing in its place, so a failed PlaySoundW falls through to
// MessageBeep.
void PlayAlarmSound() {
    if (!PlaySoundW(L"MSGWAV", GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT))
        MessageBeep(MB_OK);
}

SideToolsView::SideToolsView(Host host) : host_(std::move(host)) {}

// Stops the GM watcher first, then removes the page subclasses, which hold a pointer to this view.
// A page handle that was never set is skipped.
SideToolsView::~SideToolsView() {
    if (gmWatcher_) gmWatcher_->stop();
    if (host_.miscPage) RemoveWindowSubclass(host_.miscPage, PageSubclass, kSubclassId);
    if (host_.generalPage) RemoveWindowSubclass(host_.generalPage, PageSubclass, kSubclassId);
}

// Texts come from the runtime's message table in UTF-8. text() widens them for the controls;
// textUtf8 returns them unchanged for callers that work in UTF-8.
std::wstring SideToolsView::text(int number) const { return WideFromUtf8(host_.runtime->messages.text(number)); }
std::string SideToolsView::textUtf8(int number) const { return host_.runtime->messages.text(number); }

// Creates a visible child at 0,0, 10 by 10 pixels, and layout() later gives it its real place.
// Edit boxes get a sunken client edge. The font is the main window's, else the Misc. page's, else
// the stock GUI font. If creation fails, null is returned and no font is set.
HWND SideToolsView::add(HWND parent, const wchar_t* cls, DWORD style, int id, const std::wstring& caption) {
    const bool edit = std::wstring_view(cls) == L"EDIT";
    HWND h = CreateWindowExW(edit ? WS_EX_CLIENTEDGE : 0, cls, caption.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                             10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), host_.instance,
                             nullptr);
    if (!h) return nullptr;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(host_.main, WM_GETFONT, 0, 0));
    if (!font) font = reinterpret_cast<HFONT>(SendMessageW(host_.miscPage, WM_GETFONT, 0, 0));
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return h;
}

// The hint is registered under the control's parent, which is the window the tooltip control uses
// to identify that tool.
void SideToolsView::setHint(HWND control, const std::wstring& hint) {
    SetHint(tooltip_, GetParent(control), control, hint);
}

void SideToolsView::create() {
    // Without the class the phrase panels have no windows of their own; the
    // pages still show them.
    RegisterWindowClass(host_.instance, TAMREL_SIDE_TOOL_CLASS, WindowProcOf<&SideToolsView::toolWindow>);
    // A single tooltip control, owned by the main window, holds every hint set through setHint.
    tooltip_ = CreateTooltips(host_.instance, host_.main);

    // Both players wait through waitPumping, so this thread's windows keep painting and answering
    // while the players wait.
    mover_ = std::make_unique<AutoMove>(host_.runtime->platform, [this](int ms) { waitPumping(ms); });
    macroPlayer_ = std::make_unique<MessageMacroPlayer>(host_.runtime->platform, [this](int ms) { waitPumping(ms); });
    gmWatcher_ = std::make_unique<GMPageWatcher>(host_.runtime->platform.newSleeper());
    createScreenshot();
    createAlarm();
    createAutoMove();
    createGMPage();
    createPanels();
    createMacroBar();
    // Subclassing comes after the controls exist. From here on, the pages' commands, the alarm
    // timer, the spin notices and the GM events reach this view.
    SetWindowSubclass(host_.miscPage, PageSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(host_.generalPage, PageSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // applyLanguage ends with layout(), so no separate layout call is needed after creation.
    applyLanguage();
}

// layout runs only after every tool has set its new texts, so the groups are placed around the
// captions they now show.
void SideToolsView::applyLanguage() {
    screenshotLanguage();
    alarmLanguage();
    autoMoveLanguage();
    gmPageLanguage();
    panelsLanguage();
    macroLanguage();
    layout();
}

// The screenshot group is on the General page and is laid out on its own. On the Misc. page each
// group starts at the y returned by the group above it, beginning with 0 for the alarm, the top
// group.
void SideToolsView::layout() {
    layoutScreenshot();
    int y = layoutAlarm(0);
    y = layoutAutoMove(y);
    y = layoutGMPage(y);
    layoutPanelButtons(y);
}

// Sleeps until input arrives or the rest of the time is up, then dispatches every waiting message
// of this thread, and repeats until ms has passed. The tick difference is unsigned, so it stays
// right when GetTickCount wraps. Example: with ms 500 and 120 already passed, the next wait is for
// at most 380 ms.
void SideToolsView::waitPumping(int ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD passed = GetTickCount() - start;
        if (passed >= static_cast<DWORD>(ms)) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms) - passed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A WM_QUIT taken off the queue here is posted again so the main message loop still
            // sees it and ends; the wait stops at once.
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// Runs before the page's own window procedure. Handled messages return here; all others go on
// through DefSubclassProc.
LRESULT CALLBACK SideToolsView::PageSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
    auto* view = reinterpret_cast<SideToolsView*>(self);
    switch (msg) {
        case WM_COMMAND:
            if (view->pageCommand(hwnd, LOWORD(wp), HIWORD(wp))) return 0;
            break;
        case WM_TIMER:
            // Only the Misc. page's timer 0x7D00 drives the alarm; any other timer goes on to the
            // page.
            if (wp == 0x7D00 && hwnd == view->host_.miscPage) {
                view->alarmTick();
                return 0;
            }
            break;
        // GM page events arrive as this private message, and wp and lp are passed to gmPageEvent
        // as they came.
        case WM_APP + 0x61:
            view->gmPageEvent(wp, lp);
            return 0;
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
            if (hdr->code == UDN_DELTAPOS) {
                // The hour and minute wrap around at their ends.
                const auto* change = reinterpret_cast<const NMUPDOWN*>(lp);
                const int id = static_cast<int>(hdr->idFrom);
                if (id == IDC_ALARM_HOUR_SPIN || id == IDC_ALARM_MINUTE_SPIN) {
                    // Example: hour 23 with delta +1 gives 24, which is above the top, so it
                    // becomes 0; minute 0 with delta -1 becomes 59. GetDlgItemInt returns 0 for
                    // text that is not a number, so such text counts as 0.
                    const int top = id == IDC_ALARM_HOUR_SPIN ? 23 : 59;
                    const int field = id == IDC_ALARM_HOUR_SPIN ? IDC_ALARM_HOUR : IDC_ALARM_MINUTE;
                    BOOL ok = FALSE;
                    int value = static_cast<int>(GetDlgItemInt(hwnd, field, &ok, FALSE)) + change->iDelta;
                    if (value > top) value = 0;
                    if (value < 0) value = top;
                    SetDlgItemInt(hwnd, field, static_cast<UINT>(value), FALSE);
                    // A nonzero result to UDN_DELTAPOS keeps the spin control from moving its own
                    // position, so only the value set here stands.
                    return TRUE;  // the field was set here
                }
            }
            break;
        }
        // When a page is destroyed before this view, the page removes its own subclass, and the
        // destructor's later RemoveWindowSubclass finds nothing to remove.
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, PageSubclass, kSubclassId); break;
        default: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// The General page only holds the screenshot group. On the Misc. page the tools' handlers are
// asked in turn, and the first that takes the id ends the search. A click no handler takes may be
// a panel button; anything else returns false and goes to the page.
bool SideToolsView::pageCommand(HWND page, int id, int code) {
    if (page == host_.generalPage) return screenshotCommand(id, code);
    if (alarmCommand(id, code) || autoMoveCommand(id, code) || gmPageCommand(id, code)) return true;
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_PANEL_SHIP: togglePanel(kShip); return true;
            case IDC_PANEL_ANIMAL: togglePanel(kAnimal); return true;
            case IDC_PANEL_HOUSE: togglePanel(kHouse); return true;
            case IDC_PANEL_MACROS: toggleMacroBar(); return true;
            default: break;
        }
    }
    return false;
}

// One window procedure serves the panels, the macro bar and the editors of the tool class. The
// panel index is found by matching hwnd against panels_, and is -1 for any other window.
LRESULT SideToolsView::toolWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    int panel = -1;
    for (int p = 0; p < kPanels; ++p)
        if (panels_[static_cast<size_t>(p)] == hwnd) panel = p;
    switch (msg) {
        case WM_COMMAND:
            if (panel >= 0 && panelCommand(panel, LOWORD(wp), HIWORD(wp))) return 0;
            // Button n of the bar plays macro n. A click whose id falls outside
            // 0..kMessageMacros-1 plays nothing but is still answered.
            if (hwnd == macroBar_ && HIWORD(wp) == BN_CLICKED) {
                const int index = LOWORD(wp) - IDC_MACRO_BUTTON_FIRST;
                if (index >= 0 && index < kMessageMacros) playMacro(index);
                return 0;
            }
            if (hwnd == houseEditor_ || hwnd == macroEditor_) {
                const int id = LOWORD(wp);
                // OK (IDC_EDIT_OK or IDOK) stores the edited text and then closes the editor;
                // Cancel (IDC_EDIT_CANCEL or IDCANCEL) only closes it.
                if (id == IDC_EDIT_OK || id == IDOK) {
                    if (hwnd == houseEditor_ && houseEditing_ >= 0) {
                        // The house phrase is converted to the script code page and stored under
                        // the settings key of the button being edited.
                        host_.settings->set(key::HousePhrase[static_cast<size_t>(houseEditing_)],
                                            ScriptFromWide(WindowText(GetDlgItem(hwnd, IDC_EDIT_TEXT))));
                    }
                    if (hwnd == macroEditor_ && macroEditing_ >= 0) storeMacroEditor();
                    // Destroying the editor brings WM_DESTROY below, which clears the editor's
                    // handle and index.
                    DestroyWindow(hwnd);
                } else if (id == IDC_EDIT_CANCEL || id == IDCANCEL) {
                    DestroyWindow(hwnd);
                }
                return 0;
            }
            break;
        case WM_CONTEXTMENU: {
            // A right click on a house or macro button edits it.
            const HWND over = reinterpret_cast<HWND>(wp);
            const int id = GetDlgCtrlID(over);
            // Only ids of the house panel's buttons count, from IDC_HOUSE_BUTTON_FIRST up to
            // IDC_HOUSE_BUTTON_FIRST + kHousePhrases - 1.
            if (panel == kHouse && id >= IDC_HOUSE_BUTTON_FIRST && id < IDC_HOUSE_BUTTON_FIRST + int(kHousePhrases)) {
                editHousePhrase(id - IDC_HOUSE_BUTTON_FIRST);
                return 0;
            }
            if (hwnd == macroBar_ && id >= IDC_MACRO_BUTTON_FIRST && id < IDC_MACRO_BUTTON_FIRST + kMessageMacros) {
                editMacro(id - IDC_MACRO_BUTTON_FIRST);
                return 0;
            }
            break;
        }
        case WM_MOVE:
            if (panel >= 0) rememberPanelPlace(panel);
            break;
        case WM_CLOSE:
            // Closing a panel or the macro bar only hides it, so the window is kept for the next
            // toggle; the editors fall through and are destroyed as usual.
            if (panel >= 0 || hwnd == macroBar_) {
                ShowWindow(hwnd, SW_HIDE);
                return 0;
            }
            break;
        case WM_DESTROY:
            // Clearing the handle and index here lets a new editor be opened later, and keeps a
            // later OK from writing through an index that no open editor holds.
            if (hwnd == houseEditor_) {
                houseEditor_ = nullptr;
                houseEditing_ = -1;
            }
            if (hwnd == macroEditor_) {
                macroEditor_ = nullptr;
                macroEditing_ = -1;
            }
            break;
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace tamrel::win32ui
