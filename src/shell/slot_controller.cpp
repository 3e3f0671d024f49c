/*
 * Drives the script tabs: each tab shows one numbered slot (a TScanThread from the runtime), and
 * the view's editor, pause field, step box and buttons hold the shown slot's state until leaveSlot
 * copies it back. A start goes through mayStart, which asks the review hook about texts not yet
 * trusted and saves new trust to the settings file at once. A start made while the previous run is
 * still stopping is parked in pending_, and poll launches it when that run ends. readSlotList and
 * writeSlotList restore and save the tab list in section "Script"; hotkeyRows_ follows tab
 * additions, removals and file names.
 */
#include "shell/slot_controller.h"

#include "client/client_versions.h"
#include "client/client_windows.h"
#include "engine/binding.h"
#include "engine/start_texts.h"
#include "i18n/language_texts.h"
#include "i18n/ui_strings.h"
#include "shell/command_line.h"
#include "shell/editor_rules.h"
#include "shell/settings_io.h"
#include "text/faults.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel {

SlotController::SlotController(Runtime& runtime, ScriptPageView& view, SettingsModel& settings)
    : runtime_(runtime), view_(view), settings_(settings) {
    // hotkeyRows_ starts with the row for slot 0 at the default record; runtime_.review points at
    // trust_ until the destructor clears it.
    hotkeyRows_.push_back({0, {}, std::string(kDefaultHotkeyRecord)});
    runtime_.review = &trust_;
}

SlotController::~SlotController() {
    // Every run is stopped and joined before review is cleared, so no run can reach trust_ after
    // this object is gone.
    stopAll();
    runtime_.review = nullptr;
}

// ---- slots and tabs ------------------------------------------------------------

std::shared_ptr<TScanThread> SlotController::ensureSlot(int n) {
    // An existing slot is reused; createSlot runs only when slot n has none.
    if (auto t = slotAt(n)) return t;
    return runtime_.createSlot(n);
}

void SlotController::waitForRun(TScanThread& t) {
    if (t.hasEnded()) {
        t.Join();
        return;
    }
    // The run may be blocked in a call that waits for this thread.
    if (release_) release_->release(t);
    t.Join();
    // The release is undone only after Join returns, so it covers the whole wait.
    if (release_) release_->unrelease(t);
}

void SlotController::replaceSlot(int n, const std::string& delay) {
    // The old run is stopped and joined before createSlot, and any parked start for n is dropped,
    // so the new slot never receives the old slot's lines.
    if (auto old = slotAt(n)) {
        old->Stop();
        waitForRun(*old);
    }
    pending_[static_cast<size_t>(n)].reset();
    runtime_.createSlot(n)->setLineDelay(delay);
}

void SlotController::leaveSlot() {
    auto t = shownSlot();
    if (!t) return;
    // A running slot keeps the lines it is running; only an idle one takes the editor's text. The
    // delay and the step box are copied back in both cases.
    if (!t->Running) t->setLines(view_.editorLines());
    t->setLineDelay(view_.pauseText());
    t->Shown = false;
    t->StepMode = view_.stepChecked();
}

void SlotController::showSlot() {
    auto t = shownSlot();
    if (!t) return;
    const bool running = t->Running;
    const bool paused = t->Paused;
    view_.setStartDown(running);
    view_.setPauseEnabled(running);
    view_.setPauseDown(running && paused);
    // The editor gets the focus further down only when the slot is paused or idle; a running,
    // unpaused slot shows its text locked.
    view_.setEditorState(paused || !running, running);
    const auto lines = t->lines();
    view_.setEditorLines(lines);
    view_.setGauge(static_cast<int>(lines.size()), 0);
    // The current line is shown only when there are lines to find its offset in.
    if (!lines.empty()) {
        const int line = t->CurrentLine;
        view_.showCurrentLine(OffsetOfLine(lines, line), line);
    }
    view_.setPauseText(t->lineDelay());
    view_.setStepChecked(t->StepMode);
    t->Shown = true;
    view_.refillVariables(*t);
    if (paused || !running) view_.focusEditor();
    view_.shownFileChanged(FileNameOnly(t->ScriptFileName));
}

void SlotController::selectTab(int index) {
    // Reselecting the shown tab does nothing. Order matters below: leaveSlot stores the editor
    // into the old slot before select changes which slot shownSlot returns.
    if (index == tabs_.selectedIndex()) return;
    leaveSlot();
    tabs_.select(index);
    view_.tabsChanged();
    showSlot();
}

