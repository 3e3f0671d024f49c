#pragma once
// Every key of the settings file with its type and default, in file order.
// The shell keeps the values in a SettingsModel; the window's controls read
// it at start-up and write it back before saving, and keys whose controls do
// not exist yet pass through unchanged.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

enum class SettingType {
    Integer,
    Boolean,
    String,
    WriteOnly,      // written, never read ("Version")
    HotkeyRecord,   // a string read and written only while EnableHK is set
    SlotListMark,   // where the slot list is read and written
};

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

constexpr std::string_view kDefaultHotkeyRecord = "False,,0,0,0";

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

    bool operator==(const SettingsModel&) const = default;

private:
    static std::string Id(std::string_view section, std::string_view key);
    std::map<std::string, std::string> values_;
};

}  // namespace tamrel
