// The interface language switched at run time through the Language menu's
// commands: every caption of the window changes at once to the chosen
// language's text of the same number, no caption is English text outside
// the tables, and "Default" only shows its message; the built-in texts come
// back at the next start.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "i18n/messages.h"
#include "shell/win32/hotkey_ids.h"
#include "shell/win32/window_bridge.h"
#include "tamrel_process.h"

namespace {

using namespace tamrel_window_test;

std::wstring WideUtf8(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(n, 1)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

// One language's texts by number, from every table.
std::map<int, std::wstring> Texts(const tamrel::StringEntry* tamrel::StringTable::*language) {
    std::map<int, std::wstring> out;
    for (size_t t = 0; t < tamrel::kStringTableCount; ++t)
        for (const tamrel::StringEntry* e = tamrel::kStringTables[t].*language; e->n != 0; ++e)
            out.emplace(e->n, WideUtf8(e->utf8));
    return out;
}

// Every caption the window shows, by a name of its place: the captions of
// the buttons, boxes and labels of all pages and tool windows, the page
// tabs and the variable grid's titles.
using Captions = std::map<std::string, std::wstring>;

Captions Read(TamrelProcess& tamrel) {
    Captions out;
    const DWORD pid = tamrel.processId();
    std::vector<HWND> tops = {tamrel.window()};
    if (HWND hotkeys = TopWindowOfClass(pid, L"TamrelHotkeyEditor"))
        tops.push_back(hotkeys);
    struct Walk {
        Captions* out;
        TamrelProcess* tamrel;
    } walk{&out, &tamrel};
    for (HWND top : tops) {
        EnumChildWindows(
            top,
            [](HWND w, LPARAM data) -> BOOL {
                auto* walk = reinterpret_cast<Walk*>(data);
                std::ostringstream place;
                place << "window " << reinterpret_cast<uintptr_t>(w) << " (id " << GetDlgCtrlID(w) << ")";
                if (HasClass(w, L"Button") || HasClass(w, L"Static")) {
                    const std::wstring text = TextOf(w);
                    if (!text.empty()) (*walk->out)[place.str()] = text;
                } else if (HasClass(w, WC_TABCONTROLW) && GetDlgCtrlID(w) != IDC_SLOT_TABS) {
                    const int count = static_cast<int>(SendMessageW(w, TCM_GETITEMCOUNT, 0, 0));
                    for (int i = 0; i < count; ++i)
                        (*walk->out)[place.str() + " tab " + std::to_string(i)] = walk->tamrel->tabCaption(w, i);
                } else if (GetDlgCtrlID(w) == IDC_CLICK_ACTION_FIRST) {
                    // The click types of the clicker's first channel.
                    const int count = static_cast<int>(SendMessageW(w, CB_GETCOUNT, 0, 0));
                    for (int i = 0; i < count; ++i) {
                        wchar_t item[256] = L"";
                        walk->tamrel->sendWithBuffer(w, CB_GETLBTEXT, static_cast<WPARAM>(i), item);
                        (*walk->out)[place.str() + " item " + std::to_string(i)] = item;
                    }
                } else if (GetDlgCtrlID(w) == IDC_VARIABLES) {
                    for (int c = 0; c < 2; ++c)
                        (*walk->out)[place.str() + " title " + std::to_string(c)] = walk->tamrel->columnTitle(w, c);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&walk));
        out["caption of " + std::to_string(reinterpret_cast<uintptr_t>(top))] = TextOf(top);
    }
    // The hints of the controls (the clicker's hints show key texts).
    std::vector<HWND> tips;
    std::pair<DWORD, std::vector<HWND>*> search{pid, &tips};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* found = reinterpret_cast<std::pair<DWORD, std::vector<HWND>*>*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == found->first && HasClass(w, TOOLTIPS_CLASSW)) found->second->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    for (HWND tip : tips)
        for (const auto& [tool, text] : tamrel.toolTexts(tip)) {
            const int id = GetDlgCtrlID(tool);
            if (id >= IDC_CLICK_START_FIRST && id < IDC_CLICK_START_FIRST + 6) continue;
            if (!text.empty()) out["hint of control " + std::to_string(id)] = text;
        }
    return out;
}

bool IsKeyText(const std::string& place) {
    const std::regex id(R"(\(id (\d+)\))");
    std::smatch m;
    if (!std::regex_search(place, m, id)) return false;
    const int n = std::stoi(m[1]);
    return n >= IDC_HK_KEYTEXT_FIRST && n < IDC_HK_KEYTEXT_FIRST + 27;
}

// Each caption of `before` (in the language `from`) is now `to`'s text of
// the same number; a caption that is no text of the tables must hold no
// English word. Returns what is wrong; counts the captions that changed.
std::string Compare(const Captions& before, const Captions& after, const std::map<int, std::wstring>& from,
                    const std::map<int, std::wstring>& to, int& changed) {
    std::ostringstream wrong;
    const std::wregex word(L"[A-Za-z]{3,}");
    for (const auto& [place, was] : before) {
        const auto now = after.find(place);
        if (now == after.end()) {
            wrong << place << " is gone\n";
            continue;
        }
        std::set<std::wstring> expected;
        for (const auto& [n, text] : from)
            if (text == was && to.count(n)) expected.insert(to.at(n));
        if (expected.empty()) {
            // A caption joined from a text and more ("hint (normal)") starts
            // with the new language's text of the same number.
            size_t longest = 0;
            std::wstring start;
            for (const auto& [n, text] : from)
                if (text.size() >= 4 && text.size() > longest && was.rfind(text, 0) == 0 && to.count(n))
                    longest = text.size(), start = to.at(n);
            if (longest) {
                if (now->second.rfind(start, 0) != 0)
                    wrong << place << " \"" << Narrow(was) << "\" became \"" << Narrow(now->second) << "\"\n";
                else if (now->second != was)
                    ++changed;
                continue;
            }
            if (std::regex_search(was, word) && !IsKeyText(place) && was != L"Tamrel v2.12")
                wrong << place << " \"" << Narrow(was) << "\" is no text of the tables\n";
            continue;
        }
        if (!expected.count(now->second))
            wrong << place << " \"" << Narrow(was) << "\" became \"" << Narrow(now->second) << "\"\n";
        else if (now->second != was)
            ++changed;
    }
    return wrong.str();
}

HWND BoxOf(DWORD pid) {
    return TopWindowOf(pid, [](HWND w) { return HasClass(w, L"#32770") && GetDlgItem(w, IDOK) != nullptr; });
}

TEST_F(TamrelWindowTest, ChoosingALanguageChangesEveryCaptionAtOnceAndDefaultWaitsForTheNextStart) {
    std::ofstream(ini_, std::ios::binary) << "[Tamrel]\r\nLanguage=4\r\n";
    const auto english = Texts(&tamrel::StringTable::english);
    const auto russian = Texts(&tamrel::StringTable::russian);
    const auto portuguese = Texts(&tamrel::StringTable::portuguese);
    Captions russianCaptions;
    {
        TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
        ASSERT_TRUE(tamrel.ready());
        const HWND main = tamrel.window();
        // The "Edit HotKeys" window is open, so its captions are read too.
        SendMessageW(main, tamrel::win32ui::kShowPageMessage, 3, 0);
        HWND editButton = nullptr;
        EnumChildWindows(
            main,
            [](HWND w, LPARAM out) -> BOOL {
                if (GetDlgCtrlID(w) == IDC_HK_EDIT_BUTTON) *reinterpret_cast<HWND*>(out) = w;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&editButton));
        ASSERT_NE(editButton, nullptr);
        SendMessageW(editButton, BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil([&] {
            return TopWindowOf(tamrel.processId(), [](HWND w) { return HasClass(w, L"TamrelHotkeyEditor"); });
        }));

        const Captions inEnglish = Read(tamrel);
        ASSERT_GT(inEnglish.size(), 60u);
        // The hints are read too.
        const auto delayHint = inEnglish.find("hint of control " + std::to_string(IDC_DELAY));
        ASSERT_NE(delayHint, inEnglish.end());
        EXPECT_EQ(delayHint->second, english.at(45));
        // Each choice is applied before its command returns: read at once.
        SendMessageW(main, WM_COMMAND, ID_LANG_POR, 0);
        const Captions inPortuguese = Read(tamrel);
        int changed = 0;
        EXPECT_EQ(Compare(inEnglish, inPortuguese, english, portuguese, changed), "");
        EXPECT_GT(changed, 60);

        SendMessageW(main, WM_COMMAND, ID_LANG_RUS, 0);
        russianCaptions = Read(tamrel);
        changed = 0;
        EXPECT_EQ(Compare(inPortuguese, russianCaptions, portuguese, russian, changed), "");
        EXPECT_GT(changed, 60);

        // The dialogs of the macro menu are titled in the language too.
        PostMessageW(main, WM_COMMAND, ID_MACRO_SAVE, 0);
        HWND save = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            return (save = TopWindowOf(tamrel.processId(), [&](HWND w) {
                        return TextOf(w) == russian.at(196);
                    })) != nullptr;
        }));
        if (save) PostMessageW(save, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(save); }));

        // "Default": its message in the current language, and nothing else.
        PostMessageW(main, WM_COMMAND, ID_LANG_DEFAULT, 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = BoxOf(tamrel.processId())) != nullptr; }));
        EXPECT_EQ(TextOf(box), L"Tamrel Error Message");
        EXPECT_EQ(BoxText(box), russian.at(88));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return BoxOf(tamrel.processId()) == nullptr; }));
        EXPECT_EQ(Read(tamrel), russianCaptions);
        ASSERT_TRUE(tamrel.closeAndWait());
    }
    EXPECT_NE(ReadFile(ini_).find("Language=1"), std::string::npos) << ReadFile(ini_);

    // The next start shows the built-in texts, which are the Russian ones;
    // "Default" now shows its built-in text with the caption "Info".
    TamrelProcess again("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(again.ready());
    EXPECT_EQ(again.text(IDC_START), russian.at(111));
    EXPECT_EQ(again.text(IDC_LOAD), russian.at(46));
    PostMessageW(again.window(), WM_COMMAND, ID_LANG_DEFAULT, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = BoxOf(again.processId())) != nullptr; }));
    EXPECT_EQ(TextOf(box), russian.at(131));
    EXPECT_EQ(BoxText(box), russian.at(88));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return BoxOf(again.processId()) == nullptr; }));
    EXPECT_TRUE(again.closeAndWait());
}

}  // namespace