void SlotController::addTab() {
    leaveSlot();
    const int n = tabs_.nextNumber();
    // On no free ordinary number, the slot just left is shown again and nothing changes.
    if (n < 0 || n >= kProceduresSlot) {  // every ordinary number is taken
        showSlot();
        return;
    }
    replaceSlot(n, runtime_.options.defaultScriptDelay.get());
    tabs_.select(tabs_.append(n));
    // Each ordinary tab gets its own hotkey row at the default record.
    hotkeyRows_.push_back({n, {}, std::string(kDefaultHotkeyRecord)});
    view_.tabsChanged();
    showSlot();
}

void SlotController::removeTab() {
    // The last remaining tab is never removed.
    if (tabs_.count() <= 1) return;
    const int n = tabs_.selectedSlot();
    if (auto t = shownSlot()) {
        // The removed slot is told to stop but not waited for; its parked start is dropped just
        // below so poll cannot restart it.
        t->Stop();
        t->Shown = false;
        t->ScriptFileName.clear();
    }
    pending_[static_cast<size_t>(n)].reset();
    // The procedures slot has no hotkey row; for an ordinary slot only the first row with its
    // number is erased.
    if (n != kProceduresSlot)
        for (auto it = hotkeyRows_.begin(); it != hotkeyRows_.end(); ++it)
            if (it->slot == n) {
                hotkeyRows_.erase(it);
                break;
            }
    tabs_.removeSelected();
    view_.tabsChanged();
    showSlot();
}

void SlotController::bindIfUnbound(TScanThread& t) {
    // A slot already bound keeps its window; otherwise the first client-class window is tried, and
    // a notice is shown if the slot is still unbound.
    if (t.WorkWindow) return;
    if (const platform::WindowHandle w = firstClientWindow()) bindSlot(t, w, true);
    if (!t.WorkWindow)
        view_.showNotice(NoWorkWindowNotice(runtime_.messages));
}

void SlotController::showRunningLook(TScanThread& t) {
    view_.setStartDown(true);
    view_.setPauseEnabled(true);
    view_.setPauseDown(t.Paused);
    view_.setEditorState(t.Paused, true);
}

void SlotController::startThread(const std::shared_ptr<TScanThread>& t, std::vector<std::string> lines,
                                 std::string delay) {
    if (t->StopFlag && !t->hasEnded()) {
        // The previous run has been told to stop but has not returned yet:
        // it may be waiting for this thread, so start it when it is done.
        pending_[static_cast<size_t>(t->slot())] = PendingStart{std::move(lines), std::move(delay)};
        return;
    }
    // An ended run is joined first, so the slot is never started while its last run is unjoined.
    if (t->hasEnded()) t->Join();
    t->Start(std::move(lines), std::move(delay));
}

void SlotController::startToggled(bool down) {
    auto t = shownSlot();
    if (!t) return;
    // Releasing the button stops the run and drops any parked start, so poll will not start it
    // again afterwards.
    if (!down) {
        view_.setPauseEnabled(false);
        view_.setEditorState(true, false);
        const bool wasPaused = t->Paused;
        pending_[static_cast<size_t>(t->slot())].reset();
        t->Stop();
        if (wasPaused) view_.setPauseDown(false);
        view_.focusEditor();
        return;
    }
    if (t->Paused) {
        t->Paused = false;
        view_.setPauseDown(false);
        t->Running = false;
    }
    view_.setPauseEnabled(true);
    view_.clearVariables();
    bindIfUnbound(*t);
    std::vector<std::string> lines = view_.editorLines();
    // An empty editor or a refused review pops the start button back up and leaves the slot as it
    // was.
    if (lines.empty() || !mayStart(lines)) {
        view_.setStartDown(false);
        view_.setPauseEnabled(false);
        return;
    }
    t->StepMode = view_.stepChecked();
    view_.setGauge(static_cast<int>(lines.size()), 0);
    view_.setEditorState(false, true);
    // Step mode begins with the pause button down and the editor in its paused state.
    if (t->StepMode) {
        view_.setPauseDown(true);
        view_.setEditorState(true, true);
    }
    startThread(t, std::move(lines), view_.pauseText());
}

