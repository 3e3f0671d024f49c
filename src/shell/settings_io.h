#pragma once
// Reading and writing the settings file's keys in file order. The slot list,
// the per-script hotkeys and the hotkey messages belong to the window's
// logic and are reached through the hooks.
#include <functional>
#include <string>
#include <string_view>

#include "i18n/messages.h"
#include "shell/ini_file.h"
#include "shell/settings_schema.h"

namespace tamrel {

struct SettingsHooks {
    // At the slot list's place in section "Script".
    std::function<void(const IniFile&)> readSlotList;
    std::function<void(IniFile&)> writeSlotList;
    // After section "Script": the per-script hotkey records.
    std::function<void(const IniFile&)> readScriptHotkeys;
    // Inside section "Hotkeys" after the fixed records, while EnableHK is set.
    std::function<void(IniFile&)> writeScriptHotkeys;
    // A step of the hotkey section failed: its fixed "ElH" text.
    std::function<void(const std::string&)> hotkeyError;
    // Writing: true for a key (by its place in the schema) whose stored value
    // is to stay as the file holds it.
    std::function<bool(size_t)> keepStored;
};

// Reads every key in file order into `model`. The first malformed value
// outside the hotkey section throws SettingsValueError (or whatever a hook
// throws): what was read before it stays in the model, the rest keep their
// values, and `stoppedAt` (when given) receives the schema place of the key
// that failed. Failures inside the hotkey section are reported through the
// hook and reading goes on.
void ReadSettings(const IniFile& ini, SettingsModel& model, const SettingsHooks& hooks, size_t* stoppedAt = nullptr);

// Writes every key of the model in file order, the slot list at its place and
// the hotkey records only while EnableHK is set; keys the keepStored hook
// names are left as they are.
void WriteSettings(IniFile& ini, const SettingsModel& model, const SettingsHooks& hooks);

// The message of a failed hotkey step: its fixed "ElH" text followed by the
// request to report the problem, in the interface language.
std::string HotkeyStepMessage(std::string_view step, const Messages& messages);
// The message of a fixed hotkey's record that cannot be read: "ElH 4.", the
// key and record as stored, what is wrong with it, and the request.
std::string HotkeyRecordMessage(std::string_view key, std::string_view record, const Messages& messages);

}  // namespace tamrel
