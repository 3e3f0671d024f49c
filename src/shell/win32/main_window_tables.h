/*
 * Holds the fixed lookup tables the main window reads. They record which menu commands toggle a
 * boolean setting, which text number captions each menu command and dialog control, and which
 * dialog template and caption each of the five pages uses. They also hold the strings of the Add
 * page's client version list. Every table pairs a resource id with a value, so code can walk a
 * table to set check marks or captions for the current language. The two page arrays share their
 * index order, so position i in both describes the same page.
 */
#pragma once
// The main window's fixed tables: its menu's check-mark options and texts,
// the texts of the pages' captions and labels, the page dialogs and the
// client versions of the Add page's list. Private to main_window.cpp.
#include <windows.h>

#include <utility>

#include "i18n/launcher_texts.h"
#include "i18n/ui_strings.h"
#include "shell/language_choice.h"
#include "shell/settings_keys.h"
#include "shell/win32/resource.h"

namespace tamrel::win32ui::main_window {

// Menu command -> its check-mark option.
struct OptionItem {
    // Command id of the menu item, as defined in resource.h.
    int id;
    // The boolean setting paired with that command's check mark.
    Setting<bool> option;
};
// Twelve entries. Each of their ids also appears in kMenuTexts, so every option item gets both a
// check mark and a caption from these tables.
inline constexpr OptionItem kOptionItems[] = {
    {ID_SAVE_ON_EXIT, key::SaveOnExit},
    {ID_SHOW_RUNNING, key::ShowRuningScript},
    {ID_SHOW_FILENAMES, key::ShowScriptNames},
    {ID_MIN_TO_TRAY, key::MinToTray},
    {ID_HIDE_ON_MAXIMIZE, key::TamrelHideOnMaximize},
    {ID_STOP_UNKNOWN, key::StopUnknownCommand},
    {ID_PAUSE_ON_CLOSE, key::PauseSOnClientClose},
    {ID_SHOW_PROCESSING, key::ShowScriptProcessing},
    {ID_SHOW_TIMER, key::ShowTimerVariable},
    {ID_LOCK_ON_STARTUP, key::LockOnStartup},
    {ID_SHOW_ALL_WINDOWS, key::ShowAllWindows},
    {ID_ADD_SPACES, key::AddSpace},
};

// Menu command -> text number.
inline constexpr std::pair<int, int> kMenuTexts[] = {
    {ID_NEW, ui::kMenuNew}, {ID_OPEN, ui::kMenuOpen}, {ID_PROC_OPEN, ui::kMenuProcOpen},
    {ID_SAVE, ui::kMenuSave}, {ID_SAVE_AS, ui::kMenuSaveAs}, {ID_PAUSE_CURRENT, ui::kMenuPauseCurrent},
    {ID_PAUSE_ALL, ui::kMenuPauseAll}, {ID_EXIT, ui::kMenuExit}, {ID_EXIT_WO_SAVE, ui::kMenuExitWoSave},
    {ID_MACRO_RECORD, ui::kMenuRecord}, {ID_MACRO_STOP, ui::kMenuRecordStop}, {ID_MACRO_PLAY, ui::kMenuPlay},
    {ID_SAVE_OPTIONS, ui::kMenuSaveOptions}, {ID_SAVE_ON_EXIT, ui::kMenuSaveOnExit},
    {ID_SHOW_RUNNING, ui::kMenuShowRunning}, {ID_SHOW_FILENAMES, ui::kMenuShowFileNames},
    {ID_MIN_TO_TRAY, ui::kMenuMinToTray}, {ID_HIDE_ON_MAXIMIZE, ui::kMenuHideOnMaximize},
    {ID_STOP_UNKNOWN, ui::kMenuStopUnknown}, {ID_PAUSE_ON_CLOSE, ui::kMenuPauseOnClientClose},
    {ID_SHOW_PROCESSING, ui::kMenuShowProcessing}, {ID_SHOW_TIMER, ui::kMenuShowTimer},
    {ID_LOCK_ON_STARTUP, ui::kMenuLockOnStartup}, {ID_SHOW_ALL_WINDOWS, ui::kMenuShowAllWindows},
    {ID_SELECT_UO_SERVER, launcher_text::kSelectServer},
    {ID_FONT, ui::kMenuFont}, {ID_ADD_SPACES, ui::kMenuAddSpaces}, {ID_SEL_COLOR, ui::kMenuSelColor},
    {ID_COORDS_REL, ui::kMenuRelative}, {ID_COORDS_ABS, ui::kMenuAbsolute}, {ID_LANG_DEFAULT, ui::kMenuLangDefault},
    {ID_LANG_RUS, ui::kMenuLangRus}, {ID_LANG_ENG, ui::kMenuLangEng}, {ID_LANG_POR, ui::kMenuLangPor},
    {ID_SCRIPT_HELP, ui::kMenuScriptHelp}, {ID_HISTORY, ui::kMenuHistory}, {ID_ABOUT, ui::kMenuAbout},
};

// Dialog control -> text number.
inline constexpr std::pair<int, int> kControlTexts[] = {
    {IDC_START, ui::kButtonStart}, {IDC_PAUSE, ui::kButtonPause}, {IDC_MS, ui::kLabelMs}, {IDC_STEP, ui::kCheckStep}, {IDC_POINT_LABEL, ui::kLabelPoint},
    {IDC_COLOR_LABEL, ui::kLabelColor}, {IDC_INSERT_XY, ui::kCheckInsertXY}, {IDC_INSERT_XYABS, ui::kCheckInsertXYabs},
    {IDC_INSERT_COLOR, ui::kCheckInsertColor}, {IDC_LOAD, ui::kButtonLoad}, {IDC_SAVE_BUTTON, ui::kMenuSave},
    {IDC_CLICKER_GROUP, ui::kGroupClicker}, {IDC_SCREENSHOT_GROUP, ui::kGroupScreenshot},
    {IDC_ALARM_GROUP, ui::kGroupAlarm}, {IDC_AUTOMOVE_GROUP, ui::kGroupAutoMove}, {IDC_GMPAGE_GROUP, ui::kGroupGMPage},
    {IDC_RUNLOGIN_GROUP, ui::kGroupRunLogin}, {IDC_HOTKEY_GROUP, ui::kGroupHotkeyList},
    {IDC_CLIENT_VERSION_LABEL, ui::kLabelClientVersion}, {IDC_TAB_SIZE_LABEL, ui::kLabelTabSize},
    {IDC_DELAY_DEF_LABEL, ui::kLabelDefaultDelay}, {IDC_EMPTY_DELAY_LABEL, ui::kLabelEmptyDelay},
    {IDC_SENDEX_LABEL, ui::kLabelSendExDelay}, {IDC_CLICKS_LABEL, ui::kLabelClicksDelay},
    {IDC_ENABLE_HK, ui::kCheckEnableHotkeys},
};

// Maps a language choice to the command of its menu item. Default, and any value outside the three
// named languages, ends at ID_LANG_DEFAULT, so a menu id is always returned.
inline UINT LanguageMenuId(LanguageItem item) {
    switch (item) {
        case LanguageItem::Russian: return ID_LANG_RUS;
        case LanguageItem::English: return ID_LANG_ENG;
        case LanguageItem::Portuguese: return ID_LANG_POR;
        // Default breaks out rather than returning, so it shares the fallback return below with
        // unlisted values.
        case LanguageItem::Default: break;
    }
    return ID_LANG_DEFAULT;
}

// kPageDialogs[i] and kPageTexts[i] describe the same page. The size of 5 matches the page_ < 5
// bound that fitHeldPage checks before indexing pages_.
inline constexpr int kPageDialogs[5] = {IDD_PAGE_GENERAL, IDD_PAGE_SCRIPT, IDD_PAGE_MISC, IDD_PAGE_HOTKEYS, IDD_PAGE_ADD};
inline constexpr int kPageTexts[5] = {ui::kPageGeneral, ui::kPageScript, ui::kPageMisc, ui::kPageHotkeys, ui::kPageAdd};
// The array's length comes from its initializer, so adding a choice needs no other change here.
// The list shows the entries in this order.
inline constexpr const char* kClientVersions[] = {"1.26.4a", "1.26.4b", "1.26.4e", "2.0.0", "2.0.0b",
                                           "2.0.3",   "3.0.0c",  "3.0.0g",  "MU"};

}  // namespace tamrel::win32ui::main_window
