#pragma once
// The table of global hotkeys: 27 fixed entries and one per script slot,
// their records in the settings file ("True,F1,1,1,1") and the key text
// that names a combination ("Ctrl + Alt + Shift + F1").
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamrel {

// Modifier bits of an entry.
inline constexpr uint8_t kModShift = 1, kModAlt = 2, kModCtrl = 4;

inline constexpr int kFixedHotkeyCount = 27;
inline constexpr int kHotkeyCount = 126;  // the fixed ones and slots 0 to 98
inline constexpr int kFirstSlotHotkey = kFixedHotkeyCount;

// What a fixed hotkey does when it fires, in table order.
enum class HotkeyAction : int {
    Screenshot, StartScript, MacroRecord, MacroStop, MacroPlay, ShowNames, AutoMove1,
    Button1, Button2, Button3, Button4, Button5, MessageBar, SwitchWindow, AutoMove2, AutoMove3,
    SetAutoMove1, SetAutoMove2, SetAutoMove3, PauseScript, CharPanel, LockAllScripts, CopyConsoleText,
    Transparency, Pathfinding, CriminalActions, AlwaysRun,
    SlotScript,  // the per-script hotkey of a slot entry
};

struct FixedHotkey {
    const char* name;  // "hkScr"; the settings key is the name without "hk"
    uint8_t shift;
    const char* key;
    int caption;  // text number of the check box caption
};

extern const std::array<FixedHotkey, kFixedHotkeyCount> kFixedHotkeys;

struct HotkeyEntry {
    std::string name;  // empty for a slot entry whose slot has no tab
    uint8_t shift = 0;
    std::string key;   // a name of the key-name table
    bool enabled = false;
};

// "Ctrl + Alt + Shift + A": the key, preceded by each set modifier.
std::string KeyText(uint8_t shift, std::string_view key);

// One record of section "Hotkeys": enabled, key name, Shift, Alt, Ctrl.
struct HotkeyRecord {
    bool enabled = false;
    std::string key;
    uint8_t shift = 0;
};
// None for a record that is not five fields with "0"/"1" modifiers and a
// known (or empty) key name.
std::optional<HotkeyRecord> ParseHotkeyRecord(std::string_view text);
// Why ParseHotkeyRecord refuses a record, in words: "the key \"F99\" does
// not exist", ...; empty for a record it reads.
std::string HotkeyRecordProblem(std::string_view text);
std::string FormatHotkeyRecord(bool enabled, std::string_view key, uint8_t shift);
// A record with a key sets the entry; one without leaves key and modifiers
// and disables it.
void ApplyHotkeyRecord(HotkeyEntry& entry, const HotkeyRecord& record);

// "hkScriptHKList_5" for slot 5, and back (none for other names).
std::string SlotHotkeyName(int slot);
std::optional<int> SlotOfHotkeyName(std::string_view name);

// The 126 entries with their designed defaults; slot entries unnamed.
class HotkeyTable {
public:
    HotkeyTable();
    HotkeyEntry& operator[](int index) { return entries_.at(static_cast<size_t>(index)); }
    const HotkeyEntry& operator[](int index) const { return entries_.at(static_cast<size_t>(index)); }
    static int SlotEntry(int slot) { return kFirstSlotHotkey + slot; }
    static HotkeyAction ActionOf(int index) {
        return index < kFixedHotkeyCount ? static_cast<HotkeyAction>(index) : HotkeyAction::SlotScript;
    }

private:
    std::array<HotkeyEntry, kHotkeyCount> entries_;
};

}  // namespace tamrel
