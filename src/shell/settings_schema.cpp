#include "shell/settings_schema.h"

#include "text/int_conv.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

std::vector<SettingKey> BuildSchema() {
    using T = SettingType;
    std::vector<SettingKey> s;
    auto add = [&s](const char* section, std::string key, T type, std::string fallback) {
        s.push_back({section, std::move(key), type, std::move(fallback)});
    };
    auto group = [&](const char* section, std::initializer_list<const char*> keys, T type, const char* fallback) {
        for (const char* k : keys) add(section, k, type, fallback);
    };
    const T I = T::Integer, B = T::Boolean, S = T::String;

    add("Tamrel", "SaveWinPosition", I, "0");
    add("Tamrel", "SOT", I, "31");
    group("Tamrel", {"Top", "Left", "CParamsTop", "CParamsLeft", "SEditorTop", "SEditorLeft", "SEditorHeight",
                     "SEditorWidth", "HouseControlTop", "HouseControlLeft", "ShipControlTop", "ShipControlLeft",
                     "AnimalControlTop", "AnimalControlLeft"},
          I, "-1");
    add("Tamrel", "AutoOpenWin", I, "0");
    add("Tamrel", "ShowScriptNames", B, "0");
    add("Tamrel", "ShowRuningScript", B, "0");
    add("Tamrel", "ShowStat", I, "0");
    add("Tamrel", "MacrosRepCountIdx", I, "0");
    add("Tamrel", "ShowCoordsInCaption", I, "0");
    add("Tamrel", "SaveOnExit", B, "0");
    add("Tamrel", "TamrelHideOnMaximize", B, "0");
    add("Tamrel", "StopUnknownCommand", B, "1");
    add("Tamrel", "ShowCharParamsScript", I, "0");
    add("Tamrel", "ShowHex", B, "0");
    add("Tamrel", "MoveMouseBack", B, "1");
    add("Tamrel", "TypeCharParamsForm", I, "16");
    add("Tamrel", "ErrorReadCP", I, "0");
    add("Tamrel", "MinToTray", B, "0");
    add("Tamrel", "GMPageAlarm", B, "1");
    add("Tamrel", "Language", I, "99");
    add("Tamrel", "Fl", I, "0");
    add("Tamrel", "ScriptHeight", I, "0");
    add("Tamrel", "ScriptWidth", I, "0");
    add("Tamrel", "ShowAllWindows", B, "0");

    add("Client", "Version", T::WriteOnly, "");
    add("Client", "Number", I, "1");
    add("Client", "UOPriority", I, "2");
    add("Client", "StartUOMinimized", B, "0");
    add("Client", "StartUOOnly", B, "0");

    add("Click", "Mouse", I, "-1");
    add("Click", "Interval_m", S, "5000");
    add("Click", "Coords", S, "0,0");
    const char* const intervals[] = {"5000", "1200", "900", "5000", "1200"};
    for (int k = 1; k <= 5; ++k) add("Click", "Key_" + std::to_string(k), I, "-1");
    for (int k = 1; k <= 5; ++k) add("Click", "Interval_k" + std::to_string(k), S, intervals[k - 1]);
    for (int k = 1; k <= 5; ++k) add("Click", "SendBS_k" + std::to_string(k), B, "0");
    add("Click", "Quantity_m", S, "-1");
    for (int k = 1; k <= 5; ++k) add("Click", "Quantity_k" + std::to_string(k), S, "-1");

    add("Screen_saver", "Date", B, "0");
    add("Screen_saver", "Jpg", B, "1");
    add("Screen_saver", "Jpg_quality", I, "75");
    add("Screen_saver", "Path", S, "C:\\");
    add("Screen_saver", "ScreenType", I, "1");

    add("Hotkeys", "EnableHK", B, "1");
    for (const std::string& name : FixedHotkeyNames())
        add("Hotkeys", name, T::HotkeyRecord, std::string(kDefaultHotkeyRecord));

    add("Script", "InsertXY", I, "0");
    add("Script", "Det_color", B, "1");
    add("Script", "Add_Space", B, "1");
    group("Script", {"LastObjectNum", "LastObject", "LastObjectDesc", "LastTargetNum", "LastTarget",
                     "LastTargetDesc"},
          S, ",");
    add("Script", "", T::SlotListMark, "");
    add("Script", "FontColor", I, "0");
    add("Script", "FontSize", I, "8");
    add("Script", "FontName", S, "MS Sans Serif");
    add("Script", "FontStyle", I, "0");
    add("Script", "TabSize", I, "4");
    add("Script", "ScriptDelayDef", S, "100");
    add("Script", "PauseNil", S, "0");
    add("Script", "ShowScriptProcessing", B, "1");
    add("Script", "LockOnStartup", B, "0");
    add("Script", "PauseSOnClientClose", B, "0");
    add("Script", "ShowTimerVariable", B, "1");
    add("Script", "SendExDelayDef", I, "0");
    add("Script", "MouseClicksDelay", I, "10");

    add("Alarm", "Hour", I, "0");
    add("Alarm", "Min", I, "0");
    add("Alarm", "Delay", S, "1000");

    add("Auto_Move", "Coords", S, "300, 240");
    add("Auto_Move", "Coords2", S, "300, 240");
    add("Auto_Move", "Coords3", S, "300, 240");
    add("Auto_Move", "MoveMouse", B, "0");
    add("Auto_Move", "Delay", S, "350");
    add("Auto_Move", "DelayAfterEnter", S, "0");
    add("Auto_Move", "SaveCount", B, "0");
    group("Auto_Move", {"MoveCount1", "MoveCount2", "MoveCount3"}, I, "0");
    group("Auto_Move", {"StoD1", "StoD2", "StoD3"}, B, "0");

    add("HouseMenu", "LockDown", S, "I wish to lock this down");
    add("HouseMenu", "Secure", S, "I wish to secure this");
    add("HouseMenu", "Release", S, "I wish to release this");
    add("HouseMenu", "Ban", S, "I ban thee");
    add("HouseMenu", "Trash", S, "I wish to place a trash barrel");
    add("HouseMenu", "Remove", S, "Remove thyself");
    add("HouseMenu", "Strongbox", S, "I wish to place a strongbox");
    return s;
}

}  // namespace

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
    return Lower1251(section) + '\n' + Lower1251(key);
}

std::string SettingsModel::text(std::string_view section, std::string_view key) const {
    auto it = values_.find(Id(section, key));
    return it == values_.end() ? std::string() : it->second;
}

int32_t SettingsModel::integer(std::string_view section, std::string_view key) const {
    return TryStrToInt(text(section, key)).value_or(0);
}

bool SettingsModel::boolean(std::string_view section, std::string_view key) const {
    const std::string v = text(section, key);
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
    const uint32_t v = static_cast<uint32_t>(integer(section, key));
    const uint32_t mask = 1u << bit;
    setInteger(section, key, static_cast<int32_t>(on ? (v | mask) : (v & ~mask)));
}

}  // namespace tamrel