bool SlotController::mayStart(const std::vector<std::string>& lines) {
    // Every text the start can run: the lines and the procedures they call.
    const auto procedures = slotAt(kProceduresSlot);
    const std::vector<StartText> texts =
        TextsAStartCanRun(lines, procedures ? procedures->lines() : std::vector<std::string>{});
    const std::vector<OutsideReach> reach = trust_.toReview(texts);
    // Nothing left to review, or no review hook installed, lets the start go ahead.
    if (reach.empty() || !review_) return true;
    // A refused review trusts nothing and blocks the start.
    if (!review_(reach)) return false;
    trust_.trust(texts);
    // Kept at once: the next start of the program must not ask again. A
    // settings file that cannot be written keeps the trust for this session.
    try {
        // The file is reloaded from disk and only the trust entries are written into it, so other
        // keys keep what the file holds.
        IniFile ini = IniFile::Load(runtime_.platform.files(), iniFileName_);
        trust_.write(ini);
        if (!ini.save(runtime_.platform.files(), iniFileName_))
            view_.errorBox(kErrorCaption, runtime_.messages.text(ui::kSettingsNotWritten) + "\"" +
                                              Utf8From1251(iniFileName_) + "\".");
    } catch (const SettingsFileTooLarge& e) {
        // An oversized settings file is reported but the start still goes ahead with the trust
        // kept in memory.
        view_.errorBox(kErrorCaption, e.what());
    }
    return true;
}

void SlotController::pauseToggled(bool down) {
    auto t = shownSlot();
    if (!t) return;
    if (down) {
        t->Pause();
        view_.focusEditor();
    } else {
        t->Unpause(view_.pauseText());
        // Unpause can leave the slot paused; the button is then pressed down again to match.
        if (t->Paused) view_.setPauseDown(true);
    }
    view_.setEditorState(t->Paused || !t->Running, t->Running);
}

void SlotController::pauseAll() {
    for (int n = 0; n < kSlotCount; ++n) {
        auto t = slotAt(n);
        // Only running, unpaused slots are paused; buttons change only for the shown slot.
        if (!t || !t->Running || t->Paused) continue;
        t->Pause();
        if (t->Shown) {
            view_.setPauseDown(true);
            view_.setEditorState(true, true);
        }
    }
}

void SlotController::stepClicked(bool checked) {
    if (auto t = shownSlot()) t->StepMode = checked;
}

void SlotController::poll() {
    for (int n = 0; n < kSlotCount; ++n) {
        auto& pending = pending_[static_cast<size_t>(n)];
        if (!pending) continue;
        auto t = slotAt(n);
        // A parked start whose slot no longer exists is dropped; one whose run has not ended waits
        // for a later poll.
        if (!t) {
            pending.reset();
            continue;
        }
        if (!t->hasEnded()) continue;
        // The parked start is moved out and cleared before Start, so it runs only once.
        PendingStart start = std::move(*pending);
        pending.reset();
        t->Join();
        t->Start(std::move(start.lines), std::move(start.delay));
    }
}

bool SlotController::hasPendingStart() const {
    for (const auto& p : pending_)
        if (p) return true;
    return false;
}

// ---- files -------------------------------------------------------------------

std::vector<std::string> SlotController::readScriptLines(const std::string& path) {
    auto bytes = runtime_.platform.files().read(path);
    // A file that cannot be read throws ShellError with the path converted to UTF-8.
    if (!bytes) throw ShellError("Cannot open file \"" + Utf8From1251(path) + "\".");
    return SplitScriptText(*bytes);
}

void SlotController::setHotkeyFileName(int slot, const std::string& fileName) {
    // The procedures slot has no hotkey row; every row carrying this slot number gets the name.
    if (slot == kProceduresSlot) return;
    for (auto& row : hotkeyRows_)
        if (row.slot == slot) row.fileName = fileName;
}

void SlotController::loadScriptFile(const std::string& path) {
    view_.showScriptPage();
    const std::vector<std::string> lines = readScriptLines(path);
    view_.setEditorLines(lines);
    view_.setGauge(static_cast<int>(lines.size()), 0);  // nothing of the new file has run
    auto t = shownSlot();
    t->ScriptFileName = path;
    lastScriptFile_ = path;
    // During start-up the recent list is left untouched.
    if (!startingUp_) {
        recent_.add(path);
        view_.recentListChanged();
    }
    std::string delay;
    try {
        // The delay comes from the file name when it holds one, else the default. Editor and file
        // name are already set, so a throw below leaves them changed; restoreSlotEntry clears
        // them.
        delay = DelayFromFileName(path).value_or(runtime_.options.defaultScriptDelay.get());
    } catch (const EConvertError&) {
        throw ShellError("'" + Utf8From1251(FileNameOnly(path)) + "': the delay in the name is not a valid integer value");
    }
    auto ms = TryStrToInt(delay);
    if (!ms) throw ShellError("'" + Utf8From1251(delay) + "' is not a valid integer value");
    // The pause field gets the number reformatted: a delay of "0100" shows as "100".
    view_.setPauseText(std::to_string(*ms));
    setHotkeyFileName(tabs_.selectedSlot(), FileNameOnly(path));
    view_.shownFileChanged(FileNameOnly(path));
}

