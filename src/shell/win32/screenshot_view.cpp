// The screenshot group of the "General" page and the Print Screen hotkey.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "i18n/sidetools_texts.h"
#include "shell/screenshots.h"
#include "shell/win32/resource.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/side_tools_view.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {
namespace {

constexpr int kGap = 3;

// The names of the files in a folder (1251 path); none when it cannot be read.
std::vector<std::string> FilesIn(const std::string& folder1251) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((WideFromScript(folder1251) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(ScriptFromWide(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace

void SideToolsView::createScreenshot() {
    HWND page = host_.generalPage;
    const SettingsModel& s = *host_.settings;
    add(page, L"STATIC", SS_LEFT, IDC_SHOT_FOLDER_LABEL);
    add(page, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_SHOT_FOLDER, WideFromScript(s.get(key::ShotPath)));
    add(page, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_SHOT_DATE);
    add(page, L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, IDC_SHOT_BMP);
    add(page, L"BUTTON", BS_AUTORADIOBUTTON, IDC_SHOT_JPG);
    add(page, L"STATIC", SS_LEFT, IDC_SHOT_QUALITY_LABEL);
    add(page, L"EDIT", ES_NUMBER | WS_TABSTOP | WS_GROUP, IDC_SHOT_QUALITY);
    HWND spin = add(page, UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, IDC_SHOT_QUALITY_SPIN);
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(general(IDC_SHOT_QUALITY)), 0);
    SendMessageW(spin, UDM_SETRANGE32, 1, 100);
    SendMessageW(spin, UDM_SETPOS32, 0, std::clamp(s.get(key::ShotJpgQuality), 1, 100));
    add(page, L"STATIC", SS_LEFT, IDC_SHOT_TARGET_LABEL);
    add(page, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, IDC_SHOT_TARGET);
    CheckDlgButton(page, IDC_SHOT_DATE, s.get(key::ShotDate) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, s.get(key::ShotJpg) ? IDC_SHOT_JPG : IDC_SHOT_BMP, BST_CHECKED);
}

void SideToolsView::screenshotLanguage() {
    HWND page = host_.generalPage;
    SetDlgItemTextW(page, IDC_SHOT_FOLDER_LABEL, text(ui::kShotFolder).c_str());
    SetDlgItemTextW(page, IDC_SHOT_DATE, text(ui::kShotDate).c_str());
    SetDlgItemTextW(page, IDC_SHOT_BMP, text(ui::kShotBmp).c_str());
    SetDlgItemTextW(page, IDC_SHOT_JPG, text(ui::kShotJpg).c_str());
    SetDlgItemTextW(page, IDC_SHOT_QUALITY_LABEL, text(ui::kShotQuality).c_str());
    SetDlgItemTextW(page, IDC_SHOT_TARGET_LABEL, text(ui::kShotTargetLabel).c_str());
    setHint(general(IDC_SHOT_DATE), text(ui::kShotDateHint));
    setHint(general(IDC_SHOT_BMP), text(ui::kShotBmpHint));
    setHint(general(IDC_SHOT_JPG), text(ui::kShotJpgHint));
    // The list in the order of the menu: active window, upper UO window, all screen.
    HWND targets = general(IDC_SHOT_TARGET);
    SendMessageW(targets, CB_RESETCONTENT, 0, 0);
    for (int t : {ui::kShotActiveWindow, ui::kShotTopClient, ui::kShotAllScreen})
        SendMessageW(targets, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(t).c_str()));
    const ScreenshotTarget chosen = ScreenshotSettingsFrom(*host_.settings).target;
    SendMessageW(targets, CB_SETCURSEL,
                 chosen == ScreenshotTarget::ActiveWindow ? 0 : chosen == ScreenshotTarget::TopClientWindow ? 1 : 2, 0);
}

int SideToolsView::layoutScreenshot() {
    HWND page = host_.generalPage, group = GetDlgItem(page, IDC_SCREENSHOT_GROUP);
    RECT g;
    if (!group || !GetWindowRect(group, &g)) return 0;
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&g), 2);
    HWND folder = general(IDC_SHOT_FOLDER);
    const int margin = std::max<int>(4, MeasureText(folder, L"0").cx);
    const int caption = MeasureText(group, L"Hj").cy;
    RowLayout rows(g.left + margin, g.top + caption + kGap, g.right - margin, kGap, LineHeight(folder));
    const int spin = GetSystemMetrics(SM_CXVSCROLL);
    rows.place({{general(IDC_SHOT_FOLDER_LABEL)}, {folder, Fit(folder, L"C:\\Screenshots\\"), 1}});
    rows.place({{general(IDC_SHOT_DATE)},
                {general(IDC_SHOT_BMP)},
                {general(IDC_SHOT_JPG)},
                {general(IDC_SHOT_QUALITY_LABEL)},
                {general(IDC_SHOT_QUALITY), Fit(general(IDC_SHOT_QUALITY), L"1000")},
                {general(IDC_SHOT_QUALITY_SPIN), spin}});
    HWND targets = general(IDC_SHOT_TARGET);
    int widest = 0;
    for (int t : {ui::kShotActiveWindow, ui::kShotTopClient, ui::kShotAllScreen})
        widest = std::max(widest, Fit(targets, text(t)));
    rows.place({{general(IDC_SHOT_TARGET_LABEL)}, {targets, widest}});
    // A dropped-down list needs room below its field.
    RECT t;
    GetWindowRect(targets, &t);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&t), 2);
    SetWindowPos(targets, nullptr, 0, 0, t.right - t.left, (t.bottom - t.top) * 6, SWP_NOMOVE | SWP_NOZORDER);
    const int bottom = rows.bottom() + margin / 2;
    if (bottom > g.bottom)
        SetWindowPos(group, nullptr, 0, 0, g.right - g.left, bottom - g.top, SWP_NOMOVE | SWP_NOZORDER);
    return std::max<int>(bottom, g.bottom);
}

