/*
 * Drives one program run around the slot controller. handleCommandLine records the settings file,
 * the client path, the slots to start and the first script; applySettings loads the file through
 * ReadSettings with hooks that fill the slot list and per-script hotkeys, then reads the trust
 * marks and recent list and pushes the engine options. saveSettings and shutDown write back onto a
 * freshly loaded copy of the file. settingsStoppedAt_ links reading and writing: once reading
 * stopped at a bad key, saving leaves script hotkeys alone, tells the slot list writer, and keeps
 * stored values for later untouched keys.
 */
#include "shell/session.h"

#include "client/client_versions.h"
#include "i18n/language_texts.h"
#include "i18n/ui_strings.h"
#include "shell/command_line.h"
#include "shell/ini_file.h"
#include "shell/settings_io.h"
#include "text/int_conv.h"
#include "text/text1251.h"

namespace tamrel {

Session::Session(SlotController& slots, Runtime& runtime, ScriptPageView& view, SettingsModel& settings)
    : slots_(slots), runtime_(runtime), view_(view), settings_(settings) {}

std::string Session::programFile(const std::string& name) const {
    auto& files = runtime_.platform.files();
    return files.programFolder() + files.separator() + name;
}

void Session::handleCommandLine(const std::vector<std::string>& args) {
    for (const CommandLineItem& item : ParseShellCommandLine(args)) {
        // Letter 0 marks an argument the parser refused: its error is shown and the other items
        // are still handled.
        if (item.letter == 0) {
            view_.errorBox(kErrorCaption, item.error);
            continue;
        }
        try {
            switch (item.letter) {
                case 'c': slots_.setClientPath(item.value); break;
                case 'i': slots_.setIniFileName(item.value); break;
                // Only recorded here; autoStartSlots starts the slot once settings are read.
                case 'r': autoStart_[static_cast<size_t>(*TryStrToInt(item.value))] = true; break;
                case 's': slots_.loadScriptFile(item.value); break;
                default: break;
            }
        } catch (const std::exception&) {
            // An exception from one item shows a box naming that argument, and the loop goes on
            // with the next.
            view_.errorBox(kErrorCaption, CommandLineErrorText(item.index, item.argument));
        }
    }
    // The default is set after all items, so a name from the command line is used wherever it
    // stands.
    if (slots_.iniFileName().empty()) slots_.setIniFileName(programFile("tamrel.ini"));
}

void Session::applyEngineOptions() {
    auto& o = runtime_.options;
    o.pauseOnUnknownCommand = settings_.get(key::StopUnknownCommand);
    o.pauseOnClientClose = settings_.get(key::PauseSOnClientClose);
    o.followRunningLine = settings_.get(key::ShowScriptProcessing);
    o.showTimerVariable = settings_.get(key::ShowTimerVariable);
    o.emptyLineDelay.set(settings_.get(key::PauseNil));
    o.defaultScriptDelay.set(settings_.get(key::ScriptDelayDef));
    o.clickHoldMs = settings_.get(key::MouseClicksDelay);
    o.clientVersion = settings_.get(key::ClientVersion);
}

void Session::applySettings() {
    slots_.setStartingUp(true);
    IniFile ini;
    try {
        ini = IniFile::Load(runtime_.platform.files(), slots_.iniFileName());
    } catch (const SettingsFileTooLarge& e) {
        view_.errorBox(kErrorCaption, e.what());  // the designed values stay; saving throws the same
    }
    SettingsHooks hooks;
    hooks.readSlotList = [this](const IniFile& file) { slots_.readSlotList(file); };
    hooks.readScriptHotkeys = [this](const IniFile& file) {
        // Every tab's slot follows the client found at start.
        for (int n : slots_.tabs().numbers())
            if (auto t = slots_.slotAt(n)) slots_.bindSlot(*t, slots_.lastClientWindow());
        // A failure on any record stops the remaining ones and shows one box; records set before
        // it stay.
        try {
            for (const auto& row : slots_.hotkeyRows())
                slots_.setHotkeyRecord(row.slot, file.readString("Hotkeys", "ScriptHKList_" + std::to_string(row.slot),
                                                                 row.record));
        } catch (const std::exception&) {
            view_.errorBox(kErrorCaption, runtime_.messages.text(ui::kErrorLoadingScriptHotkeys));
        }
    };
    hooks.hotkeyError = [this](const std::string& step) {
        view_.errorBox(kErrorCaption, HotkeyStepMessage(step, runtime_.messages));
    };
    size_t stoppedAt = 0;
    try {
        // ReadSettings fills stoppedAt only when it throws; the exception ends here after its
        // place is kept.
        ReadSettings(ini, settings_, hooks, &stoppedAt);
    } catch (const std::exception&) {
        // What was applied stays; the rest keeps its designed values.
        settingsStoppedAt_ = stoppedAt;
    }
    // Trust and recent lists are read even when the settings read stopped.
    slots_.trust().read(ini);
    try {
        slots_.recent().read(ini);  // read even so: a save would write the list over the stored one
    } catch (const std::exception&) {
    }
    // The options take whatever reached the model, designed values included for keys never read.
    applyEngineOptions();
    view_.recentListChanged();
}

void Session::autoStartSlots() {
    for (int n = 0; n < kSlotCount; ++n)
        if (autoStart_[static_cast<size_t>(n)]) slots_.startFromCommandLine(n);
}

void Session::saveSettings() {
    // Loads the stored file first, so the writes below go onto its current contents; a file too
    // large throws here.
    IniFile ini = IniFile::Load(runtime_.platform.files(), slots_.iniFileName());
    // "Version" is written only: the name of the version chosen by its number.
    const int version = settings_.get(key::ClientVersion);
    // A number outside the version table stores an empty name, for example -1 or
    // kClientVersionCount.
    settings_.set(key::ClientVersionName,
                      version >= 0 && version < kClientVersionCount ? std::string(ClientVersions[version]) : "");
    SettingsHooks hooks;
    hooks.writeSlotList = [this](IniFile& file) { slots_.writeSlotList(file, settingsStoppedAt_.has_value()); };
    hooks.writeScriptHotkeys = [this](IniFile& file) {
        if (settingsStoppedAt_) return;  // never read: the stored records stay
        const auto& rows = slots_.hotkeyRows();
        for (size_t i = 0; i < rows.size(); ++i)
            file.writeString("Hotkeys", "ScriptHKList_" + std::to_string(i), rows[i].record);
    };
    // A start-up that stopped at a bad value left the keys after it at their
    // designed values; those the session did not change keep what the file
    // holds, so one bad value costs no other setting. The bad key itself is
    // written, so the next start reads past it.
    hooks.keepStored = [this, designed = SettingsModel()](size_t place) {
        // Keys up to and including the stopped place are always written; with reading stopped at
        // place 5, key 7 still equal to its designed value keeps the file's text, while key 7
        // changed in the session is written.
        if (!settingsStoppedAt_ || place <= *settingsStoppedAt_) return false;
        const SettingKey& k = SettingsSchema()[place];
        return settings_.text(k.section, k.key) == designed.text(k.section, k.key);
    };
    WriteSettings(ini, settings_, hooks);
    slots_.recent().write(ini);
    // A failed save throws the ShellError that names the file and the system's reason.
    if (!ini.save(runtime_.platform.files(), slots_.iniFileName())) throw settingsWriteError();
}

ShellError Session::settingsWriteError() const {
    const std::string& file = slots_.iniFileName();
    // Without a reason hook, or with an empty reason, the message ends at the file name with a
    // period.
    const std::string reason = writeFailureReason_ ? writeFailureReason_(file) : std::string();
    return ShellError("Cannot write the settings file \"" + Utf8From1251(file) + "\"" +
                      (reason.empty() ? "." : ": " + reason + "."));
}

std::string Session::shutDown() {
    // Any exception in the sequence, the stops included, skips the remaining steps and becomes the
    // returned text.
    try {
        // Slots are stopped and the client process closed before anything is written.
        for (int n = 0; n < kSlotCount; ++n)
            if (auto t = slots_.slotAt(n)) t->Stop();
        slots_.closeLastClientProcess();
        IniFile ini = IniFile::Load(runtime_.platform.files(), slots_.iniFileName());
        slots_.recent().write(ini);
        const bool saveAll = settings_.get(key::SaveOnExit);
        // Without SaveOnExit only the recent list, slot list, language and "Fl" reach the file;
        // with it saveSettings runs after this save, loading the file again and writing every
        // section.
        if (!saveAll) {
            slots_.writeSlotList(ini, settingsStoppedAt_.has_value());
            ini.writeString("Tamrel", "Language", settings_.text("Tamrel", "Language"));
        }
        ini.writeString("Tamrel", "Fl", settings_.text("Tamrel", "Fl"));
        if (!ini.save(runtime_.platform.files(), slots_.iniFileName())) throw settingsWriteError();
        if (saveAll) saveSettings();
    } catch (const std::exception& e) {
        // Which file and why, so the player can mend it.
        return runtime_.messages.text(ui::kErrorOnExit) + "\n" + e.what();
    }
    return {};
}

}  // namespace tamrel
