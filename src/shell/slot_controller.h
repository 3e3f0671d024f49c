#pragma once
// The application logic of the main window's Script page: the slot tabs,
// starting, pausing and stopping the slots' threads, loading and saving
// script files, the recent list, the command line, the slot list of the
// settings file and the start-up and shut-down sequences. Everything here
// runs on the main thread; the window shows the state through ScriptPageView
// and forwards the user's gestures to these operations.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scan_thread.h"
#include "shell/ini_file.h"
#include "shell/recent_list.h"
#include "shell/script_page_view.h"
#include "shell/script_trust.h"
#include "shell/settings_schema.h"
#include "shell/slot_tabs.h"

namespace tamrel {

// A failure that the window reports in a box (UTF-8 text).
struct ShellError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Before the main thread waits for a run to return, the user interface must
// give up the calls that run may be blocked in (its bridge calls wait for the
// main thread); afterwards it serves the object again.
class BridgeRelease {
public:
    virtual ~BridgeRelease() = default;
    virtual void release(const TScanThread& slot) = 0;
    virtual void unrelease(const TScanThread& slot) = 0;
};

// A row of the per-script hotkey list: one per tab except the procedures tab.
struct ScriptHotkeyRow {
    int slot = 0;
    std::string fileName;  // without folder
    std::string record{kDefaultHotkeyRecord};
};

inline constexpr const char* kErrorCaption = "Tamrel Error Message";

class SlotController {
public:
    SlotController(Runtime& runtime, ScriptPageView& view, SettingsModel& settings);
    ~SlotController();
    SlotController(const SlotController&) = delete;
    SlotController& operator=(const SlotController&) = delete;

    void setBridgeRelease(BridgeRelease* release) { release_ = release; }
    // Asks the system why a file cannot be written (in words, UTF-8); the
    // window gives it, for the "Error on exit" box.
    void setWriteFailureReason(std::function<std::string(const std::string& path)> reason) {
        writeFailureReason_ = std::move(reason);
    }
    // Shows the lines of a script that reach outside the game before its
    // first start; true for "Run". Without one, starts are not held.
    using OutsideReachReview = std::function<bool(const std::vector<OutsideReach>&)>;
    void setOutsideReachReview(OutsideReachReview review) { review_ = std::move(review); }

    // ---- state -------------------------------------------------------------
    const SlotTabs& tabs() const { return tabs_; }
    std::shared_ptr<TScanThread> slotAt(int n) const { return runtime_.ScanThreads.at(n); }
    std::shared_ptr<TScanThread> shownSlot() const { return slotAt(tabs_.selectedSlot()); }
    const RecentList& recent() const { return recent_; }
    // The schema place of the key at which reading the settings stopped at
    // start-up; none when the whole file was read.
    std::optional<size_t> settingsStoppedAt() const { return settingsStoppedAt_; }
    const std::vector<ScriptHotkeyRow>& hotkeyRows() const { return hotkeyRows_; }
    const std::string& lastScriptFile() const { return lastScriptFile_; }
    const std::string& iniFileName() const { return iniFileName_; }
    const std::string& clientPath() const { return clientPath_; }
    void setClientPath(std::string path) { clientPath_ = std::move(path); }
    bool startingUp() const { return startingUp_; }
    void setStartingUp(bool on) { startingUp_ = on; }
    platform::WindowHandle lastClientWindow() const { return lastClientWindow_; }
    platform::RawProcess lastClientProcess() const { return lastClientProcess_.get(); }
    Runtime& runtime() { return runtime_; }
    SettingsModel& settings() { return settings_; }

    // ---- slots and tabs ----------------------------------------------------
    void leaveSlot();
    void showSlot();
    // A tab was chosen by the user.
    void selectTab(int index);
    void addTab();
    void removeTab();
    // The start button is now down (start) or up (stop).
    void startToggled(bool down);
    // The pause button is now down (pause) or up (resume; in step mode one line).
    void pauseToggled(bool down);
    void pauseAll();
    void stepClicked(bool checked);
    // The slot's own hotkey: stop while running, resume while paused, start
    // otherwise.
    void slotHotkey(int slot);
    // The per-script hotkey record kept for the slot's row.
    void setHotkeyRecord(int slot, std::string record);
    // Starts what was held back because the slot's previous run had not yet
    // returned; the window calls this from a timer.
    void poll();
    bool hasPendingStart() const;