bool SideToolsView::screenshotCommand(int id, int code) {
    SettingsModel& s = *host_.settings;
    HWND page = host_.generalPage;
    switch (id) {
        case IDC_SHOT_FOLDER:
            // Leaving the field ends the folder with "\".
            if (code == EN_KILLFOCUS) {
                std::wstring folder = WindowText(general(IDC_SHOT_FOLDER));
                if (folder.empty() || folder.back() != L'\\') {
                    folder += L'\\';
                    SetDlgItemTextW(page, IDC_SHOT_FOLDER, folder.c_str());
                }
            }
            if (code == EN_CHANGE || code == EN_KILLFOCUS)
                s.set(key::ShotPath, ScriptFromWide(WindowText(general(IDC_SHOT_FOLDER))));
            return code == EN_CHANGE || code == EN_KILLFOCUS;
        case IDC_SHOT_QUALITY:
            if (code == EN_CHANGE) {
                BOOL ok = FALSE;
                const UINT q = GetDlgItemInt(page, IDC_SHOT_QUALITY, &ok, FALSE);
                if (ok && q >= 1 && q <= 100) s.set(key::ShotJpgQuality, static_cast<int32_t>(q));
                return true;
            }
            return false;
        case IDC_SHOT_DATE:
            s.set(key::ShotDate, IsDlgButtonChecked(page, IDC_SHOT_DATE) == BST_CHECKED);
            return true;
        case IDC_SHOT_BMP:
        case IDC_SHOT_JPG:
            s.set(key::ShotJpg, IsDlgButtonChecked(page, IDC_SHOT_JPG) == BST_CHECKED);
            return true;
        case IDC_SHOT_TARGET:
            if (code == CBN_SELCHANGE) {
                const auto chosen = SendMessageW(general(IDC_SHOT_TARGET), CB_GETCURSEL, 0, 0);
                const ScreenshotTarget t = chosen == 0   ? ScreenshotTarget::ActiveWindow
                                           : chosen == 1 ? ScreenshotTarget::TopClientWindow
                                                         : ScreenshotTarget::AllScreen;
                s.set(key::ShotScreenType, ScreenTypeOf(t));
                return true;
            }
            return false;
        default: return false;
    }
}

void SideToolsView::takeScreenshot() {
    const ScreenshotSettings s = ScreenshotSettingsFrom(*host_.settings);
    const platform::Rect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const ScreenshotOutcome outcome = TakeScreenshot(host_.runtime->platform, s, screen, FilesIn(s.folder));
    int message = 0;
    switch (outcome.result) {
        case ScreenshotResult::Saved: return;
        case ScreenshotResult::NoName: message = ui::kShotNoName; break;
        case ScreenshotResult::CaptureFailed: message = ui::kShotNoCapture; break;
        case ScreenshotResult::SaveFailed: message = ui::kShotNotSaved; break;
    }
    host_.errorBox(kErrorCaption, textUtf8(message));
}

}  // namespace tamrel::win32ui
