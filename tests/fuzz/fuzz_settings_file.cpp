// The settings file: any text is read into the model and applied to a fresh
// Script page (slot list, recent list, per-script hotkeys) without a crash;
// saving keeps every key the writer does not own as it was; and a saved file
// is a fixed point: applying it and saving again gives the same model, tabs
// and bytes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_fail.h"
#include "sandbox.h"
#include "shell/ini_file.h"
#include "shell/session.h"
#include "shell/slot_controller.h"
#include "text/text1251.h"

using namespace tamrel;

namespace {


struct NullView final : ScriptPageView {
    std::vector<std::string> editorLines() override { return editor; }
    void setEditorLines(const std::vector<std::string>& lines) override { editor = lines; }
    void setEditorState(bool, bool) override {}
    void focusEditor() override {}
    std::string pauseText() override { return delay; }
    void setPauseText(const std::string& text) override { delay = text; }
    bool stepChecked() override { return false; }
    void setStepChecked(bool) override {}
    void setStartDown(bool) override {}
    void setPauseEnabled(bool) override {}
    void setPauseDown(bool) override {}
    void setGauge(int, int) override {}
    void showCurrentLine(size_t, int) override {}
    void tabsChanged() override {}
    void showScriptPage() override {}
    void clearVariables() override {}
    void refillVariables(TScanThread&) override {}
    void showNotice(const std::string&) override {}
    void errorBox(const std::string&, const std::string&) override {}
    void recentListChanged() override {}

    std::vector<std::string> editor;
    std::string delay = "100";
};

// The Script page of one start of the program against the sandbox's files.
struct Start {
    explicit Start(fuzz::SandboxPlatform& platform) : runtime(platform, ui, messages, options) {
        session.handleCommandLine({});
        controller.createFirstSlot();
        session.applySettings();
    }
    ~Start() { controller.stopAll(); }

    // What a start restores. Tabs without a file are not kept in the file,
    // so only the tabs that hold one count, in order; the selection counts
    // when no tab without a file comes before it (it is kept by position).
    struct Shape {
        SettingsModel settings;
        std::vector<std::string> slots, recent;
        std::string selected;  // empty when it does not count
        // Whether `next`, restored from what this shape saved, is the same.
        bool restoredAs(const Shape& next) const {
            // Lines of the recent list past its length stay in the file as
            // they were (a start whose reading ended early holds fewer), and
            // come back after the saved ones.
            const bool recentKept = next.recent.size() >= recent.size() &&
                                    std::equal(recent.begin(), recent.end(), next.recent.begin());
            return settings == next.settings && slots == next.slots && recentKept &&
                   (selected.empty() || selected == next.selected);
        }
    };
    Shape shape() {
        controller.leaveSlot();
        Shape s{settings, {}, controller.recent().entries(), {}};
        const auto numbers = controller.tabs().numbers();
        bool gap = false;
        for (size_t i = 0; i < numbers.size(); ++i) {
            const int n = numbers[i];
            auto t = controller.slotAt(n);
            const bool procedures = n == kProceduresSlot;
            if (t->ScriptFileName.empty() && !procedures) {
                gap = true;
                continue;
            }
            std::string hotkey;
            for (const auto& row : controller.hotkeyRows())
                if (row.slot == n) hotkey = row.record;
            s.slots.push_back((procedures ? "procedures " : "") + t->ScriptFileName + " | " + t->lineDelay() + " | " + hotkey);
            if (static_cast<int>(i) == controller.tabs().selectedIndex() && !gap) s.selected = s.slots.back();
        }
        return s;
    }

    fuzz::QuietBridge ui{400};
    Messages messages{1000};
    EngineOptions options;
    Runtime runtime;
    NullView view;
    SettingsModel settings;
    SlotController controller{runtime, view, settings};
    Session session{controller, runtime, view, settings};
};

// Prints where two shapes differ, to tell what a finding is about.
void PrintDifference(const Start::Shape& a, const Start::Shape& b) {
    auto list = [](const std::vector<std::string>& v) {
        std::string out;
        for (const auto& s : v) out += "'" + s + "' ";
        return out;
    };
    for (const SettingKey& k : SettingsSchema())
        if (k.type != SettingType::SlotListMark && a.settings.text(k.section, k.key) != b.settings.text(k.section, k.key))
            std::fprintf(stderr, "[%s] %s: '%s' then '%s'\n", k.section.c_str(), k.key.c_str(),
                         a.settings.text(k.section, k.key).c_str(), b.settings.text(k.section, k.key).c_str());
    std::fprintf(stderr, "tabs %s/ %s\nselected '%s' / '%s'\nrecent %s/ %s\n", list(a.slots).c_str(),
                 list(b.slots).c_str(), a.selected.c_str(), b.selected.c_str(), list(a.recent).c_str(),
                 list(b.recent).c_str());
}

bool StartsWithNumberedKey(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || Lower1251(key.substr(0, prefix.size())) != Lower1251(prefix)) return false;
    return true;
}

