/*
 * Keeps the system's registrations in step with the hotkey table. items_ maps each registered
 * entry to its id and is what active() reads, while kept_ holds stored records this session could
 * not use, which record() gives back unchanged. Every registration goes through activateEntry,
 * which claims the entry's named mutex before registering, and release undoes both.
 */
#include "shell/hotkey_registry.h"

#include "client/key_names.h"

namespace tamrel {

std::string HotkeyMutexName(uint8_t shift, std::string_view key) { return "Tamrelmutex_" + KeyText(shift, key); }

HotkeyRegistry::~HotkeyRegistry() {
    while (!items_.empty()) release(items_.begin()->first);
}

void HotkeyRegistry::switchOn(bool on) {
    if (on == switchedOn_) return;
    switchedOn_ = on;
    if (!on) {
        while (!items_.empty()) release(items_.begin()->first);
        return;
    }
    for (int i = 0; i < kHotkeyCount; ++i) {
        const HotkeyEntry& e = table_[i];
        // Slot entries with no name, whose tabs were removed, stay unregistered even when enabled.
        if (e.enabled && (i < kFixedHotkeyCount || !e.name.empty())) activateEntry(i);
    }
}

bool HotkeyRegistry::activate(int entry) {
    kept_.erase(entry);  // the player's own choice now
    return activateEntry(entry);
}

bool HotkeyRegistry::activateEntry(int entry) {
    HotkeyEntry& e = table_[entry];
    // Nothing is touched when hotkeys are off or the entry has no key, so the entry's enabled mark
    // stays as it was.
    if (!switchedOn_ || e.key.empty()) return false;
    if (active(entry)) release(entry);
    const auto vk = client::FindKeyName(e.key);
    // An unknown key, or a mutex another copy holds, clears enabled, so the next switch-on skips
    // the entry.
    if (!vk || !system_.claimMutex(entry, HotkeyMutexName(e.shift, e.key))) {
        e.enabled = false;
        return false;
    }
    // Ids grow with each registration and are not reused, so an entry registered again gets a new
    // id.
    const int id = kHotkeyIdBase + nextItemNumber_++;
    items_[entry] = id;
    // A combination another program holds is not reported: it never fires.
    system_.registerHotkey(id, e.shift, *vk);
    e.enabled = true;
    return true;
}

void HotkeyRegistry::release(int entry) {
    auto it = items_.find(entry);
    if (it == items_.end()) return;
    system_.unregisterHotkey(it->second);
    system_.releaseMutex(entry);
    items_.erase(it);
}

void HotkeyRegistry::deactivate(int entry) {
    kept_.erase(entry);
    release(entry);
    table_[entry].enabled = false;
}

std::string HotkeyRegistry::shownKeyText(int entry) const {
    const HotkeyEntry& e = table_[entry];
    return active(entry) ? KeyText(e.shift, e.key) : std::string();
}

bool HotkeyRegistry::change(int entry, uint8_t shift, const std::string& key) {
    // An unknown key refuses the change before anything is released.
    if (!client::FindKeyName(key)) return false;
    deactivate(entry);
    table_[entry].shift = shift;
    table_[entry].key = key;
    return activate(entry);
}

std::string HotkeyRegistry::record(int entry) const {
    if (const auto kept = kept_.find(entry); kept != kept_.end()) return kept->second;
    const HotkeyEntry& e = table_[entry];
    return FormatHotkeyRecord(active(entry), e.key, e.shift);
}

bool HotkeyRegistry::loadRecord(int entry, std::string_view text) {
    const auto r = ParseHotkeyRecord(text);
    if (!r) {
        kept_[entry] = std::string(text);
        return false;
    }
    kept_.erase(entry);
    release(entry);
    ApplyHotkeyRecord(table_[entry], *r);
    // A combination taken already (by an entry read before, or another copy
    // of the program) is not registered now, but stays stored as it was.
    if (table_[entry].enabled && !activateEntry(entry)) kept_[entry] = std::string(text);
    return true;
}

void HotkeyRegistry::nameSlot(int slot) {
    table_[HotkeyTable::SlotEntry(slot)].name = SlotHotkeyName(slot);
}

void HotkeyRegistry::clearSlot(int slot) {
    const int entry = HotkeyTable::SlotEntry(slot);
    kept_.erase(entry);
    if (active(entry)) deactivate(entry);
    table_[entry].name.clear();
}

std::optional<int> HotkeyRegistry::entryOfId(int id) const {
    for (const auto& [entry, itemId] : items_)
        if (itemId == id) return entry;
    return std::nullopt;
}

}  // namespace tamrel