    // ---- files -------------------------------------------------------------
    // Loads a script into the shown slot; throws ShellError.
    void loadScriptFile(const std::string& path);
    // Save: the shown slot's file, or false when it has none (Save as then asks).
    bool save();
    void saveAs(const std::string& path);
    void newScript();
    // Opens (or shows) the procedures tab and loads the file when given.
    void openProceduresSlot(const std::optional<std::string>& path);
    void chooseRecent(size_t index);

    // ---- binding -----------------------------------------------------------
    // Binds a slot to a window: the slot opens its process for reading and
    // writing memory and closes the old handle. Pointing binds inheritable
    // handles; the window list and the start-up binding do not.
    void bindSlot(TScanThread& slot, platform::WindowHandle window, bool inheritable = false);
    void bindLastClient(platform::WindowHandle window);
    platform::WindowHandle firstClientWindow();

    // ---- start-up and shut-down ----------------------------------------------
    // The command line, the settings file, the first binding and the
    // automatic starts, in start-up order. Boxes for bad arguments go
    // through the view.
    void handleCommandLine(const std::vector<std::string>& args);
    void createFirstSlot();
    void applySettings();
    void autoStartSlots();
    // Options the engine reads, from the settings model.
    void applyEngineOptions();
    // The shut-down sequence; an error text ("Error on exit") or empty.
    std::string shutDown();
    // "Save settings": every section; throws ShellError when the file
    // cannot be written.
    void saveSettings();
    void writeSlotList(IniFile& ini);
    void readSlotList(const IniFile& ini);
    bool restoreSlotEntry(const IniFile& ini, const std::string& path, int entry, std::string_view fallbackDelay);
    // Stops every slot and lets go of runs blocked in the user interface.
    void stopAll();

private:
    std::shared_ptr<TScanThread> ensureSlot(int n);
    void replaceSlot(int n, const std::string& delay);
    void waitForRun(TScanThread& t);
    void startThread(const std::shared_ptr<TScanThread>& t, std::vector<std::string> lines, std::string delay);
    void bindIfUnbound(TScanThread& t);
    void showRunningLook(TScanThread& t);
    void showStoppedLook();
    void setHotkeyFileName(int slot, const std::string& fileName);
    std::string programFile(const std::string& name) const;
    std::vector<std::string> readScriptLines(const std::string& path);
    // The settings file could not be written: its name and the system's reason.
    ShellError settingsWriteError() const;
    // Whether the lines may start: a script new to this computer that
    // reaches outside the game, or calls a procedure of the procedures file
    // that does, starts only after the review's "Run". Every start the
    // player makes asks it (Start, the slot's hotkey, /r); starts by scripts
    // go through the engine's RunReview, which never shows it.
    bool mayStart(const std::vector<std::string>& lines);

    Runtime& runtime_;
    ScriptPageView& view_;
    SettingsModel& settings_;
    BridgeRelease* release_ = nullptr;
    std::function<std::string(const std::string&)> writeFailureReason_;
    SlotTabs tabs_;
    RecentList recent_;
    std::vector<ScriptHotkeyRow> hotkeyRows_;
    std::array<bool, kSlotCount> autoStart_{};
    platform::WindowHandle lastClientWindow_ = 0;
    platform::ProcessHandle lastClientProcess_;
    platform::ProcessHandle gmWatchProcess_;
    std::string lastScriptFile_;
    std::string iniFileName_;
    std::string clientPath_;
    bool startingUp_ = false;
    int slotEntriesRead_ = 0;
    // The reading of the settings reached the slot list at start-up; when it
    // stopped before, the stored list was never read and its keys stay.
    bool slotListRead_ = false;
    // Where reading the settings file stopped at start-up, if it did: the
    // keys after it were never applied, and saving leaves the file's own
    // values for those the session has not changed.
    std::optional<size_t> settingsStoppedAt_;
    struct PendingStart {
        std::vector<std::string> lines;
        std::string delay;
    };
    std::array<std::optional<PendingStart>, kSlotCount> pending_;
    ScriptTrust trust_;
    OutsideReachReview review_;
};

}  // namespace tamrel
