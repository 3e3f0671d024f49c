#pragma once
// Which hotkeys are registered with the system: the "Enable HotKeys" switch,
// activating and deactivating an entry (with the named mutex that keeps two
// running copies from claiming one combination), editing an entry, and the
// look-up of a fired registration. The system's side is HotkeySystem.
#include <map>
#include <optional>
#include <string>

#include "shell/hotkey_table.h"

namespace tamrel {

inline constexpr int kHotkeyIdBase = 0xA000;

class HotkeySystem {
public:
    virtual ~HotkeySystem() = default;
    // Creates the named mutex for an entry; false when another copy of the
    // program holds it or it cannot be created.
    virtual bool claimMutex(int entry, const std::string& name) = 0;
    virtual void releaseMutex(int entry) = 0;
    // Registers an id for the application's window; the result only tells
    // whether the hotkey will fire.
    virtual bool registerHotkey(int id, uint8_t shift, uint8_t vk) = 0;
    virtual void unregisterHotkey(int id) = 0;
};

// "Tamrelmutex_" + key text.
std::string HotkeyMutexName(uint8_t shift, std::string_view key);

class HotkeyRegistry {
public:
    explicit HotkeyRegistry(HotkeySystem& system) : system_(system) {}
    ~HotkeyRegistry();
    HotkeyRegistry(const HotkeyRegistry&) = delete;
    HotkeyRegistry& operator=(const HotkeyRegistry&) = delete;

    HotkeyTable& table() { return table_; }
    const HotkeyTable& table() const { return table_; }

    // "Enable HotKeys": on registers every enabled entry; off releases every
    // registration and clears the marks, keeping which entries are enabled.
    bool switchedOn() const { return switchedOn_; }
    void switchOn(bool on);
    // While the settings are read, switching on registers nothing yet: each
    // record read then activates its own entry.
    void switchOnForReading() { switchedOn_ = true; }

    // A box became checked or a row marked: false when refused (another copy
    // holds the combination, or hotkeys are off).
    bool activate(int entry);
    // A box became unchecked or a row's mark was cleared.
    void deactivate(int entry);
    // Registered now: the box checked, the row marked "X".
    bool active(int entry) const { return items_.count(entry) != 0; }
    // What the key-text button (or column 3) shows: empty unless active.
    std::string shownKeyText(int entry) const;
    // Apply of the edit panel: release, take the new combination, activate.
    bool change(int entry, uint8_t shift, const std::string& key);

    // The record the settings file stores; its first field is whether the
    // entry is active. A record that was read but could not be used (a
    // malformed one, or an enabled one whose combination was taken) is
    // given back as it was stored until the player changes the entry: what
    // failed this session is not written over the player's setting.
    std::string record(int entry) const;
    // Reads a record into an entry and activates it when enabled; false for
    // a malformed record, which changes nothing else.
    bool loadRecord(int entry, std::string_view text);

    // The slot's tab was created / removed.
    void nameSlot(int slot);
    void clearSlot(int slot);

    // The entry of a fired registration id.
    std::optional<int> entryOfId(int id) const;

private:
    void release(int entry);
    bool activateEntry(int entry);

    HotkeySystem& system_;
    HotkeyTable table_;
    bool switchedOn_ = false;
    std::map<int, int> items_;  // entry -> registration id
    std::map<int, std::string> kept_;  // entry -> the stored record it could not use
    int nextItemNumber_ = 0;
};

}  // namespace tamrel
