#pragma once
// Every key of the settings file with its type and default, in file order
// (made from settings_table.h). The shell keeps the values in a
// SettingsModel; the window's controls read it at start-up and write it back
// before saving, and keys whose controls do not exist yet pass through
// unchanged. Code outside the settings' own files names a key by its typed
// constant (settings_keys.h), never by a section and key of its own.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings_keys.h"
#include "shell/settings_table.h"

namespace tamrel {

struct SettingKey {
    std::string section;
    std::string key;
    SettingType type;
    std::string fallback;  // the default, as the file stores it
};

// Sections and keys in file order; the recent list ("LastScripts") and the
// per-script hotkeys ("ScriptHKList_N") are kept by their own code.
const std::vector<SettingKey>& SettingsSchema();

// The 27 fixed hotkey names as the file spells them.
const std::vector<std::string>& FixedHotkeyNames();

// Current values of the schema's keys, as the file stores them ("1"/"0" for
// booleans, decimal text for integers).
class SettingsModel {
public:
    SettingsModel();  // every key at its default

    std::string text(std::string_view section, std::string_view key) const;
    int32_t integer(std::string_view section, std::string_view key) const;
    bool boolean(std::string_view section, std::string_view key) const;
    void setText(std::string_view section, std::string_view key, std::string_view value);
    void setInteger(std::string_view section, std::string_view key, int32_t value);
    void setBoolean(std::string_view section, std::string_view key, bool value);

    // Bit `bit` of an integer key.
    bool bit(std::string_view section, std::string_view key, int bit) const {
        return (integer(section, key) >> bit) & 1;
    }
    void setBit(std::string_view section, std::string_view key, int bit, bool on);

    // Through a typed key: the value in the key's own type.
    bool get(Setting<bool> k) const { return boolean(k.section(), k.key()); }
    int32_t get(Setting<int32_t> k) const { return integer(k.section(), k.key()); }
    std::string get(Setting<std::string> k) const { return text(k.section(), k.key()); }
    void set(Setting<bool> k, bool value) { setBoolean(k.section(), k.key(), value); }
    void set(Setting<int32_t> k, int32_t value) { setInteger(k.section(), k.key(), value); }
    void set(Setting<std::string> k, std::string_view value) { setText(k.section(), k.key(), value); }
    bool bit(Setting<int32_t> k, int bit) const { return (get(k) >> bit) & 1; }
    void setBit(Setting<int32_t> k, int bit, bool on) { setBit(k.section(), k.key(), bit, on); }

    bool operator==(const SettingsModel&) const = default;

private:
    static std::string Id(std::string_view section, std::string_view key);
    std::map<std::string, std::string> values_;
};

}  // namespace tamrel
