// The hotkey table, its records and key texts, and the registration rules:
// the "Enable HotKeys" switch, editing, and one holder per combination.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "client/key_names.h"
#include "i18n/messages.h"
#include "shell/hotkey_registry.h"
#include "shell/settings_io.h"

namespace tamrel {
namespace {

// The system of one running copy; `mutexes` is shared by every copy.
struct FakeSystem : HotkeySystem {
    // The set is held by reference, so two FakeSystem objects built on one set see each other's
    // claimed names. That is how ASecondCopyFindsTheCombinationTaken plays a second running copy.
    explicit FakeSystem(std::set<std::string>& shared) : mutexes(shared) {}
    bool claimMutex(int entry, const std::string& name) override {
        // insert(...).second is false when the name is already in the shared set, whichever copy
        // put it there. The claim then fails and nothing is recorded in held.
        if (!mutexes.insert(name).second) return false;
        // Remembering the name per entry lets releaseMutex erase the right name without being told
        // it.
        held[entry] = name;
        return true;
    }
    void releaseMutex(int entry) override {
        // held.at throws for an entry that holds no mutex, so a release without a matching
        // successful claim makes the test fail.
        mutexes.erase(held.at(entry));
        held.erase(entry);
    }
    bool registerHotkey(int id, uint8_t shift, uint8_t vk) override {
        // Registration here always succeeds, so the only refusal the registry can meet from this
        // fake is a taken mutex.
        registered[id] = {shift, vk};
        return true;
    }
    // Expecting exactly one erased id catches both unregistering an id that was never registered
    // and unregistering the same id twice.
    void unregisterHotkey(int id) override { EXPECT_EQ(registered.erase(id), 1u); }

