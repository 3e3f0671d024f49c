/*
 * Builds the run-time schema from the compile-time settings table and keeps each key's current
 * value as text in a map. The schema and the fixed hotkey names are function-local statics, built
 * once on first use. A new SettingsModel holds every schema key except slot-list marks at its
 * fallback. Every typed getter reads through text, so numbers and booleans are parsed on each
 * read, and every setter stores text.
 */
#include "shell/settings_schema.h"

#include "text/int_conv.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

// Copies each row into owned strings in table order, so the schema's order is the table's.
std::vector<SettingKey> BuildSchema() {
    std::vector<SettingKey> s;
    for (const SettingsTableRow& row : kSettingsTable)
        s.push_back({std::string(row.section), std::string(row.key), row.type, std::string(row.fallback)});
    return s;
}

}  // namespace

// Same 27 names in the same order as key::FixedHotkey in settings_keys.h; a change to one list
// must be made to the other.
const std::vector<std::string>& FixedHotkeyNames() {
    static const std::vector<std::string> names = {
        "Scr",       "SScript",   "Rec",        "RecStop",           "Play",                 "SNames", "Move_1",
        "1",         "2",         "3",          "4",                 "5",                    "Mes",    "TamrelUO",
        "Move_2",    "Move_3",    "SetMove_1",  "SetMove_2",         "SetMove_3",            "PScript", "CharParams",
        "LockAllScriptToUO", "ClipboardConsoleText", "Transp", "PathF", "CrimAct", "ARun"};
    return names;
}

const std::vector<SettingKey>& SettingsSchema() {
    static const std::vector<SettingKey> schema = BuildSchema();
    return schema;
}

SettingsModel::SettingsModel() {
    for (const SettingKey& k : SettingsSchema())
        if (k.type != SettingType::SlotListMark) values_[Id(k.section, k.key)] = k.fallback;
}

std::string SettingsModel::Id(std::string_view section, std::string_view key) {
    // Both parts are lowered with Lower1251 and joined by a newline, so "Tamrel"/"SOT" and
    // "tamrel"/"sot" reach the same entry.
    return Lower1251(section) + '\n' + Lower1251(key);
}

std::string SettingsModel::text(std::string_view section, std::string_view key) const {
    auto it = values_.find(Id(section, key));
    return it == values_.end() ? std::string() : it->second;
}

int32_t SettingsModel::integer(std::string_view section, std::string_view key) const {
    // A missing key or non-numeric text reads as 0: "" and "abc" both give 0.
    return TryStrToInt(text(section, key)).value_or(0);
}

bool SettingsModel::boolean(std::string_view section, std::string_view key) const {
    const std::string v = text(section, key);
    // Any text not starting with '0' counts as true: "1" and "2" are true, while "", "0" and "01"
    // are false.
    return !v.empty() && v[0] != '0';
}

void SettingsModel::setText(std::string_view section, std::string_view key, std::string_view value) {
    values_[Id(section, key)] = std::string(value);
}

void SettingsModel::setInteger(std::string_view section, std::string_view key, int32_t value) {
    setText(section, key, std::to_string(value));
}

void SettingsModel::setBoolean(std::string_view section, std::string_view key, bool value) {
    setText(section, key, value ? "1" : "0");
}

void SettingsModel::setBit(std::string_view section, std::string_view key, int bit, bool on) {
    // Works on the unsigned value so ~mask clears any of bits 0 to 31; bit must lie in that range
    // for the shift. Example: value 5 (binary 101) with bit 1 on gives 7, and with bit 0 off gives
    // 4.
    const uint32_t v = static_cast<uint32_t>(integer(section, key));
    const uint32_t mask = 1u << bit;
    setInteger(section, key, static_cast<int32_t>(on ? (v | mask) : (v & ~mask)));
}

}  // namespace tamrel
