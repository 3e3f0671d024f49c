// Hotkey records of section "Hotkeys": a record reads exactly when no problem
// is named for it; one that reads formats to a record that reads the same;
// one that does not is written back as it was stored.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_fail.h"
#include "shell/hotkey_registry.h"

using namespace tamrel;

namespace {


// Every claim succeeds once per name: a second entry on one combination is
// refused, as a second registration would be.
struct FakeSystem final : HotkeySystem {
    bool claimMutex(int entry, const std::string& name) override { return claimed.emplace(name, entry).second; }
    void releaseMutex(int entry) override {
        for (auto it = claimed.begin(); it != claimed.end(); ++it)
            if (it->second == entry) {
                claimed.erase(it);
                return;
            }
    }
    bool registerHotkey(int, uint8_t, uint8_t) override { return true; }
    void unregisterHotkey(int) override {}
    std::map<std::string, int> claimed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = ParseHotkeyRecord(text);
    if (record.has_value() != HotkeyRecordProblem(text).empty()) Fail("a problem named for a record that reads");
    FakeSystem system;
    HotkeyRegistry registry(system);
    registry.switchOn(true);
    // The same record on two entries: the second may find it taken.
    const bool first = registry.loadRecord(0, text);
    const bool second = registry.loadRecord(7, text);
    if (first != record.has_value() || second != record.has_value()) Fail("loadRecord disagrees with the parser");
    if (!record) {
        if (registry.record(0) != text || registry.record(7) != text) Fail("a record that does not read was changed");
        return 0;
    }
    const std::string formatted = FormatHotkeyRecord(record->enabled, record->key, record->shift);
    const auto again = ParseHotkeyRecord(formatted);
    if (!again || again->enabled != record->enabled || again->key != record->key || again->shift != record->shift)
        Fail("a formatted record reads differently");
    if (registry.active(7) && registry.active(0) && !record->key.empty()) Fail("one combination registered twice");
    if (record->enabled && !registry.active(7) && registry.record(7) != text)
        Fail("a record refused for a taken combination was not kept as stored");
    return 0;
}
