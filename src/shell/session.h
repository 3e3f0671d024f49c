#pragma once
// One run of the program around its slots, from start-up to shut-down: the
// command line, the settings file (read at start-up, saved on "Save
// settings" and at exit), the engine's options taken from the settings, the
// slots the command line starts, and the shut-down sequence.
//
//   SlotController slots(runtime, view, settings);
//   Session session(slots, runtime, view, settings);
//   session.handleCommandLine(args);     // names the settings file
//   slots.createFirstSlot();
//   session.applySettings();             // reads it, restores the slot list
//   session.autoStartSlots();            // what /r asked for
//   ...
//   const std::string failure = session.shutDown();  // "Error on exit" or empty
//
// Everything here runs on the main thread, as the slot controller does.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "shell/script_page_view.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"

namespace tamrel {

class Session {
public:
    Session(SlotController& slots, Runtime& runtime, ScriptPageView& view, SettingsModel& settings);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Asks the system why a file cannot be written (in words, UTF-8); the
    // window gives it, for the "Error on exit" box.
    void setWriteFailureReason(std::function<std::string(const std::string& path)> reason) {
        writeFailureReason_ = std::move(reason);
    }

    // The command line: the client's path, the settings file (default
    // "tamrel.ini" in the program's folder), the slots to start and the
    // script of the first slot. Boxes for bad arguments go through the view.
    void handleCommandLine(const std::vector<std::string>& args);
    // Reads the settings file into the model, the slot list into the tabs,
    // the per-script hotkeys, the trusted scripts and the recent list.
    void applySettings();
    // Options the engine reads, from the settings model.
    void applyEngineOptions();
    // Starts the slots the command line named, as their Start buttons would.
    void autoStartSlots();
    // "Save settings": every section; throws ShellError when the file
    // cannot be written.
    void saveSettings();
    // The shut-down sequence; an error text ("Error on exit") or empty.
    std::string shutDown();

    // The schema place of the key at which reading the settings stopped at
    // start-up; none when the whole file was read.
    std::optional<size_t> settingsStoppedAt() const { return settingsStoppedAt_; }

private:
    std::string programFile(const std::string& name) const;
    // The settings file could not be written: its name and the system's reason.
    ShellError settingsWriteError() const;

    SlotController& slots_;
    Runtime& runtime_;
    ScriptPageView& view_;
    SettingsModel& settings_;
    std::function<std::string(const std::string&)> writeFailureReason_;
    std::array<bool, kSlotCount> autoStart_{};
    // Where reading the settings file stopped at start-up, if it did: the
    // keys after it were never applied, and saving leaves the file's own
    // values for those the session has not changed.
    std::optional<size_t> settingsStoppedAt_;
};

}  // namespace tamrel