    std::set<std::string>& mutexes;
    std::map<int, std::string> held;
    std::map<int, std::pair<uint8_t, uint8_t>> registered;
};

// Positions of entries in the hotkey table, passed as the entry argument of the table and registry
// calls below.
constexpr int kPrintScreen = 0, kStartScript = 1, kButton1 = 7, kMessage = 12, kLockAll = 21;

TEST(HotkeyTable, FixedEntriesSlotEntriesAndKeyTexts) {
    HotkeyTable table;
    EXPECT_EQ(table[kStartScript].name, "hkSScript");
    EXPECT_EQ(KeyText(table[kStartScript].shift, table[kStartScript].key), "Alt + Delete");
    EXPECT_EQ(KeyText(table[kLockAll].shift, table[kLockAll].key), "Ctrl + Alt + A");
    EXPECT_EQ(KeyText(table[kPrintScreen].shift, table[kPrintScreen].key), "PrintScreen");
    // KeyText writes the modifiers as Ctrl, Alt, Shift joined with " + ", and writes the key alone
    // when no modifier bit is set, as for PrintScreen.
    EXPECT_EQ(KeyText(kModCtrl | kModAlt | kModShift, "F1"), "Ctrl + Alt + Shift + F1");
    EXPECT_EQ(KeyText(kModShift, "A"), "Shift + A");
    EXPECT_EQ(table[kButton1].key, "1");
    EXPECT_EQ(HotkeyTable::ActionOf(kButton1), HotkeyAction::Button1);
    EXPECT_EQ(HotkeyTable::ActionOf(26), HotkeyAction::AlwaysRun);
    EXPECT_EQ(HotkeyTable::ActionOf(HotkeyTable::SlotEntry(98)), HotkeyAction::SlotScript);
    // Slot 98 maps to the last table entry, and a name ending in _99 is refused below, so no slot
    // name points past the table.
    EXPECT_EQ(HotkeyTable::SlotEntry(98), kHotkeyCount - 1);
    // Every default names a key of the key-name table.
    for (int i = 0; i < kHotkeyCount; ++i) EXPECT_TRUE(client::FindKeyName(table[i].key)) << i;
    // The two slot-name functions round-trip for slot 5, and a cut-off prefix parses to no slot at
    // all.
    EXPECT_EQ(SlotHotkeyName(5), "hkScriptHKList_5");
    EXPECT_EQ(SlotOfHotkeyName("hkScriptHKList_5"), 5);
    EXPECT_EQ(SlotOfHotkeyName("hkScriptHKList_99"), std::nullopt);
    EXPECT_EQ(SlotOfHotkeyName("hkScr"), std::nullopt);
}

TEST(HotkeyRecord, ReadsAndWritesTheFiveFields) {
    struct Case {
        const char* text;
        bool valid;
        bool enabled;
        const char* key;
        uint8_t shift;
    };
    // Only the first field decides enabled, matched without case, so "yes" still gives a valid but
    // disabled record. The key may be empty, but a named key must exist in the key table. Each
    // modifier must be exactly 0 or 1, and there must be exactly five fields.
    const Case cases[] = {
        {"True,F1,1,1,1", true, true, "F1", kModShift | kModAlt | kModCtrl},
        {"TRUE,delete,0,1,0", true, true, "Delete", kModAlt},  // names as the key table spells them
        {"yes,A,0,0,1", true, false, "A", kModCtrl},          // only "true" enables
        {"False,,0,0,0", true, false, "", 0},
        {"True,F1,1,1", false, false, "", 0},          // four fields
        {"True,F1,1,1,1,1", false, false, "", 0},      // six
        {"True,NoSuchKey,0,0,0", false, false, "", 0},
        {"True,F1,2,0,0", false, false, "", 0},
        {"True,F1,,0,0", false, false, "", 0},
        {"", false, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = ParseHotkeyRecord(c.text);
        // ASSERT rather than EXPECT: after a wrong validity verdict the field checks below would
        // dereference an empty optional.
        ASSERT_EQ(r.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(r->enabled, c.enabled);
        EXPECT_EQ(r->key, c.key);
        EXPECT_EQ(r->shift, c.shift);
    }
    EXPECT_EQ(FormatHotkeyRecord(true, "F1", kModShift | kModAlt | kModCtrl), "True,F1,1,1,1");
    EXPECT_EQ(FormatHotkeyRecord(false, "Delete", kModAlt), "False,Delete,0,1,0");
    // A record without a key keeps the entry's combination and disables it.
    HotkeyEntry e{"hkSScript", kModAlt, "Delete", true};
    // This record asks for enabled and all three modifiers, yet with an empty key none of those
    // fields is taken.
    ApplyHotkeyRecord(e, *ParseHotkeyRecord("True,,1,1,1"));
    EXPECT_EQ(KeyText(e.shift, e.key), "Alt + Delete");
    EXPECT_FALSE(e.enabled);
}

class HotkeyRegistryTest : public ::testing::Test {
protected:
    // Declared before system and hotkeys because each of these members refers to the one above it.
    // Members are built in declaration order, so each reference binds to an object that already
    // exists.
    std::set<std::string> mutexes;
    FakeSystem system{mutexes};
    HotkeyRegistry hotkeys{system};
};

TEST_F(HotkeyRegistryTest, ActivatingRegistersByItemNumberAndFindsTheEntryOfAnId) {
    hotkeys.switchOn(true);
    ASSERT_TRUE(hotkeys.activate(kStartScript));
    ASSERT_TRUE(hotkeys.activate(kButton1));
    EXPECT_EQ(system.registered.size(), 2u);
    // Here entry 1 received id 0xA000 and entry 7 received 0xA001, so the id does not equal the
    // table index. The pair holds the modifier bits and the virtual key: 0x2E for Delete, 0x31 for
    // the digit 1.
    EXPECT_EQ(system.registered.at(0xA000), (std::pair<uint8_t, uint8_t>{kModAlt, 0x2E}));
    EXPECT_EQ(system.registered.at(0xA001), (std::pair<uint8_t, uint8_t>{kModCtrl, 0x31}));
    EXPECT_EQ(hotkeys.entryOfId(0xA001), kButton1);
    EXPECT_EQ(hotkeys.entryOfId(0xA002), std::nullopt);
    // The mutex name is a fixed prefix followed by the key text, so entries with the same
    // combination, in this copy or another, compete for one name.
    EXPECT_TRUE(mutexes.count("Tamrelmutex_Alt + Delete"));
    EXPECT_EQ(hotkeys.shownKeyText(kButton1), "Ctrl + 1");
    EXPECT_EQ(hotkeys.record(kButton1), "True,1,0,0,1");
    // Deactivation flips only the first record field to False and keeps the combination. It drops
    // the shown text, the mutex and the system registration.
    hotkeys.deactivate(kButton1);
    EXPECT_EQ(hotkeys.shownKeyText(kButton1), "");
    EXPECT_EQ(hotkeys.record(kButton1), "False,1,0,0,1");
    EXPECT_FALSE(mutexes.count("Tamrelmutex_Ctrl + 1"));
    EXPECT_EQ(system.registered.size(), 1u);
}

TEST_F(HotkeyRegistryTest, SwitchingOffAndOnRestoresExactlyTheEnabledHotkeys) {
    hotkeys.switchOn(true);
    hotkeys.activate(kPrintScreen);
    hotkeys.activate(kButton1);
    hotkeys.nameSlot(3);
    hotkeys.activate(HotkeyTable::SlotEntry(3));
    hotkeys.activate(kStartScript);
    hotkeys.deactivate(kStartScript);
    // Switching off must leave no registration and no claimed mutex behind, yet each entry's
    // enabled state must survive so the next switch-on can restore it.
    hotkeys.switchOn(false);
    EXPECT_TRUE(system.registered.empty());
    EXPECT_TRUE(mutexes.empty());
    for (int i = 0; i < kHotkeyCount; ++i) EXPECT_FALSE(hotkeys.active(i)) << i;
    hotkeys.switchOn(true);
    std::set<int> active;
    for (int i = 0; i < kHotkeyCount; ++i)
        if (hotkeys.active(i)) active.insert(i);
    // StartScript is absent because it was deactivated before the switch went off; the named slot
    // 3 comes back like the fixed entries.
    EXPECT_EQ(active, (std::set<int>{kPrintScreen, kButton1, HotkeyTable::SlotEntry(3)}));
    EXPECT_EQ(system.registered.size(), 3u);
}

TEST_F(HotkeyRegistryTest, EditingToF1WithAllModifiersShowsAndStoresTheNewCombination) {
    hotkeys.switchOn(true);
    hotkeys.activate(kPrintScreen);
    // Changing an active entry moves its registration: afterwards the mutex set holds only the new
    // name, so the PrintScreen mutex was released.
    ASSERT_TRUE(hotkeys.change(kPrintScreen, kModShift | kModAlt | kModCtrl, "F1"));
    EXPECT_EQ(hotkeys.shownKeyText(kPrintScreen), "Ctrl + Alt + Shift + F1");
    EXPECT_EQ(hotkeys.record(kPrintScreen), "True,F1,1,1,1");
    EXPECT_EQ(mutexes, (std::set<std::string>{"Tamrelmutex_Ctrl + Alt + Shift + F1"}));
    ASSERT_EQ(system.registered.size(), 1u);
    // 7 is all three modifier bits together, and 0x70 is F1 as the key-name table gives it.
    EXPECT_EQ(system.registered.begin()->second, (std::pair<uint8_t, uint8_t>{7, 0x70}));
    // An unknown key name makes change return false and leaves the stored record as it was.
    EXPECT_FALSE(hotkeys.change(kPrintScreen, 0, "NoSuchKey"));
    EXPECT_EQ(hotkeys.record(kPrintScreen), "True,F1,1,1,1");
}

TEST_F(HotkeyRegistryTest, ASecondCopyFindsTheCombinationTaken) {
    hotkeys.switchOn(true);
    ASSERT_TRUE(hotkeys.loadRecord(kPrintScreen, "True,PrintScreen,0,0,0"));
    EXPECT_TRUE(hotkeys.active(kPrintScreen));
    // Built on the same mutex set, this registry's claim for PrintScreen meets the name the first
    // registry already holds.
    FakeSystem secondSystem{mutexes};
    HotkeyRegistry second{secondSystem};
    second.switchOn(true);
    // loadRecord still returns true because the record itself is readable; only the activation
    // after it fails.
    ASSERT_TRUE(second.loadRecord(kPrintScreen, "True,PrintScreen,0,0,0"));
    EXPECT_FALSE(second.active(kPrintScreen));
    EXPECT_EQ(second.shownKeyText(kPrintScreen), "");
    EXPECT_TRUE(secondSystem.registered.empty());
    // Not registered here, but the player's record stays as stored.
    EXPECT_EQ(second.record(kPrintScreen), "True,PrintScreen,0,0,0");
    EXPECT_TRUE(hotkeys.active(kPrintScreen));  // the first still owns it
    EXPECT_EQ(system.registered.size(), 1u);
}

TEST_F(HotkeyRegistryTest, MalformedRecordsChangeNothingAndRemovedSlotsLetGo) {
    hotkeys.switchOn(true);
    hotkeys.activate(kStartScript);
    // A two-field record makes loadRecord return false, and the entry stays registered on its
    // previous combination.
    EXPECT_FALSE(hotkeys.loadRecord(kStartScript, "True,F1"));
    EXPECT_TRUE(hotkeys.active(kStartScript));
    // The record that could not be read is written back as it was stored.
    EXPECT_EQ(hotkeys.record(kStartScript), "True,F1");
    hotkeys.nameSlot(2);
    EXPECT_EQ(hotkeys.table()[HotkeyTable::SlotEntry(2)].name, "hkScriptHKList_2");
    // After nameSlot the slot entry can be loaded and activated like a fixed entry.
    ASSERT_TRUE(hotkeys.loadRecord(HotkeyTable::SlotEntry(2), "True,S,0,1,0"));
    EXPECT_TRUE(hotkeys.active(HotkeyTable::SlotEntry(2)));
    // Clearing a slot deactivates its entry, releases its mutex and empties its name.
    hotkeys.clearSlot(2);
    EXPECT_FALSE(hotkeys.active(HotkeyTable::SlotEntry(2)));
    EXPECT_EQ(hotkeys.table()[HotkeyTable::SlotEntry(2)].name, "");
    EXPECT_FALSE(mutexes.count("Tamrelmutex_Alt + S"));
}

// Two records on one combination: the second is not registered this
// session and stays stored as it was, until the player changes that entry;
// a record naming a key that does not exist says which key, and stays too.
TEST_F(HotkeyRegistryTest, RecordsThatCannotBeUsedStayAsStored) {
    hotkeys.switchOn(true);
    ASSERT_TRUE(hotkeys.loadRecord(kPrintScreen, "True,F5,0,0,1"));
    // Both records ask for Ctrl + F5. The first one loaded claims the mutex, so the second loads
    // but stays inactive in this copy.
    ASSERT_TRUE(hotkeys.loadRecord(kButton1, "True,F5,0,0,1"));
    EXPECT_TRUE(hotkeys.active(kPrintScreen));
    EXPECT_FALSE(hotkeys.active(kButton1));
    EXPECT_EQ(hotkeys.record(kButton1), "True,F5,0,0,1");
    ASSERT_TRUE(hotkeys.change(kButton1, kModCtrl, "F6"));  // the player's change is written
    EXPECT_EQ(hotkeys.record(kButton1), "True,F6,0,0,1");

    EXPECT_FALSE(hotkeys.loadRecord(kMessage, "True,F99,0,0,0"));
    EXPECT_EQ(hotkeys.record(kMessage), "True,F99,0,0,0");
    // The unreadable record never replaced the entry's combination, so deactivating writes the
    // table default, Ctrl + M.
    hotkeys.deactivate(kMessage);
    EXPECT_EQ(hotkeys.record(kMessage), "False,M,0,0,1");

    const std::pair<const char*, const char*> problems[] = {
        {"True,F99,0,0,0", "the key \"F99\" does not exist"},
        {"True,F1", "2 fields where a hotkey record has 5 (enabled, key, Shift, Alt, Ctrl)"},
        {"True,F1,0,2,0", "Alt is \"2\", not 0 or 1"},
        {"True,F1,0,0,0", ""},
        {"False,,0,0,0", ""},
    };
    // A readable record yields an empty problem text, including a disabled one with no key.
    for (const auto& [record, problem] : problems) EXPECT_EQ(HotkeyRecordProblem(record), problem) << record;
    Messages messages{1000};
    EXPECT_EQ(HotkeyRecordMessage("Mes", "True,F99,0,0,0", messages),
              "ElH 4. [Hotkeys] Mes=True,F99,0,0,0: the key \"F99\" does not exist; the record is kept as it is. "
              "Please report this problem to the developers.");
}

}  // namespace
}  // namespace tamrel