bool SlotController::save() {
    auto t = shownSlot();
    lastScriptFile_ = t->ScriptFileName;
    // A shown slot with no file name saves nothing and returns false.
    if (lastScriptFile_.empty()) return false;
    recent_.add(lastScriptFile_);
    view_.recentListChanged();
    if (!runtime_.platform.files().write(lastScriptFile_, JoinScriptText(view_.editorLines())))
        throw ShellError("Cannot write file \"" + Utf8From1251(lastScriptFile_) + "\".");
    return true;
}

void SlotController::saveAs(const std::string& path) {
    // The file is written first, so a failed write changes neither the slot nor the recent list.
    if (!runtime_.platform.files().write(path, JoinScriptText(view_.editorLines())))
        throw ShellError("Cannot write file \"" + Utf8From1251(path) + "\".");
    auto t = shownSlot();
    t->ScriptFileName = path;
    lastScriptFile_ = path;
    recent_.add(path);
    view_.recentListChanged();
    setHotkeyFileName(tabs_.selectedSlot(), FileNameOnly(path));
    view_.shownFileChanged(FileNameOnly(path));
}

void SlotController::newScript() {
    view_.setEditorLines({});
    setHotkeyFileName(tabs_.selectedSlot(), {});
    lastScriptFile_.clear();
    shownSlot()->ScriptFileName.clear();
    view_.shownFileChanged({});
}

void SlotController::openProceduresSlot(const std::optional<std::string>& path) {
    leaveSlot();
    auto index = tabs_.indexOf(kProceduresSlot);
    if (!index) {
        // The procedures slot is created with delay "100" only when its tab is absent; an existing
        // one keeps its run.
        replaceSlot(kProceduresSlot, "100");
        index = tabs_.append(kProceduresSlot);
    }
    tabs_.select(*index);
    view_.tabsChanged();
    showSlot();
    if (path) loadScriptFile(*path);
}

void SlotController::chooseRecent(size_t index) {
    if (index >= recent_.entries().size()) return;
    // Copied, because loadScriptFile adds to the same list while the path is still in use; an
    // index out of range is ignored above.
    const std::string path = recent_.entries()[index];
    loadScriptFile(path);
    view_.focusEditor();
}

// ---- binding ---------------------------------------------------------------------

platform::WindowHandle SlotController::firstClientWindow() {
    return runtime_.platform.windows().findByClass(client::kClientWindowClass);
}

void SlotController::bindSlot(TScanThread& slot, platform::WindowHandle window, bool inheritable) {
    BindWorkWindow(slot, window, inheritable);
}

void SlotController::bindLastClient(platform::WindowHandle window) {
    auto& windows = runtime_.platform.windows();
    // Both process handles are reset first, so a null window leaves none open; the same process is
    // then opened twice with different access rights.
    lastClientProcess_.reset();
    gmWatchProcess_.reset();
    lastClientWindow_ = window;
    if (!window) return;
    const uint32_t pid = windows.processId(window);
    lastClientProcess_ = runtime_.platform.processes().open(pid, client::ClientAccess);
    gmWatchProcess_ = runtime_.platform.processes().open(pid, client::GMWatchAccess);
}

// ---- the slot list and the start-up ------------------------------------------------

void SlotController::createFirstSlot() {
    auto t = ensureSlot(0);
    t->Shown = true;
    bindLastClient(firstClientWindow());
    bindSlot(*t, lastClientWindow_);
}

void SlotController::readSlotList(const IniFile& ini) {
    slotListRead_ = true;
    // "x" stands for an absent key; with no first entry the list is not restored at all.
    const std::string first = ini.readString("Script", "Last_script0", "x");
    if (first == "x") return;
    hotkeyRows_.front().slot = 0;
    // The first tab takes the first script that loads; a later one that
    // does not load takes its tab away again, so no restored tab is empty.
    bool firstTabFree = !restoreSlotEntry(ini, first, 0, "100");
    int k = 1;
    for (; k < kProceduresSlot; ++k) {
        const std::string path = ini.readString("Script", "Last_script" + std::to_string(k), "x");
        if (path == "x") break;
        // An empty entry is skipped without ending the list.
        if (path.empty()) continue;
        // Until a script loads, entries fill the first tab: Last_script0 failing and Last_script1
        // loading puts the second file in the first tab with no tab added.
        if (firstTabFree) {
            firstTabFree = !restoreSlotEntry(ini, path, k, "99");
            continue;
        }
        addTab();
        if (!restoreSlotEntry(ini, path, k, "99")) removeTab();
    }
    // Counts the entries scanned: with Last_script0 to Last_script2 present and Last_script3
    // absent, slotEntriesRead_ is 3.
    slotEntriesRead_ = k;
    // Without an ordinary script the list is not restored, as without a first
    // entry: the procedures tab then stays closed too.
    if (!firstTabFree && ini.valueExists("Script", "Last_script99")) {
        // A procedures tab saved without a file opens again without one.
        const std::string procedures = ini.readString("Script", "Last_script99", "x");
        openProceduresSlot(std::nullopt);
        if (procedures.empty()) view_.setPauseText(ini.readString("Script", "Script_delay99", "99"));
        else if (!restoreSlotEntry(ini, procedures, kProceduresSlot, "99")) removeTab();
    }
    leaveSlot();
    tabs_.select(ini.readInteger("Script", "Current_script", 0));
    view_.tabsChanged();
    showSlot();
}

