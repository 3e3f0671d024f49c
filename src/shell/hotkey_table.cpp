/*
 * Defines the fixed hotkeys and the text form of a hotkey: how a combination is shown, and how a
 * record of five comma-separated fields is parsed, checked, written and applied to an entry.
 * ParseHotkeyRecord and HotkeyRecordProblem test the same things in the same order, one giving the
 * record and the other a message. FormatHotkeyRecord writes what the parser reads back.
 */
#include "shell/hotkey_table.h"

#include <vector>

#include "client/key_names.h"
#include "text/text1251.h"

namespace tamrel {

// Captions are texts 600 to 626 of the string tables.
const std::array<FixedHotkey, kFixedHotkeyCount> kFixedHotkeys = {{
    {"hkScr", 0, "PrintScreen", 1600},
    {"hkSScript", kModAlt, "Delete", 1601},
    {"hkRec", kModAlt, "Insert", 1602},
    {"hkRecStop", kModAlt, "Home", 1603},
    {"hkPlay", kModAlt, "End", 1604},
    {"hkSNames", 0, "Insert", 1605},
    {"hkMove_1", kModCtrl, "C", 1606},
    {"hk1", kModCtrl, "1", 1607},
    {"hk2", kModCtrl, "2", 1608},
    {"hk3", kModCtrl, "3", 1609},
    {"hk4", kModCtrl, "4", 1610},
    {"hk5", kModCtrl, "5", 1611},
    {"hkMes", kModCtrl, "M", 1612},
    {"hkTamrelUO", kModCtrl, "U", 1613},
    {"hkMove_2", kModCtrl, "X", 1614},
    {"hkMove_3", kModCtrl, "Z", 1615},
    {"hkSetMove_1", kModAlt, "C", 1616},
    {"hkSetMove_2", kModAlt, "X", 1617},
    {"hkSetMove_3", kModAlt, "Z", 1618},
    {"hkPScript", 0, "Pause", 1619},
    {"hkCharParams", kModCtrl, "P", 1620},
    {"hkLockAllScriptToUO", kModCtrl | kModAlt, "A", 1621},
    {"hkClipboardConsoleText", kModCtrl, "Insert", 1622},
    {"hkTransp", kModAlt, "1", 1623},
    {"hkPathF", kModAlt, "2", 1624},
    {"hkCrimAct", kModAlt, "3", 1625},
    {"hkARun", kModAlt, "G", 1626},
}};

std::string KeyText(uint8_t shift, std::string_view key) {
    std::string text(key);
    // Each prefix goes in front of the text so far, Shift first, then Alt, then Ctrl, so Ctrl and
    // Alt with key "A" read "Ctrl + Alt + A".
    if (shift & kModShift) text = "Shift + " + text;
    if (shift & kModAlt) text = "Alt + " + text;
    if (shift & kModCtrl) text = "Ctrl + " + text;
    return text;
}

namespace {

std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // A text with no comma is one field, the empty text included; "a,,b" gives three fields,
        // and a trailing comma adds an empty last one.
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// The key name as the key-name table spells it; none when it has no such key.
std::optional<std::string> CanonicalKey(std::string_view name) {
    // Lowering both sides makes the match case-insensitive, and the table's own spelling is what
    // gets stored.
    const std::string lowered = Lower1251(name);
    for (const auto& k : client::KeyNames)
        if (Lower1251(k.name) == lowered) return std::string(k.name);
    return std::nullopt;
}

}  // namespace

std::optional<HotkeyRecord> ParseHotkeyRecord(std::string_view text) {
    // A key named "," cannot stand in a comma-separated record: it is read
    // as the empty fields around it would be, and the field count tells.
    const auto fields = SplitFields(text);
    if (fields.size() != 5) return std::nullopt;
    HotkeyRecord r;
    // Any first field other than "true", in any case, reads as disabled rather than failing the
    // record.
    r.enabled = Lower1251(fields[0]) == "true";
    // An empty key is accepted here, and ApplyHotkeyRecord then only switches the entry off.
    if (!fields[1].empty()) {
        auto key = CanonicalKey(fields[1]);
        if (!key) return std::nullopt;
        r.key = *key;
    }
    const uint8_t bits[3] = {kModShift, kModAlt, kModCtrl};
    for (int i = 0; i < 3; ++i) {
        const std::string_view f = fields[static_cast<size_t>(2 + i)];
        // Fields 2 to 4 are Shift, Alt and Ctrl and must be exactly "0" or "1", so "True,<listed
        // key>,0,1,1" gives kModAlt | kModCtrl.
        if (f == "1") r.shift |= bits[i];
        else if (f != "0") return std::nullopt;
    }
    return r;
}

std::string HotkeyRecordProblem(std::string_view text) {
    const auto fields = SplitFields(text);
    if (fields.size() != 5)
        return std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
               " where a hotkey record has 5 (enabled, key, Shift, Alt, Ctrl)";
    if (!fields[1].empty() && !CanonicalKey(fields[1]))
        return "the key \"" + std::string(fields[1]) + "\" does not exist";
    const char* names[3] = {"Shift", "Alt", "Ctrl"};
    for (int i = 0; i < 3; ++i) {
        const std::string_view f = fields[static_cast<size_t>(2 + i)];
        if (f != "0" && f != "1") return std::string(names[i]) + " is \"" + std::string(f) + "\", not 0 or 1";
    }
    return {};
}

std::string FormatHotkeyRecord(bool enabled, std::string_view key, uint8_t shift) {
    // The parser reads "True" and "False" back through its case-insensitive test.
    std::string r = enabled ? "True," : "False,";
    r += key;
    r += (shift & kModShift) ? ",1" : ",0";
    r += (shift & kModAlt) ? ",1" : ",0";
    r += (shift & kModCtrl) ? ",1" : ",0";
    return r;
}

void ApplyHotkeyRecord(HotkeyEntry& entry, const HotkeyRecord& record) {
    // The entry keeps its previous key and shift, so a record with no key disables it without
    // losing the combination.
    if (record.key.empty()) {
        entry.enabled = false;
        return;
    }
    entry.key = record.key;
    entry.shift = record.shift;
    entry.enabled = record.enabled;
}

std::string SlotHotkeyName(int slot) { return "hkScriptHKList_" + std::to_string(slot); }

std::optional<int> SlotOfHotkeyName(std::string_view name) {
    constexpr std::string_view prefix = "hkScriptHKList_";
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return std::nullopt;
    int n = 0;
    for (char c : name.substr(prefix.size())) {
        // n is tested before each digit, so a long run stops early; "007" reads as 7, and "99" is
        // refused by the final test.
        if (c < '0' || c > '9' || n > 98) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n <= 98 ? std::optional<int>(n) : std::nullopt;
}

HotkeyTable::HotkeyTable() {
    for (int i = 0; i < kFixedHotkeyCount; ++i) {
        const FixedHotkey& f = kFixedHotkeys[static_cast<size_t>(i)];
        entries_[static_cast<size_t>(i)] = {f.name, f.shift, f.key, false};
    }
    // Slot entries start as Alt + S, off and unnamed, until nameSlot names one.
    for (int i = kFirstSlotHotkey; i < kHotkeyCount; ++i) entries_[static_cast<size_t>(i)] = {"", kModAlt, "S", false};
}

}  // namespace tamrel
