// Every child control of every page of the main window and of the tool
// windows (the script window, "Edit HotKeys", the review of a script that
// reaches outside the game, the clicker's second-window box), in the three
// languages, at the starting size and at a large one: each caption, measured
// with the control's own font, fits inside the control, each control lies
// inside its page, and no two visible controls overlap. Offenders are
// printed by page, control and language.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "shell/win32/help_ids.h"
#include "shell/win32/char_panel_ids.h"
#include "shell/win32/hotkey_ids.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/window_bridge.h"
#include "tamrel_process.h"

namespace {

using namespace tamrel_window_test;

std::wstring ClassOf(HWND w) {
    wchar_t name[64] = L"";
    GetClassNameW(w, name, 64);
    return name;
}

// A text drawn with `flags` (wrapped at `width` with DT_WORDBREAK) in a
// control's font. The font handle belongs to Tamrel; where this process
// cannot use it, the pages' dialog font stands in.
RECT Measured(HWND control, const std::wstring& text, UINT flags, int width) {
    HDC dc = GetDC(nullptr);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW described{};
    HFONT made = nullptr;
    if (!font || GetObjectW(font, sizeof described, &described) == 0) {
        made = CreateFontW(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                           DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
        font = made;
    }
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | flags);
    SelectObject(dc, old);
    if (made) DeleteObject(made);
    ReleaseDC(nullptr, dc);
    return r;
}

SIZE TextSize(HWND control, const std::wstring& text) {
    const RECT r = Measured(control, text, DT_SINGLELINE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

int WrappedHeight(HWND control, const std::wstring& text, int width) {
    return Measured(control, text, DT_WORDBREAK, width).bottom;
}

// The room a control's frame leaves for its caption.
int CaptionRoom(HWND control) {
    RECT r;
    GetClientRect(control, &r);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const std::wstring kind = ClassOf(control);
    if (lstrcmpiW(kind.c_str(), L"Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) return r.right - 16;
        const bool box = !(style & BS_PUSHLIKE) && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                                                    type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
        if (box) return r.right - GetSystemMetrics(SM_CXMENUCHECK) - 3;
        return r.right - 4;
    }
    return r.right;
}

struct Walk {
    TamrelProcess& tamrel;
    std::string where;  // language, size, page
    std::ostringstream offenders;
    int count = 0;
    // Off for a message box: the system lays it out (its icon's place may
    // lie under the text), only its captions are ours.
    bool checkOverlaps = true;

    void offend(HWND control, const std::string& what) {
        ++count;
        offenders << where << ", control " << GetDlgCtrlID(control) << " \"" << Narrow(TextOf(control)) << "\" ("
                  << Narrow(ClassOf(control)) << "): " << what << "\n";
    }

    // The visible direct children of a page or window.
    static std::vector<HWND> Children(HWND parent) {
        std::vector<HWND> found;
        for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (IsWindowVisible(w)) found.push_back(w);
        return found;
    }

    static RECT RectIn(HWND parent, HWND control) {
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    void page(HWND parent) {
        RECT inside;
        GetClientRect(parent, &inside);
        const auto children = Children(parent);
        const bool scrolls = (GetWindowLongW(parent, GWL_STYLE) & WS_VSCROLL) != 0;
        for (HWND c : children) {
            const RECT r = RectIn(parent, c);
            if (!scrolls && (r.left < 0 || r.top < 0 || r.right > inside.right || r.bottom > inside.bottom))
                offend(c, "leaves its page (" + std::to_string(r.left) + "," + std::to_string(r.top) + " to " +
                              std::to_string(r.right) + "," + std::to_string(r.bottom) + " in " +
                              std::to_string(inside.right) + "x" + std::to_string(inside.bottom) + ")");
            if (r.right - r.left <= 0 || r.bottom - r.top <= 0) offend(c, "has no size");
            const std::wstring kind = ClassOf(c);
            const bool captioned = lstrcmpiW(kind.c_str(), L"Button") == 0 || lstrcmpiW(kind.c_str(), L"Static") == 0;
            const std::wstring text = TextOf(c);
            const LONG style = GetWindowLongW(c, GWL_STYLE);
            const bool wraps = lstrcmpiW(kind.c_str(), L"Static") == 0 && !(style & SS_CENTERIMAGE) &&
                               (style & SS_TYPEMASK) <= SS_RIGHT;
            if (captioned && wraps && !text.empty()) {
                RECT client;
                GetClientRect(c, &client);
                if (WrappedHeight(c, text, client.right) > client.bottom)
                    offend(c, "wrapped text is taller than the control");
            } else if (captioned && !text.empty()) {
                const SIZE size = TextSize(c, text);
                if (size.cx > CaptionRoom(c)) offend(c, "caption is cut (" + std::to_string(size.cx) + " px in " +
                                                            std::to_string(CaptionRoom(c)) + ")");
                RECT client;
                GetClientRect(c, &client);
                if (size.cy > client.bottom) offend(c, "caption is taller than the control");
            }
            if (lstrcmpiW(kind.c_str(), WC_TABCONTROLW) == 0) tabs(c);
            if (lstrcmpiW(kind.c_str(), WC_COMBOBOXW) == 0) list(c);
            if (lstrcmpiW(kind.c_str(), WC_LISTVIEWW) == 0) columns(c);
            // The program's own containers (the hotkey box and its panes).
            if (kind.rfind(L"Tamrel", 0) == 0) page(c);
        }
        for (size_t i = 0; checkOverlaps && i < children.size(); ++i)
            for (size_t j = i + 1; j < children.size(); ++j) {
                RECT a = RectIn(parent, children[i]), b = RectIn(parent, children[j]), both;
                if (!IntersectRect(&both, &a, &b)) continue;
                // A group box holds the controls inside it.
                RECT outer;
                const bool groupA = (GetWindowLongW(children[i], GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
                                    lstrcmpiW(ClassOf(children[i]).c_str(), L"Button") == 0;
                const bool groupB = (GetWindowLongW(children[j], GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
                                    lstrcmpiW(ClassOf(children[j]).c_str(), L"Button") == 0;
                if ((groupA && UnionRect(&outer, &a, &b) && EqualRect(&outer, &a)) ||
                    (groupB && UnionRect(&outer, &a, &b) && EqualRect(&outer, &b)))
                    continue;
                offend(children[i], "overlaps control " + std::to_string(GetDlgCtrlID(children[j])) + " \"" +
                                        Narrow(TextOf(children[j])) + "\"");
            }
    }

    // A combo box's opened list is wide enough for its widest item.
    void list(HWND combo) {
        const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        const int room = static_cast<int>(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0)) -
                         GetSystemMetrics(SM_CXVSCROLL) - 2 * GetSystemMetrics(SM_CXEDGE);
        for (int i = 0; i < count; ++i) {
            wchar_t item[256] = L"";
            tamrel.sendWithBuffer(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), item);
            if (TextSize(combo, item).cx > room) {
                offend(combo, "list item \"" + Narrow(item) + "\" is cut (" +
                                  std::to_string(TextSize(combo, item).cx) + " px in " + std::to_string(room) + ")");
                return;
            }
        }
    }

    // Every column of a list view is wide enough for its title (with the
    // header's padding of three edges on each side).
    void columns(HWND listView) {
        const HWND header = reinterpret_cast<HWND>(SendMessageW(listView, LVM_GETHEADER, 0, 0));
        const int count = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
        for (int c = 0; c < count; ++c) {
            const std::wstring title = tamrel.columnTitle(listView, c);
            const int width = static_cast<int>(SendMessageW(listView, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
            const int needed = TextSize(header, title).cx + 6 * GetSystemMetrics(SM_CXEDGE);
            if (!title.empty() && title != L"?" && needed > width)
                offend(listView, "column \"" + Narrow(title) + "\" is cut (" + std::to_string(needed) + " px in " +
                                     std::to_string(width) + ")");
        }
    }

    // Every tab of a tab control lies inside it, wide enough for its caption.
    void tabs(HWND control) {
        RECT inside;
        GetClientRect(control, &inside);
        const int count = static_cast<int>(SendMessageW(control, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            RECT item{};
            tamrel.sendWithBuffer(control, TCM_GETITEMRECT, static_cast<WPARAM>(i), item);
            const std::wstring caption = tamrel.tabCaption(control, i);
            if (item.left < 0 || item.right > inside.right)
                offend(control, "tab \"" + Narrow(caption) + "\" leaves the strip");
            if (TextSize(control, caption).cx + 4 > item.right - item.left)
                offend(control, "tab \"" + Narrow(caption) + "\" is cut");
        }
    }
};

// The page of the main window that holds a control.
HWND PageWith(HWND main, int control) {
    for (HWND w = GetWindow(main, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (ClassOf(w) == L"#32770" && GetDlgItem(w, control)) return w;
    return nullptr;
}

// The review window (its list has the id 101) and a message box (an OK
// button and no list) of the process.
HWND ReviewOf(DWORD pid) {
    return TopWindowOf(pid, [](HWND w) { return HasClass(w, L"#32770") && GetDlgItem(w, 101) != nullptr; });
}
HWND BoxOf(DWORD pid) {
    return TopWindowOf(pid, [](HWND w) {
        return HasClass(w, L"#32770") && GetDlgItem(w, IDOK) != nullptr && GetDlgItem(w, 101) == nullptr;
    });
}

// The phrase panels and the message tool bar, opened from their buttons on
// the "Misc." page, walked, and closed again.
void WalkSideToolWindows(Walk& walk, const char* language) {
    const HWND main = walk.tamrel.window();
    const int buttons[] = {IDC_PANEL_SHIP, IDC_PANEL_ANIMAL, IDC_PANEL_HOUSE, IDC_PANEL_MACROS};
    auto press = [&](int id) {
        for (HWND child : Walk::Children(main))
            if (HWND b = GetDlgItem(child, id)) SendMessageW(b, BM_CLICK, 0, 0);
    };
    SendMessageW(main, tamrel::win32ui::kShowPageMessage, 2, 0);
    for (int id : buttons) press(id);
    std::vector<HWND> windows;
    ASSERT_TRUE(WaitUntil([&] {
        windows.clear();
        EnumWindows(
            [](HWND w, LPARAM found) -> BOOL {
                if (IsWindowVisible(w) && ClassOf(w) == L"TamrelSideTool")
                    reinterpret_cast<std::vector<HWND>*>(found)->push_back(w);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&windows));
        return windows.size() == std::size(buttons);
    }));
    for (HWND w : windows) {
        walk.where = std::string(language) + ", tool window \"" + Narrow(TextOf(w)) + "\"";
        walk.page(w);
    }
    for (int id : buttons) press(id);
}

TEST_F(TamrelWindowTest, EveryCaptionFitsAndNoControlsOverlap) {
    // A long script and a variable: the editor and the grid are full.
    const std::string script = folder_ + "\\long.0.txt";
    {
        std::ofstream out(script, std::ios::binary);
        // Its first line asks for the review before the first Start.
        out << "terminate No Such Window Anywhere\r\n";
        for (int i = 0; i < 3000; ++i) out << "set #v" << i << " " << i << "\r\n";
    }
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    RECT start;
    ASSERT_TRUE(GetWindowRect(tamrel.window(), &start));
    const std::pair<int, const char*> languages[] = {{ID_LANG_ENG, "English"}, {ID_LANG_RUS, "Russian"},
                                                     {ID_LANG_POR, "Portuguese"}};
    const SIZE sizes[] = {{start.right - start.left, start.bottom - start.top}, {1100, 760}};
    const HWND main = tamrel.window();
    const HWND pageTabs = FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr);
    ASSERT_NE(pageTabs, nullptr);
    const DWORD pid = tamrel.processId();
    Walk walk{tamrel, "", {}, 0, true};
    for (const auto& [language, name] : languages) {
        SendMessageW(main, WM_COMMAND, language, 0);
        for (const SIZE& size : sizes) {
            for (int page = 0; page < 5; ++page) {
                SendMessageW(main, tamrel::win32ui::kShowPageMessage, static_cast<WPARAM>(page), 0);
                // Only the Script page can be resized; the others hold the minimum.
                if (page == 1) SetWindowPos(main, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
                e2e::Pump(30);
                walk.where = std::string(name) + ", " + std::to_string(size.cx) + "x" + std::to_string(size.cy) +
                             ", page " + std::to_string(page);
                walk.tabs(pageTabs);
                for (HWND child : Walk::Children(main))
                    if (child != pageTabs && ClassOf(child) == L"#32770") walk.page(child);
            }
        }
        // The script window, with the tabs, the editor and the file buttons.
        SendMessageW(main, tamrel::win32ui::kShowPageMessage, 1, 0);
        SendMessageW(main, WM_COMMAND, ID_EDIT_ZOOM, 0);
        HWND editorWindow = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            return (editorWindow = FindWindowW(L"TamrelScriptWindow", nullptr)) != nullptr && IsWindowVisible(editorWindow);
        }));
        walk.where = std::string(name) + ", script window";
        walk.page(editorWindow);
        SendMessageW(main, WM_COMMAND, ID_EDIT_ZOOM, 0);
        ASSERT_TRUE(WaitUntil([] { return FindWindowW(L"TamrelScriptWindow", nullptr) == nullptr; }));
        // The About and Help windows, opened from their menu items.
        for (const auto& [item, cls, what] : {std::tuple{ID_ABOUT, TAMREL_ABOUT_CLASS, ", About"},
                                              std::tuple{ID_SCRIPT_HELP, TAMREL_HELP_CLASS, ", Help"}}) {
            SendMessageW(main, WM_COMMAND, item, 0);
            HWND tool = FindWindowW(cls, nullptr);
            ASSERT_TRUE(tool != nullptr && IsWindowVisible(tool)) << what;
            walk.where = std::string(name) + what;
            walk.page(tool);
            SendMessageW(tool, WM_CLOSE, 0, 0);
        }
        // The character panel in each of its six arrangements, the skills shown.
        SendMessageW(main, WM_COMMAND, ID_CP_PANEL, 0);
        HWND panel = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            return (panel = FindWindowW(L"TamrelCharPanel", nullptr)) != nullptr && IsWindowVisible(panel);
        }));
        SendMessageW(GetDlgItem(panel, IDC_CP_LAYOUT_FIRST), BM_CLICK, 0, 0);
        for (HWND part : Walk::Children(panel))
            if (HWND skills = GetDlgItem(part, IDC_CP_SKILLS_BUTTON)) SendMessageW(skills, BM_CLICK, 0, 0);
        for (int arrangement = 0; arrangement < 6; ++arrangement) {
            SendMessageW(GetDlgItem(panel, IDC_CP_LAYOUT_FIRST + arrangement), BM_CLICK, 0, 0);
            e2e::Pump(30);
            walk.where = std::string(name) + ", char panel " + std::to_string(arrangement);
            walk.page(panel);
            for (HWND part : Walk::Children(panel))
                if (ClassOf(part) == L"TamrelPanelPart") walk.page(part);
        }
        SendMessageW(main, WM_COMMAND, ID_CP_PANEL, 0);
        // The "Select UO server" window of the Settings menu.
        SendMessageW(main, WM_COMMAND, ID_SELECT_UO_SERVER, 0);
        HWND servers = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            return (servers = FindWindowW(L"TamrelServerList", nullptr)) != nullptr && IsWindowVisible(servers);
        }));
        walk.where = std::string(name) + ", server list";
        walk.page(servers);
        SendMessageW(servers, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindowVisible(servers));

        // "Edit HotKeys", opened with its button on the hotkeys page.
        SendMessageW(main, tamrel::win32ui::kShowPageMessage, 3, 0);
        const HWND hotkeyPage = PageWith(main, IDC_HK_EDIT_BUTTON);
        ASSERT_NE(hotkeyPage, nullptr);
        SendMessageW(GetDlgItem(hotkeyPage, IDC_HK_EDIT_BUTTON), BM_CLICK, 0, 0);
        HWND hotkeys = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            return (hotkeys = TopWindowOfClass(pid, L"TamrelHotkeyEditor")) != nullptr;
        }));
        e2e::Pump(30);
        walk.where = std::string(name) + ", Edit HotKeys";
        walk.page(hotkeys);
        SendMessageW(GetDlgItem(hotkeys, IDC_HK_CLOSE), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(hotkeys); }));

        // The review before the first Start of a script that reaches outside.
        SendMessageW(main, tamrel::win32ui::kShowPageMessage, 1, 0);
        PostMessageW(tamrel.control(IDC_START), BM_CLICK, 0, 0);
        HWND review = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (review = ReviewOf(pid)) != nullptr; }));
        e2e::Pump(30);
        walk.where = std::string(name) + ", review";
        walk.page(review);
        PostMessageW(GetDlgItem(review, IDCANCEL), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return ReviewOf(pid) == nullptr; }));

        // The box that names the clicker's second window (Ctrl+B off the Script page).
        SendMessageW(main, tamrel::win32ui::kShowPageMessage, 0, 0);
        PostMessageW(main, WM_COMMAND, ID_CTRL_B, 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = BoxOf(pid)) != nullptr; }));
        walk.where = std::string(name) + ", second-window box";
        walk.checkOverlaps = false;
        walk.page(box);
        walk.checkOverlaps = true;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return BoxOf(pid) == nullptr; }));
        WalkSideToolWindows(walk, name);
    }
    EXPECT_EQ(walk.count, 0) << walk.offenders.str();
    EXPECT_TRUE(tamrel.closeAndWait());
}

}  // namespace
