#pragma once
// The application logic of the main window's Script page: the slot tabs,
// starting, pausing and stopping the slots' threads, loading and saving
// script files, the recent list, binding slots to clients and the slot list
// of the settings file. The program's run around it (command line, settings
// file, automatic starts, shut-down) is the Session's (shell/session.h).
// Everything here runs on the main thread; the window shows the state
// through ScriptPageView and forwards the user's gestures to these
// operations.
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
    // Shows the lines of a script that reach outside the game before its
    // first start; true for "Run". Without one, starts are not held.
    using OutsideReachReview = std::function<bool(const std::vector<OutsideReach>&)>;
    void setOutsideReachReview(OutsideReachReview review) { review_ = std::move(review); }

    // ---- state -------------------------------------------------------------
    const SlotTabs& tabs() const { return tabs_; }
    std::shared_ptr<TScanThread> slotAt(int n) const { return runtime_.ScanThreads.at(n); }
    std::shared_ptr<TScanThread> shownSlot() const { return slotAt(tabs_.selectedSlot()); }
    const RecentList& recent() const { return recent_; }
    RecentList& recent() { return recent_; }
    // The scripts this computer has let reach outside the game.
    ScriptTrust& trust() { return trust_; }
    const std::vector<ScriptHotkeyRow>& hotkeyRows() const { return hotkeyRows_; }
    const std::string& lastScriptFile() const { return lastScriptFile_; }
    // The settings file, as the command line named it.
    const std::string& iniFileName() const { return iniFileName_; }
    void setIniFileName(std::string path) { iniFileName_ = std::move(path); }
    const std::string& clientPath() const { return clientPath_; }
    void setClientPath(std::string path) { clientPath_ = std::move(path); }
    bool startingUp() const { return startingUp_; }
    void setStartingUp(bool on) { startingUp_ = on; }
    platform::WindowHandle lastClientWindow() const { return lastClientWindow_; }
    platform::RawProcess lastClientProcess() const { return lastClientProcess_.get(); }
    void closeLastClientProcess() { lastClientProcess_.reset(); }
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

    // ---- the slot list and the start-up ---------------------------------------
    // The first slot, bound to the first client window found.
    void createFirstSlot();
    // The slot list of the settings file: the tabs, their scripts and delays.
    // A list the reading of the settings never reached (settingsReadingStopped
    // and not read) keeps its stored entries.
    void writeSlotList(IniFile& ini, bool settingsReadingStopped = false);
    void readSlotList(const IniFile& ini);
    bool restoreSlotEntry(const IniFile& ini, const std::string& path, int entry, std::string_view fallbackDelay);
    // Starts slot n as the command line asks: its own lines, reviewed as a
    // start by its button would be.
    void startFromCommandLine(int n);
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
    std::vector<std::string> readScriptLines(const std::string& path);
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
    SlotTabs tabs_;
    RecentList recent_;
    std::vector<ScriptHotkeyRow> hotkeyRows_;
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
    struct PendingStart {
        std::vector<std::string> lines;
        std::string delay;
    };
    std::array<std::optional<PendingStart>, kSlotCount> pending_;
    ScriptTrust trust_;
    OutsideReachReview review_;
};

}  // namespace tamrel