// Keys the save writes or removes: the schema's, and the numbered families of
// the slot list, the recent list and the per-script hotkeys.
bool OwnedBySave(const std::string& section, const std::string& key) {
    const std::string s = Lower1251(section), k = Lower1251(key);
    for (const SettingKey& owned : SettingsSchema())
        if (Lower1251(owned.section) == s && Lower1251(owned.key) == k) return true;
    if (s == "script")
        return k == "current_script" || StartsWithNumberedKey(key, "Last_script") || StartsWithNumberedKey(key, "Script_delay");
    if (s == "lastscripts") return StartsWithNumberedKey(key, "Line_");
    if (s == "hotkeys") return StartsWithNumberedKey(key, "ScriptHKList_");
    return false;
}

fuzz::SandboxPlatform& ThePlatform() {
    static auto* platform = new fuzz::SandboxPlatform();
    return *platform;
}

const std::string kIni = "/sandbox/tamrel.ini";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The file object alone: its text reads back as the same keys and values.
    const IniFile parsed = IniFile::Parse(input);
    const IniFile reparsed = IniFile::Parse(parsed.text());
    if (reparsed.text() != parsed.text()) Fail("the settings text does not read back as itself");

    auto& platform = ThePlatform();
    auto& files = platform.memoryFiles;
    files.clear();
    // Scripts the slot list may name; one with a bad delay in its name.
    files.put("/a.txt", "send F1\r\n");
    files.put("/b.250.txt", "wait 1\r\n");
    files.put("/bad.1q.txt", "say x\r\n");
    files.put(kIni, input);

    std::string first;
    Start::Shape firstShape;
    bool stopped = false;
    {
        Start start(platform);
        try {
            start.session.saveSettings();
        } catch (const ShellError&) {
            return 0;  // the file would not fit the sandbox's disk
        } catch (const SettingsFileRefused&) {
            // A file that cannot be read whole is never written over.
            if (files.read(kIni) != input) Fail("a refused settings file was changed");
            return 0;
        }
        first = *files.read(kIni);
        firstShape = start.shape();
        stopped = start.session.settingsStoppedAt().has_value();
    }
    const IniFile saved = IniFile::Parse(first);
    // What the save does not own stays exactly as the user wrote it.
    for (const auto& [section, keys] : parsed.sectionsAndKeys())
        for (const auto& key : keys)
            if (!OwnedBySave(section, key) && saved.value(section, key) != parsed.value(section, key)) {
                std::fprintf(stderr, "[%s] %s: ", section.c_str(), key.c_str());
                Fail("saving changed or lost a key it does not own");
            }

    // A start that stopped at a bad value saves that key anew and keeps the
    // stored values after it; the next start reads past it. Within as many
    // starts as the schema has keys, one reads the whole file: from there on
    // a start restores what the last one saved.
    for (size_t round = 0; stopped; ++round) {
        if (round > SettingsSchema().size()) Fail("starting again and again never reads the whole settings file");
        Start next(platform);
        try {
            next.session.saveSettings();
        } catch (const ShellError&) {
            return 0;
        }
        stopped = next.session.settingsStoppedAt().has_value();
        first = *files.read(kIni);
        firstShape = next.shape();
    }

    // Saved again, as every orderly exit does: written-only keys such as
    // "Version" are made by the save, never read.
    Start again(platform);
    try {
        again.session.saveSettings();
    } catch (const ShellError&) {
        return 0;
    }
    const Start::Shape secondShape = again.shape();
    if (!firstShape.restoredAs(secondShape)) {
        PrintDifference(firstShape, secondShape);
        std::fprintf(stderr, "saved:\n%s\n", first.c_str());
        Fail("a saved settings file applies differently the second time");
    }
    again.session.saveSettings();
    std::string second = *files.read(kIni);
    // Where the second start restored more than the first held (the
    // selection, recent-list lines left from before), only that may differ.
    const bool sameSelection = !firstShape.selected.empty(), sameRecent = secondShape.recent == firstShape.recent;
    if (!sameSelection || !sameRecent) {
        IniFile a = IniFile::Parse(first), b = IniFile::Parse(second);
        for (IniFile* ini : {&a, &b}) {
            if (!sameSelection) ini->writeString("Script", "Current_script", "");
            if (!sameRecent)
                for (const auto& [section, keys] : ini->sectionsAndKeys())
                    if (Lower1251(section) == "lastscripts")
                        for (const auto& key : keys) ini->deleteKey(section, key);
        }
        first = a.text();
        second = b.text();
    }
    if (second != first) Fail("saving a saved settings file again changes it");
    return 0;
}
