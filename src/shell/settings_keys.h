/*
 * Turns each section and key of the settings table into a typed constant that is checked while
 * compiling. Setting's consteval constructor calls InTable, which scans kSettingsTable for the
 * pair and asks Fits whether that row's type suits T. A miss reaches the throw, which cannot occur
 * in a constant evaluation, so the constant does not build. The constants in namespace key, single
 * ones and rows such as ClickKey[5], carry only the two names. SettingsModel's get and set
 * overloads pick the conversion to and from stored text by T.
 */
#pragma once
// The keys of the settings file as typed constants. Code outside the
// settings' own files reads and writes a setting through one of these:
//
//   if (settings.get(key::MinToTray)) setTray(true);
//   settings.set(key::ScriptWidth, 640);
//   settings.set(key::ClickKeyInterval[2], "900");   // "Interval_k3" of [Click]
//
// A Setting is made only from a section and key of the settings table
// (settings_table.h), in the table's type; the check runs while compiling,
// so a misspelt key, or a boolean read as a number, does not build.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "shell/settings_table.h"

namespace tamrel {

namespace settings_check {

// Any T other than bool or int32_t, here std::string, accepts three table types. So a
// Setting<std::string> may name a String, WriteOnly or HotkeyRecord row, while a Setting<int32_t>
// accepts only an Integer row and a Setting<bool> only a Boolean row.
template <class T>
constexpr bool Fits(SettingType type) {
    // if constexpr keeps one branch per T, so each instantiation compiles a single comparison.
    if constexpr (std::is_same_v<T, bool>) return type == SettingType::Boolean;
    else if constexpr (std::is_same_v<T, int32_t>) return type == SettingType::Integer;
    else return type == SettingType::String || type == SettingType::WriteOnly || type == SettingType::HotkeyRecord;
}

// Compares with string_view equality, which is exact and case-sensitive, so a constant must spell
// a key as the table does, even though SettingsModel lowercases names when storing. The first row
// matching both names decides; a pair the table lacks gives false.
template <class T>
constexpr bool InTable(std::string_view section, std::string_view key) {
    // Runs during constant evaluation from the consteval constructor, so the table must be usable
    // in constant expressions.
    for (const SettingsTableRow& row : kSettingsTable)
        if (row.section == section && row.key == key) return Fits<T>(row.type);
    return false;
}

}  // namespace settings_check

// A key of the settings file whose value is a T: bool, int32_t or std::string.
template <class T>
class Setting {
public:
    // Being consteval, every Setting is built at compile time; a call with strings known only at
    // run time does not compile. The views are kept as given, so the arguments must outlive the
    // object, as string literals do.
    consteval Setting(std::string_view section, std::string_view key) : section_(section), key_(key) {
        // Not a constant expression, so not compiled, for a key the table lacks.
        if (!settings_check::InTable<T>(section, key)) throw "not a key of the settings table, or not of this type";
    }
    // Returns the names exactly as given; SettingsModel folds their case when it looks a value up.
    constexpr std::string_view section() const { return section_; }
    constexpr std::string_view key() const { return key_; }

private:
    // Non-owning views into the literals passed to the constructor.
    std::string_view section_;
    std::string_view key_;
};

namespace key {

// [Tamrel]
inline constexpr Setting<int32_t> SaveWinPosition{"Tamrel", "SaveWinPosition"};
inline constexpr Setting<int32_t> SOT{"Tamrel", "SOT"};
inline constexpr Setting<int32_t> Top{"Tamrel", "Top"};
inline constexpr Setting<int32_t> Left{"Tamrel", "Left"};
inline constexpr Setting<int32_t> CParamsTop{"Tamrel", "CParamsTop"};
inline constexpr Setting<int32_t> CParamsLeft{"Tamrel", "CParamsLeft"};
inline constexpr Setting<int32_t> SEditorTop{"Tamrel", "SEditorTop"};
inline constexpr Setting<int32_t> SEditorLeft{"Tamrel", "SEditorLeft"};
inline constexpr Setting<int32_t> SEditorHeight{"Tamrel", "SEditorHeight"};
inline constexpr Setting<int32_t> SEditorWidth{"Tamrel", "SEditorWidth"};
inline constexpr Setting<int32_t> HouseControlTop{"Tamrel", "HouseControlTop"};
inline constexpr Setting<int32_t> HouseControlLeft{"Tamrel", "HouseControlLeft"};
inline constexpr Setting<int32_t> ShipControlTop{"Tamrel", "ShipControlTop"};
inline constexpr Setting<int32_t> ShipControlLeft{"Tamrel", "ShipControlLeft"};
inline constexpr Setting<int32_t> AnimalControlTop{"Tamrel", "AnimalControlTop"};
inline constexpr Setting<int32_t> AnimalControlLeft{"Tamrel", "AnimalControlLeft"};
inline constexpr Setting<int32_t> AutoOpenWin{"Tamrel", "AutoOpenWin"};
inline constexpr Setting<bool> ShowScriptNames{"Tamrel", "ShowScriptNames"};
inline constexpr Setting<bool> ShowRuningScript{"Tamrel", "ShowRuningScript"};
inline constexpr Setting<int32_t> ShowStat{"Tamrel", "ShowStat"};
inline constexpr Setting<int32_t> MacrosRepCountIdx{"Tamrel", "MacrosRepCountIdx"};
inline constexpr Setting<int32_t> ShowCoordsInCaption{"Tamrel", "ShowCoordsInCaption"};
inline constexpr Setting<bool> SaveOnExit{"Tamrel", "SaveOnExit"};
inline constexpr Setting<bool> TamrelHideOnMaximize{"Tamrel", "TamrelHideOnMaximize"};
inline constexpr Setting<bool> StopUnknownCommand{"Tamrel", "StopUnknownCommand"};
inline constexpr Setting<int32_t> ShowCharParamsScript{"Tamrel", "ShowCharParamsScript"};
inline constexpr Setting<bool> ShowHex{"Tamrel", "ShowHex"};
inline constexpr Setting<bool> MoveMouseBack{"Tamrel", "MoveMouseBack"};
inline constexpr Setting<int32_t> TypeCharParamsForm{"Tamrel", "TypeCharParamsForm"};
inline constexpr Setting<int32_t> ErrorReadCP{"Tamrel", "ErrorReadCP"};
inline constexpr Setting<bool> MinToTray{"Tamrel", "MinToTray"};
inline constexpr Setting<bool> GMPageAlarm{"Tamrel", "GMPageAlarm"};
inline constexpr Setting<int32_t> Language{"Tamrel", "Language"};
inline constexpr Setting<int32_t> Fl{"Tamrel", "Fl"};
inline constexpr Setting<int32_t> ScriptHeight{"Tamrel", "ScriptHeight"};
inline constexpr Setting<int32_t> ScriptWidth{"Tamrel", "ScriptWidth"};
inline constexpr Setting<bool> ShowAllWindows{"Tamrel", "ShowAllWindows"};

// [Client]
inline constexpr Setting<std::string> ClientVersionName{"Client", "Version"};
// The constant names need not match the file keys: ClientVersionName reads key "Version" as text
// and ClientVersion reads key "Number" as an integer.
inline constexpr Setting<int32_t> ClientVersion{"Client", "Number"};
inline constexpr Setting<int32_t> UOPriority{"Client", "UOPriority"};
inline constexpr Setting<bool> StartUOMinimized{"Client", "StartUOMinimized"};
inline constexpr Setting<bool> StartUOOnly{"Client", "StartUOOnly"};

// [Click]
inline constexpr Setting<int32_t> ClickMouse{"Click", "Mouse"};
// Interval, coordinates and quantity are stored as text, so get returns a std::string and no
// numeric check is made when they are read.
inline constexpr Setting<std::string> ClickMouseInterval{"Click", "Interval_m"};
inline constexpr Setting<std::string> ClickMouseCoords{"Click", "Coords"};
inline constexpr Setting<std::string> ClickMouseCount{"Click", "Quantity_m"};

// [Screen_saver]
inline constexpr Setting<bool> ShotDate{"Screen_saver", "Date"};
inline constexpr Setting<bool> ShotJpg{"Screen_saver", "Jpg"};
inline constexpr Setting<int32_t> ShotJpgQuality{"Screen_saver", "Jpg_quality"};
inline constexpr Setting<std::string> ShotPath{"Screen_saver", "Path"};
inline constexpr Setting<int32_t> ShotScreenType{"Screen_saver", "ScreenType"};

// [Hotkeys]
inline constexpr Setting<bool> EnableHK{"Hotkeys", "EnableHK"};

// [Script]
inline constexpr Setting<int32_t> InsertXY{"Script", "InsertXY"};
// The constant is DetColor while the file key is "Det_color"; only the key string takes part in
// the lookup.
inline constexpr Setting<bool> DetColor{"Script", "Det_color"};
inline constexpr Setting<bool> AddSpace{"Script", "Add_Space"};
inline constexpr Setting<std::string> LastObjectNum{"Script", "LastObjectNum"};
inline constexpr Setting<std::string> LastObject{"Script", "LastObject"};
inline constexpr Setting<std::string> LastObjectDesc{"Script", "LastObjectDesc"};
inline constexpr Setting<std::string> LastTargetNum{"Script", "LastTargetNum"};
inline constexpr Setting<std::string> LastTarget{"Script", "LastTarget"};
inline constexpr Setting<std::string> LastTargetDesc{"Script", "LastTargetDesc"};
inline constexpr Setting<int32_t> FontColor{"Script", "FontColor"};
inline constexpr Setting<int32_t> FontSize{"Script", "FontSize"};
inline constexpr Setting<std::string> FontName{"Script", "FontName"};
inline constexpr Setting<int32_t> FontStyle{"Script", "FontStyle"};
inline constexpr Setting<int32_t> TabSize{"Script", "TabSize"};
// ScriptDelayDef is text while SendExDelayDef below is an integer. Declaring ScriptDelayDef as
// Setting<int32_t> would not build, since its table row, found by this constant, is not of Integer
// type.
inline constexpr Setting<std::string> ScriptDelayDef{"Script", "ScriptDelayDef"};
inline constexpr Setting<std::string> PauseNil{"Script", "PauseNil"};
inline constexpr Setting<bool> ShowScriptProcessing{"Script", "ShowScriptProcessing"};
inline constexpr Setting<bool> LockOnStartup{"Script", "LockOnStartup"};
inline constexpr Setting<bool> PauseSOnClientClose{"Script", "PauseSOnClientClose"};
inline constexpr Setting<bool> ShowTimerVariable{"Script", "ShowTimerVariable"};
inline constexpr Setting<int32_t> SendExDelayDef{"Script", "SendExDelayDef"};
inline constexpr Setting<int32_t> MouseClicksDelay{"Script", "MouseClicksDelay"};

// [Alarm]
inline constexpr Setting<int32_t> AlarmHour{"Alarm", "Hour"};
inline constexpr Setting<int32_t> AlarmMin{"Alarm", "Min"};
// "Delay" also appears under [Auto_Move]; the two stay apart because the section is part of both
// the check and the stored id.
inline constexpr Setting<std::string> AlarmDelay{"Alarm", "Delay"};

// [Auto_Move]
inline constexpr Setting<bool> MoveMouse{"Auto_Move", "MoveMouse"};
// DragWaitAfterLift names key "Delay" and DragWaitAfterAmount names "DelayAfterEnter", both stored
// as text.
inline constexpr Setting<std::string> DragWaitAfterLift{"Auto_Move", "Delay"};
inline constexpr Setting<std::string> DragWaitAfterAmount{"Auto_Move", "DelayAfterEnter"};
inline constexpr Setting<bool> MoveSaveCount{"Auto_Move", "SaveCount"};

// Keys that come in rows, in file order.
// The key channels 1 to 5 of the clicker: the key, its interval, backspace, count
inline constexpr Setting<int32_t> ClickKey[5] = {
    {"Click", "Key_1"}, {"Click", "Key_2"}, {"Click", "Key_3"}, {"Click", "Key_4"}, {"Click", "Key_5"}};
// Each element is a Setting built from its own braced pair, so every entry is checked on its own.
// Indexes start at 0 while the file numbers from 1: ClickKeyInterval[2] is "Interval_k3".
inline constexpr Setting<std::string> ClickKeyInterval[5] = {
    {"Click", "Interval_k1"}, {"Click", "Interval_k2"}, {"Click", "Interval_k3"}, {"Click", "Interval_k4"},
    {"Click", "Interval_k5"}};
// ClickKeyBackspace[i] belongs to the same channel as ClickKey[i], ClickKeyInterval[i] and
// ClickKeyCount[i]; only the shared index ties them together.
inline constexpr Setting<bool> ClickKeyBackspace[5] = {
    {"Click", "SendBS_k1"}, {"Click", "SendBS_k2"}, {"Click", "SendBS_k3"}, {"Click", "SendBS_k4"},
    {"Click", "SendBS_k5"}};
// Counts are text like the intervals; ClickKeyCount[4] is "Quantity_k5".
inline constexpr Setting<std::string> ClickKeyCount[5] = {
    {"Click", "Quantity_k1"}, {"Click", "Quantity_k2"}, {"Click", "Quantity_k3"}, {"Click", "Quantity_k4"},
    {"Click", "Quantity_k5"}};
// The 27 fixed hotkeys, in the order of the hotkey table
inline constexpr Setting<std::string> FixedHotkey[27] = {
    {"Hotkeys", "Scr"}, {"Hotkeys", "SScript"}, {"Hotkeys", "Rec"}, {"Hotkeys", "RecStop"}, {"Hotkeys", "Play"},
    {"Hotkeys", "SNames"}, {"Hotkeys", "Move_1"}, {"Hotkeys", "1"}, {"Hotkeys", "2"}, {"Hotkeys", "3"},
    {"Hotkeys", "4"}, {"Hotkeys", "5"}, {"Hotkeys", "Mes"}, {"Hotkeys", "TamrelUO"}, {"Hotkeys", "Move_2"},
    {"Hotkeys", "Move_3"}, {"Hotkeys", "SetMove_1"}, {"Hotkeys", "SetMove_2"}, {"Hotkeys", "SetMove_3"},
    {"Hotkeys", "PScript"}, {"Hotkeys", "CharParams"}, {"Hotkeys", "LockAllScriptToUO"},
    {"Hotkeys", "ClipboardConsoleText"}, {"Hotkeys", "Transp"}, {"Hotkeys", "PathF"}, {"Hotkeys", "CrimAct"},
    {"Hotkeys", "ARun"}};
// Auto-move points 1 to 3 ("Coords", "Coords2", "Coords3"), their counts and StoD marks
inline constexpr Setting<std::string> MovePoint[3] = {
    {"Auto_Move", "Coords"}, {"Auto_Move", "Coords2"}, {"Auto_Move", "Coords3"}};
// MovePoint[0] is "Coords" with no digit while MoveCount[0] is "MoveCount1", so the index, not a
// shared suffix, ties a point to its count and its StoD mark.
inline constexpr Setting<int32_t> MoveCount[3] = {
    {"Auto_Move", "MoveCount1"}, {"Auto_Move", "MoveCount2"}, {"Auto_Move", "MoveCount3"}};
// StoD1 to StoD3 pair with MovePoint[0] to MovePoint[2] in that order.
inline constexpr Setting<bool> MoveStoD[3] = {
    {"Auto_Move", "StoD1"}, {"Auto_Move", "StoD2"}, {"Auto_Move", "StoD3"}};
// The house panel's phrases, in the order of its buttons
inline constexpr Setting<std::string> HousePhrase[7] = {
    {"HouseMenu", "LockDown"}, {"HouseMenu", "Secure"}, {"HouseMenu", "Release"}, {"HouseMenu", "Ban"},
    {"HouseMenu", "Trash"}, {"HouseMenu", "Remove"}, {"HouseMenu", "Strongbox"}};

}  // namespace key
}  // namespace tamrel
