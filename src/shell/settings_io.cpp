#include "shell/settings_io.h"

#include "i18n/language_texts.h"
#include "shell/hotkey_table.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

// One key of the schema into the model.
void ReadKey(const IniFile& ini, SettingsModel& model, const SettingsHooks& hooks, const SettingKey& k,
             bool& hotkeysEnabled) {
    switch (k.type) {
        case SettingType::Integer: {
            // The model's value is the default, so a missing key leaves the model as it was.
            int32_t v = ini.readInteger(k.section, k.key, model.integer(k.section, k.key));
            // Only these two choices are kept; any other means the whole screen.
            if (k.key == "ScreenType" && v != 2 && v != 4) v = 1;
            model.setInteger(k.section, k.key, v);
            break;
        }
        case SettingType::Boolean:
            // A bad EnableHK value leaves the previous flag, shows "ElH 0." through the hook and
            // lets reading go on.
            if (k.key == "EnableHK") {
                try {
                    // Updated in place, so hotkey records later in the schema are read only when
                    // the file enables them.
                    hotkeysEnabled = ini.readBool(k.section, k.key, hotkeysEnabled);
                    model.setBoolean(k.section, k.key, hotkeysEnabled);
                } catch (const SettingsValueError&) {
                    if (hooks.hotkeyError) hooks.hotkeyError("ElH 0.");
                }
                break;
            }
            model.setBoolean(k.section, k.key, ini.readBool(k.section, k.key, model.boolean(k.section, k.key)));
            break;
        case SettingType::String:
            model.setText(k.section, k.key, ini.readString(k.section, k.key, model.text(k.section, k.key)));
            break;
        case SettingType::HotkeyRecord:
            // With hotkeys off, records keep the model's values.
            if (hotkeysEnabled)
                model.setText(k.section, k.key, ini.readString(k.section, k.key, model.text(k.section, k.key)));
            break;
        case SettingType::SlotListMark:
            if (hooks.readSlotList) hooks.readSlotList(ini);
            break;
        case SettingType::WriteOnly:
            break;
    }
}

}  // namespace

void ReadSettings(const IniFile& ini, SettingsModel& model, const SettingsHooks& hooks, size_t* stoppedAt) {
    // The model's flag counts until the EnableHK key itself is read.
    bool hotkeysEnabled = model.boolean("Hotkeys", "EnableHK");
    const auto& schema = SettingsSchema();
    size_t place = 0;
    try {
        for (; place < schema.size(); ++place) ReadKey(ini, model, hooks, schema[place], hotkeysEnabled);
    } catch (...) {
        if (stoppedAt) *stoppedAt = place;
        throw;
    }
    // Runs only after every key was read.
    if (hooks.readScriptHotkeys) hooks.readScriptHotkeys(ini);
}

void WriteSettings(IniFile& ini, const SettingsModel& model, const SettingsHooks& hooks) {
    // The model's flag holds for the whole pass, record keys and the script hotkey hook alike.
    const bool hotkeysEnabled = model.boolean("Hotkeys", "EnableHK");
    const auto& schema = SettingsSchema();
    for (size_t i = 0; i < schema.size(); ++i) {
        const SettingKey& k = schema[i];
        switch (k.type) {
            case SettingType::HotkeyRecord:
                if (hotkeysEnabled) ini.writeString(k.section, k.key, model.text(k.section, k.key));
                break;
            case SettingType::SlotListMark:
                if (hooks.writeSlotList) hooks.writeSlotList(ini);
                break;
            default:
                // keepStored gets the schema place, the same numbering as stoppedAt.
                if (!hooks.keepStored || !hooks.keepStored(i))
                    ini.writeString(k.section, k.key, model.text(k.section, k.key));
                break;
        }
        // True at the last Hotkeys key before another section or the schema's end, so the script
        // records follow that section's own keys.
        const bool lastHotkey = k.section == "Hotkeys" && (i + 1 == schema.size() || schema[i + 1].section != "Hotkeys");
        if (lastHotkey && hotkeysEnabled && hooks.writeScriptHotkeys) hooks.writeScriptHotkeys(ini);
    }
}

// The record and the problem HotkeyRecordProblem finds in it are converted to UTF-8 for the box.
std::string HotkeyRecordMessage(std::string_view key, std::string_view record, const Messages& messages) {
    return "ElH 4. [Hotkeys] " + std::string(key) + "=" + Utf8From1251(record) + ": " +
           Utf8From1251(HotkeyRecordProblem(record)) + "; the record is kept as it is. " +
           messages.text(ui::kReportRequest);
}

std::string HotkeyStepMessage(std::string_view step, const Messages& messages) {
    return std::string(step) + " " + messages.text(ui::kReportRequest);
}

}  // namespace tamrel