// A script that cannot be loaded any more (moved, deleted, a bad delay in
// its name) is left out: it does not end the reading of the settings, which
// would leave every later setting at its designed value and save them so.
bool SlotController::restoreSlotEntry(const IniFile& ini, const std::string& path, int entry,
                                      std::string_view fallbackDelay) {
    try {
        loadScriptFile(path);
    } catch (const ShellError&) {
        if (auto t = shownSlot()) t->ScriptFileName.clear();
        view_.setEditorLines({});
        return false;
    }
    view_.setPauseText(ini.readString("Script", "Script_delay" + std::to_string(entry), fallbackDelay));
    return true;
}

void SlotController::writeSlotList(IniFile& ini, bool settingsReadingStopped) {
    if (auto t = shownSlot()) t->setLineDelay(view_.pauseText());
    // The shown slot's delay is taken from the view first, since the slot holds it only after
    // leaveSlot.
    ini.writeInteger("Script", "Current_script", tabs_.selectedIndex());
    int k = 0;
    for (int n : tabs_.numbers()) {
        auto t = slotAt(n);
        if (!t) continue;
        if (n == kProceduresSlot) {
            ini.writeString("Script", "Last_script99", t->ScriptFileName);
            ini.writeString("Script", "Script_delay99", t->lineDelay());
        } else if (!t->ScriptFileName.empty()) {
            ini.writeString("Script", "Last_script" + std::to_string(k), t->ScriptFileName);
            ini.writeString("Script", "Script_delay" + std::to_string(k), t->lineDelay());
            ++k;
        }
    }
    // A start-up whose reading stopped before the slot list never read the
    // stored entries: they are the player's, not stale ones, and stay.
    if (settingsReadingStopped && !slotListRead_) return;
    // Entries of an earlier, longer list go. Numbers from 99 up belong to the
    // procedures slot and are never stale entries.
    while (k < kProceduresSlot &&
           (ini.valueExists("Script", "Last_script" + std::to_string(k)) || k <= slotEntriesRead_)) {
        ini.deleteKey("Script", "Last_script" + std::to_string(k));
        ini.deleteKey("Script", "Script_delay" + std::to_string(k));
        ++k;
    }
    // A procedures tab that is no longer open loses its stored pair.
    if (!tabs_.indexOf(kProceduresSlot)) {
        ini.deleteKey("Script", "Last_script99");
        ini.deleteKey("Script", "Script_delay99");
    }
}

void SlotController::startFromCommandLine(int n) {
    auto t = slotAt(n);
    if (!t) return;
    // The shown slot holds its text in the editor until it is left.
    std::vector<std::string> lines = t->Shown && !t->Running ? view_.editorLines() : t->lines();
    std::string delay = t->Shown ? view_.pauseText() : t->lineDelay();
    bindIfUnbound(*t);
    // A start from the command line is reviewed too: a shared shortcut
    // must not skip the question.
    if (t->Running || lines.empty() || !mayStart(lines)) return;
    t->Paused = false;
    startThread(t, std::move(lines), std::move(delay));
    if (t->Shown) {
        view_.setGauge(t->lineCount(), 0);
        showRunningLook(*t);
    }
}

void SlotController::stopAll() {
    // Every run is told to stop before any is waited for, so the waits overlap instead of running
    // one after another.
    for (int n = 0; n < kSlotCount; ++n) {
        pending_[static_cast<size_t>(n)].reset();
        if (auto t = slotAt(n)) t->Stop();
    }
    for (int n = 0; n < kSlotCount; ++n)
        if (auto t = slotAt(n)) waitForRun(*t);
}

}  // namespace tamrel
