/*
 * Keeps the "Macros" popup in step with MacroControls and turns its commands into calls on it.
 * build() appends the speed and repeat popups and the Save/Load items once, then applyLanguage()
 * sets every caption and updateChecks() marks the active speed and repeat. command() sorts an id
 * into a speed choice, a repeat choice or one of the fixed items. Each RecorderError from
 * recording, playing, saving or loading is caught here and shown in an error box instead of
 * reaching the caller.
 */
#include "shell/win32/macro_menu.h"

#include "i18n/ui_strings.h"
#include "shell/win32/file_dialog.h"
#include "shell/win32/menu_text.h"
#include "shell/win32/resource.h"
#include "shell/win32/wide_text.h"

namespace tamrel::win32ui {
namespace {

constexpr const wchar_t* kErrorCaption = L"Tamrel Error Message";
// One text per repeat choice, read by applyLanguage at the same index as kMacroRepeats, so it
// needs at least kMacroRepeats.size() entries.
constexpr int kRepeatTexts[] = {ui::kMenuRepeatOnce, ui::kMenuRepeat5, ui::kMenuRepeat15, ui::kMenuRepeat100,
                                ui::kMenuRepeatEndless};
// kItemIds, kItemTexts and keyTexts_ are parallel: index 0 is Record, 1 Stop and 2 Play.
constexpr int kItemIds[3] = {ID_MACRO_RECORD, ID_MACRO_STOP, ID_MACRO_PLAY};
constexpr int kItemTexts[3] = {ui::kMenuRecord, ui::kMenuRecordStop, ui::kMenuPlay};
// Positions in the popup after Record, Stop and Play and a separator.
constexpr UINT kSpeedPosition = 4, kRepeatPosition = 5;

}  // namespace

MacroMenu::MacroMenu(HWND owner, HMENU macros, TRecorder& recorder, SettingsModel& settings, Messages& messages,
                     std::string programFolder1251)
    : owner_(owner), macros_(macros), controls_(recorder, settings), messages_(messages),
      programFolder_(std::move(programFolder1251)) {}

std::wstring MacroMenu::text(int number) const { return WideFromUtf8(messages_.text(number)); }

void MacroMenu::build() {
    for (int id : kItemIds) EnableMenuItem(macros_, static_cast<UINT>(id), MF_BYCOMMAND | MF_ENABLED);
    HMENU speeds = CreatePopupMenu();
    for (size_t i = 0; i < kMacroSpeeds.size(); ++i)
        AppendMenuW(speeds, MF_STRING, ID_MACRO_SPEED_FIRST + i, (std::to_wstring(kMacroSpeeds[i]) + L"%").c_str());
    HMENU repeats = CreatePopupMenu();
    // Repeat captions stay empty until applyLanguage fills them from kRepeatTexts.
    for (size_t i = 0; i < kMacroRepeats.size(); ++i) AppendMenuW(repeats, MF_STRING, ID_MACRO_REPEAT_FIRST + i, L"");
    AppendMenuW(macros_, MF_SEPARATOR, 0, nullptr);
    // The two popups land at kSpeedPosition and kRepeatPosition; their captions are set by
    // position, not by id.
    AppendMenuW(macros_, MF_POPUP, reinterpret_cast<UINT_PTR>(speeds), L"");
    AppendMenuW(macros_, MF_POPUP, reinterpret_cast<UINT_PTR>(repeats), L"");
    AppendMenuW(macros_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(macros_, MF_STRING, ID_MACRO_SAVE, L"");
    AppendMenuW(macros_, MF_STRING, ID_MACRO_LOAD, L"");
    applyLanguage();
}

void MacroMenu::applyLanguage() {
    for (int i = 0; i < 3; ++i)
        SetMenuText(macros_, static_cast<UINT>(kItemIds[i]), false,
                    WideFromUtf8(CaptionWithKey(messages_.text(kItemTexts[i]), keyTexts_[i])));
    SetMenuText(macros_, kSpeedPosition, true, text(ui::kMenuSpeed));
    SetMenuText(macros_, kRepeatPosition, true, text(ui::kMenuRepeat));
    for (size_t i = 0; i < kMacroRepeats.size(); ++i)
        SetMenuText(macros_, static_cast<UINT>(ID_MACRO_REPEAT_FIRST + i), false, text(kRepeatTexts[i]));
    SetMenuText(macros_, ID_MACRO_SAVE, false, text(ui::kTitleSaveMacros));
    SetMenuText(macros_, ID_MACRO_LOAD, false, text(ui::kTitleLoadMacros));
    updateChecks();
}

void MacroMenu::setHotkeyTexts(std::string record, std::string stop, std::string play) {
    keyTexts_[0] = std::move(record);
    keyTexts_[1] = std::move(stop);
    keyTexts_[2] = std::move(play);
    applyLanguage();
}

void MacroMenu::updateChecks() {
    const UINT lastSpeed = static_cast<UINT>(ID_MACRO_SPEED_FIRST + kMacroSpeeds.size() - 1);
    const UINT lastRepeat = static_cast<UINT>(ID_MACRO_REPEAT_FIRST + kMacroRepeats.size() - 1);
    // Exactly one item in each id range gets the radio mark: the first id plus the index
    // MacroControls reports.
    CheckMenuRadioItem(macros_, ID_MACRO_SPEED_FIRST, lastSpeed,
                       static_cast<UINT>(ID_MACRO_SPEED_FIRST + controls_.speedIndex()), MF_BYCOMMAND);
    CheckMenuRadioItem(macros_, ID_MACRO_REPEAT_FIRST, lastRepeat,
                       static_cast<UINT>(ID_MACRO_REPEAT_FIRST + controls_.repeatIndex()), MF_BYCOMMAND);
}

bool MacroMenu::command(int id) {
    // Computed before the range check. An id below the first wraps to a huge unsigned value, so
    // only the id >= first test plus the size test accept it.
    const auto speed = static_cast<size_t>(id - ID_MACRO_SPEED_FIRST);
    const auto repeat = static_cast<size_t>(id - ID_MACRO_REPEAT_FIRST);
    if (id >= ID_MACRO_SPEED_FIRST && speed < kMacroSpeeds.size()) {
        controls_.chooseSpeed(speed);
    } else if (id >= ID_MACRO_REPEAT_FIRST && repeat < kMacroRepeats.size()) {
        controls_.chooseRepeat(repeat);
    } else {
        switch (id) {
            case ID_MACRO_RECORD: record(); return true;
            case ID_MACRO_STOP: stop(); return true;
            case ID_MACRO_PLAY: play(); return true;
            case ID_MACRO_SAVE: saveAs(); return true;
            case ID_MACRO_LOAD: load(); return true;
            default: return false;
        }
    }
    // Reached only after a speed or repeat choice; the fixed items return earlier and leave the
    // marks alone.
    updateChecks();
    return true;
}

void MacroMenu::record() {
    try {
        controls_.record();
    } catch (const RecorderError& e) {
        // The error shows in a box and goes no further, so the caller only learns the command was
        // handled.
        errorBox(e.what());
    }
}

void MacroMenu::stop() { controls_.stop(); }

void MacroMenu::play() {
    try {
        controls_.play();
    } catch (const RecorderError& e) {
        errorBox(e.what());
    }
}

void MacroMenu::errorBox(const std::string& message) {
    MessageBoxW(owner_, WideFromUtf8(message).c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
}

// The .mac dialogs open in the program's folder.
void MacroMenu::saveAs() {
    // true asks for a save dialog; the default extension "mac" is added when the user types a name
    // without one.
    const auto name = AskFileName(owner_, {true, text(ui::kTitleSaveMacros), text(ui::kFilterMacros),
                                           WideFromScript(programFolder_), L"", L"mac"});
    if (!name) return;
    try {
        controls_.save(ScriptFromWide(*name));
    } catch (const RecorderError& e) {
        errorBox(e.what());
    }
}

void MacroMenu::load() {
    const auto name = AskFileName(owner_, {false, text(ui::kTitleLoadMacros), text(ui::kFilterMacros),
                                           WideFromScript(programFolder_), L"", L"mac"});
    if (!name) return;
    try {
        controls_.load(ScriptFromWide(*name));
    } catch (const RecorderError& e) {
        errorBox(e.what());
    }
}

}  // namespace tamrel::win32ui
