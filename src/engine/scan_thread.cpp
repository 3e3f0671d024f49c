#include "engine/scan_thread.h"

#include <algorithm>
#include <new>
#include <utility>

#include "i18n/engine_texts.h"
#include "text/faults.h"
#include "engine/command_table.h"
#include "engine/handlers.h"
#include "engine/integer_lines.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "values/expand_params.h"

namespace tamrel {

std::shared_ptr<TScanThread> ScanThreadTable::at(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    std::lock_guard lock(mutex_);
    return threads_[static_cast<size_t>(slot)];
}

void ScanThreadTable::put(int slot, std::shared_ptr<TScanThread> thread) {
    if (slot < 0 || slot >= kSlotCount) return;
    std::shared_ptr<TScanThread> old;
    {
        std::lock_guard lock(mutex_);
        old = std::exchange(threads_[static_cast<size_t>(slot)], std::move(thread));
    }
    if (old) {  // outside the lock: its run may still look up slots
        old->Stop();
        old->Join();
    }
}

Runtime::~Runtime() {
    for (int n = 0; n < kSlotCount; ++n)
        if (auto t = ScanThreads.at(n)) t->Stop();
    for (int n = 0; n < kSlotCount; ++n)
        if (auto t = ScanThreads.at(n)) t->Join();
}

std::shared_ptr<TScanThread> Runtime::createSlot(int slot) {
    auto thread = std::make_shared<TScanThread>(*this, slot);
    if (slot == kProceduresSlot) thread->setLineDelay("100");
    ScanThreads.put(slot, thread);
    return thread;
}

TScanThread::TScanThread(Runtime& runtime, int slot)
    : runtime_(runtime), slot_(slot), sleeper_(runtime.platform.newSleeper()) {}

TScanThread::~TScanThread() {
    Stop();
    if (thread_.joinable()) {
        // A run holds its own object; when it lets go last, it is the thread
        // itself that ends here and it cannot wait for itself.
        if (thread_.get_id() == std::this_thread::get_id()) thread_.detach();
        else thread_.join();
    }
    // A slot owns the process handle of its binding; a procedure only
    // borrows its caller's.
    if (IsProcedure) return;
    if (const uintptr_t process = ClientProcess.exchange(0)) runtime_.platform.processes().close(process);
}

// ---- lifecycle -------------------------------------------------------------

bool TScanThread::Start(std::vector<std::string> lines, std::string lineDelay) {
    std::lock_guard life(lifecycleMutex_);
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) return false;
    if (thread_.joinable() && !StopFlag && !ended_) {
        if (Running) return true;  // already running: nothing to do
        // The thread is alive and parked at a line start: resume it afresh.
        ResetRunState();
        setLines(std::move(lines));
        setLineDelay(std::move(lineDelay));
        if (this->lines().empty()) return false;
        std::lock_guard lock(stateMutex_);
        Running = true;
        if (StepMode) Paused = true;
        stepsGiven_ = 0;
        ++resumeCount_;
        parkCv_.notify_all();
        return true;
    }
    // A previous run that was told to stop must have returned first.
    if (thread_.joinable()) thread_.join();
    ResetRunState();
    setLines(std::move(lines));
    setLineDelay(std::move(lineDelay));
    if (this->lines().empty()) return false;
    {
        std::lock_guard lock(stateMutex_);
        stepsGiven_ = 0;
    }
    Running = true;
    Paused = StepMode.load();
    StopFlag = false;
    ended_ = false;
    started_ = true;
    // The run keeps its object alive even if the slot's tab is replaced.
    thread_ = std::thread([self = shared_from_this()] { self->Execute(); });
    return true;
}

void TScanThread::Stop() {
    {
        std::lock_guard lock(stateMutex_);
        StopFlag = true;
        Running = false;
        if (Paused) Paused = false;
        stepsGiven_ = 0;
        ++resumeCount_;
    }
    parkCv_.notify_all();
    sleeper_->wake();
}

void TScanThread::Pause() {
    {
        std::lock_guard lock(stateMutex_);
        Paused = true;
    }
    sleeper_->wake();  // a caller waiting for a procedure passes the pause on
}

void TScanThread::ResumeFromPause() {
    {
        std::lock_guard lock(stateMutex_);
        Paused = false;
        ++resumeCount_;
    }
    parkCv_.notify_all();
}

void TScanThread::Unpause(std::string lineDelay) {
    {
        std::lock_guard lock(stateMutex_);
        Paused = false;
        LineDelay = std::move(lineDelay);
        ++delayVersion_;
        // In step mode exactly one line runs, then the thread parks again;
        // a step given before the thread has parked is kept for it.
        if (StepMode && !ended_) {
            Paused = true;
            ++stepsGiven_;
        } else {
            stepsGiven_ = 0;
        }
        ++resumeCount_;
    }
    parkCv_.notify_all();
}

void TScanThread::Resume() {
    {
        std::lock_guard lock(stateMutex_);
        ++resumeCount_;
    }
    parkCv_.notify_all();
}

void TScanThread::Join() {
    std::lock_guard life(lifecycleMutex_);
    // A start since the stop has already waited for the stopped run; the
    // run it began is not the one to wait for.
    if (!StopFlag) return;
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TScanThread::ParkUntilResumed() {
    std::unique_lock lock(stateMutex_);
    if (!Paused || StopFlag) return;
    if (stepsGiven_ > 0) {  // the step came before the park
        --stepsGiven_;
        return;
    }
    const uint64_t seen = resumeCount_;
    parkCv_.wait(lock, [&] { return resumeCount_ != seen || StopFlag; });
    if (stepsGiven_ > 0) --stepsGiven_;  // the step that woke it
}

void TScanThread::setLines(std::vector<std::string> lines) {
    std::lock_guard lock(stateMutex_);
    Lines = std::move(lines);
    ++linesVersion_;
}

CompiledScript& TScanThread::recompile() {
    {
        std::lock_guard lock(stateMutex_);
        compiledVersion_ = linesVersion_.load();
        // The first form replaced during a line may be the one it runs on.
        if (!retiredScript_) retiredScript_ = std::move(compiled_);
        compiled_ = std::make_unique<CompiledScript>(Lines);
    }
    return *compiled_;
}

BlockMatch TScanThread::BlockForward(int from, BlockKind kind, int64_t depth) {
    if (runtime_.literal) return ScanForward(lines(), from, kind, depth);
    return script().forward(from, kind, depth);
}

int TScanThread::BlockBackForWhile(int from) {
    if (runtime_.literal) return ScanBackForWhile(lines(), from);
    return script().backForWhile(from);
}

int TScanThread::LabelLine(const std::string& lowered) {
    if (runtime_.literal) return FindLabel(lines(), lowered);
    return script().label(lowered);
}

const std::vector<std::string>& TScanThread::RunLines(std::vector<std::string>& copy) {
    if (!runtime_.literal) return script().lines();
    copy = lines();
    return copy;
}

std::vector<std::string> TScanThread::lines() const {
    std::lock_guard lock(stateMutex_);
    return Lines;
}

int TScanThread::lineCount() const {
    std::lock_guard lock(stateMutex_);
    return static_cast<int>(Lines.size());
}

std::string TScanThread::lineAt(int index) const {
    std::lock_guard lock(stateMutex_);
    if (index < 0 || index >= static_cast<int>(Lines.size())) return {};
    return Lines[static_cast<size_t>(index)];
}

std::string TScanThread::lineDelay() const {
    std::lock_guard lock(stateMutex_);
    return LineDelay;
}

void TScanThread::setLineDelay(std::string text) {
    std::lock_guard lock(stateMutex_);
    LineDelay = text.substr(0, std::min<size_t>(text.size(), 255));
    ++delayVersion_;
}

const std::string& TScanThread::runDelay() {
    if (runDelayVersion_ != delayVersion_.load()) {
        std::lock_guard lock(stateMutex_);
        runDelayVersion_ = delayVersion_.load();
        runDelay_ = LineDelay;
        runDelayZero_ = runDelay_.empty() || runDelay_ == "0";
    }
    return runDelay_;
}

// ---- helpers for handlers --------------------------------------------------

bool TScanThread::SleepMs(uint32_t milliseconds) { return sleeper_->sleep(milliseconds); }

std::optional<int32_t> ParseDelay(std::string_view text) {
    if (text.empty()) return 0;
    if (auto ms = TryStrToInt(text)) return *ms;
    uint32_t multiplier = 0;
    switch (LowerChar1251(text.back())) {
        case 'h': multiplier = 3600000; break;
        case 'm': multiplier = 60000; break;
        case 's': multiplier = 1000; break;
        default: return std::nullopt;
    }
    auto count = TryStrToInt(text.substr(0, text.size() - 1));
    if (!count) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(*count) * multiplier);  // 32-bit, as the tick counter
}

void TScanThread::WaitDelay(std::string_view text) {
    if (text.empty() || text == "0") return;
    clockDue_ = true;
    auto& clock = runtime_.platform.clock();
    const uint32_t start = clock.tickCount();
    const auto span = ParseDelay(text);
    if (!span) {
        MessageText = Msg(msg::kWrongDelay);
        StopFlag = true;
        errorShown_ = true;
        ShowMessageBox();
        return;
    }
    if (*span <= 0) {  // a negative wait is one poll
        if (!StopFlag) SleepMs(1);
        return;
    }
    const auto target = static_cast<uint32_t>(*span);
    for (;;) {
        if (StopFlag) return;
        const uint32_t elapsed = clock.tickCount() - start;
        if (elapsed >= target) return;
        SleepMs(target - elapsed);
    }
}

std::string TScanThread::Param(LineState& s, int n) { return ExpandParams(*this, s.line, n); }

void TScanThread::ShowMessageBox(std::string_view caption) {
    if (RunWorkWindow) {
        runtime_.platform.windows().setForeground(RunWorkWindow);
        std::this_thread::yield();
    }
    runtime_.ui.showMessageBox(*this, caption, MessageText);
}

void TScanThread::StopWithError(std::string message, std::string_view caption) {
    MessageText = std::move(message);
    ShowMessageBox(caption);
    StopFlag = true;
    errorShown_ = true;
}

void TScanThread::EndRunWithError(std::string message, std::string_view caption) {
    StopFlag = true;
    Running = false;
    MessageText = std::move(message);
    ShowMessageBox(caption);
    throw RunEndedByError{};
}

std::shared_ptr<SlotValues> TScanThread::otherSlot(int n) {
    auto other = runtime_.ScanThreads.at(n);
    if (!other) throw EExternal("script slot " + std::to_string(n) + " does not exist");
    return other;
}

void TScanThread::ReportVariable(const std::string& displayName, const std::string& value, bool created) {
    // The display names keep their order while the slot is hidden too: the
    // grid refilled when it is shown again finds every variable's row.
    if (created) Vars.appendGridName(displayName);
    if (!Shown) return;
    if (runtime_.ui.takes.variables)
        runtime_.ui.showVariable(*this, Utf8From1251(displayName), Utf8From1251(value), created);
}

// ---- the run ---------------------------------------------------------------

void TScanThread::ResetRunState() {
    Vars.clear();
    Vars.resetGridNames();
    ForStack.clear();
    RepeatStack.clear();
    ReturnStack.clear();
}

void TScanThread::Execute() {
    LineState s;
    VarGridDirty = true;
    Vars.resetGridNames();
    Delimiter.clear();
    errorShown_ = false;
    stoppedByReadError_ = false;
    expansionCache_.clear();
    RunEnd how = RunEnd::Stopped;
    try {
        try {
            RunLoop(s);
        } catch (const StopRequested&) {
            // Stopped while a long line was still being worked on.
        }
        // The run was stopped (or stopped itself after showing an error).
        how = errorShown_ ? RunEnd::Error : stoppedByReadError_ ? RunEnd::ClientReadFailed : RunEnd::Stopped;
        NotifyRunEnding(how);
        ResetRunState();
        Running = false;
    } catch (const RunEndedByError&) {
        how = RunEnd::Error;
        NotifyRunEnding(how);
    } catch (const ScriptFault& f) {
        std::string kind = f.kind();
        kind.resize(std::max<size_t>(kind.size(), 18), ' ');
        HandleFault(s, kind);
        how = RunEnd::Error;
    } catch (const std::bad_alloc&) {
        HandleFault(s, "EHeapException    ");
        how = RunEnd::Error;
    } catch (const std::exception& e) {
        HandleFault(s, e.what());
        how = RunEnd::Error;
    } catch (...) {
        HandleFault(s, "unknown");
        how = RunEnd::Error;
    }
    ended_ = true;
    if (!IsProcedure) runtime_.ui.runEnded(*this, how);
    if (WaitingCaller) WaitingCaller->WakeSleep();
}

void TScanThread::NotifyRunEnding(RunEnd how) {
    if (!IsProcedure) runtime_.ui.runEnding(*this, how);
}

void TScanThread::HandleFault(const LineState& s, const std::string& description) {
    StopFlag = true;
    Running = false;
    NotifyRunEnding(RunEnd::Error);
    ResetRunState();
    MessageText = s.LinePrefix() + Msg(msg::kCheckTheScript) + description;
    ShowMessageBox();
}

void TScanThread::RunLoop(LineState& s) {
    auto& clock = runtime_.platform.clock();
    auto& options = runtime_.options;
    for (;;) {  // run start
        TimerStart = clock.tickCount();
        NextTimerShow = TimerStart;
        s.mouseClicksDelay = options.clickHoldMs;
        s.SavedCursor = {};
        ClientVersion = static_cast<uint8_t>(options.clientVersion.load());
        for (;;) {  // pass start
            if (StopFlag) return;
            SleepMs(1);
            clockDue_ = true;
            RunWorkWindow = WorkWindow.load();
            RunClientProcess = ClientProcess.load();
            const PassEnd end = runtime_.literal ? RunLiteralPass(s) : RunCompiledPass(s);
            if (end == PassEnd::Stopped) return;
            if (end == PassEnd::Restarted) break;
        }
    }
}

TScanThread::LineGate TScanThread::BeforeLine(LineState& s, bool yieldNow) {
    if (StopFlag) return LineGate::Stopped;
    if (!Running) {
        std::unique_lock lock(stateMutex_);
        parkCv_.wait(lock, [&] { return Running || StopFlag; });
        return LineGate::Restarted;
    }
    // Kept while the slot is hidden too: shown again, it shows where its
    // run is, not where it was when its tab was left.
    CurrentLine.store(s.index, std::memory_order_relaxed);  // a plain store: no fence per line
    UiBridge& ui = runtime_.ui;
    auto& options = runtime_.options;
    if (Shown && options.followRunningLine && ui.takes.currentLine) ui.showCurrentLine(*this, s.index);
    if (yieldNow) std::this_thread::yield();
    if (Paused) {
        if (WaitingCaller) WaitingCaller->WakeSleep();  // a procedure that paused returns
        ParkUntilResumed();
        clockDue_ = true;
        if (StopFlag) return LineGate::PassEnded;
    }
    // The timer is shown at most every 128 ms: after a line that may have
    // waited the clock is read at once, during a run of integer lines
    // (which never wait) every few hundred lines.
    if (Shown && options.showTimerVariable && ui.takes.variables &&
        (clockDue_ || ++linesSinceClock_ >= kLinesPerClockRead)) {
        clockDue_ = false;
        linesSinceClock_ = 0;
        const uint32_t now = runtime_.platform.clock().tickCount();
        if (now > NextTimerShow) {
            NextTimerShow = now + 128;
            VarGridDirty = false;
            ui.showVariable(*this, "timer", std::to_string(now - TimerStart), false);
        }
    }
    return LineGate::Open;
}

TScanThread::PassEnd TScanThread::RunLiteralPass(LineState& s) {
    auto& options = runtime_.options;
    for (s.index = 0; s.index < lineCount(); ++s.index) {
        std::this_thread::yield();
        const LineGate gate = BeforeLine(s, true);
        if (gate == LineGate::Stopped) return PassEnd::Stopped;
        if (gate == LineGate::Restarted) return PassEnd::Restarted;
        if (gate == LineGate::PassEnded) return PassEnd::Done;
        const std::string raw = lineAt(s.index);
        runtime_.ui.lineStarting(*this, s.index, Utf8From1251(raw));
        if (raw.empty()) {
            WaitDelay(options.emptyLineDelay.get());
            if (StopFlag) return PassEnd::Done;
            continue;
        }
        s.line = PrepareLine(raw);
        s.word = Lower1251(SplitWord(s.line, 0));
        if (s.word.empty()) {
            if (!ShownInStepMode()) WaitDelay(options.emptyLineDelay.get());
            if (StopFlag) return PassEnd::Done;
            continue;
        }
        if (!ShownInStepMode()) WaitDelay(lineDelay());
        if (StopFlag) return PassEnd::Done;
        if (options.pauseOnClientClose && !ClientAnswers()) {
            --s.index;  // the same line runs again after the pause
            continue;
        }
        ++linesRun_;
        RunHandler(s, LookupCommand(s.word));
    }
    return PassEnd::Done;
}

TScanThread::PassEnd TScanThread::RunCompiledPass(LineState& s) {
    auto& options = runtime_.options;
    UiBridge& ui = runtime_.ui;
    const bool reportStarts = ui.takes.lineStarting;
    // A shown slot whose interface takes neither the current line nor the
    // timer has nothing to show at a line start.
    const uint32_t plainRun = RunState::kRunning;
    const uint32_t plainShownRun =
        !ui.takes.currentLine && !ui.takes.variables ? RunState::kRunning | RunState::kShown : plainRun;
    for (s.index = 0; s.index < script().size(); ++s.index) {
        // Other threads get their turn now and then, not at every line.
        const bool yieldNow = (++linesSinceYield_ & kYieldMask) == 0;
        if (yieldNow) std::this_thread::yield();
        // One load tells whether anything but running is asked for: a stop,
        // a pause, a park, or a shown slot's displays.
        uint32_t state = States.load(std::memory_order_acquire);
        if (state == plainRun || state == plainShownRun) {
            CurrentLine.store(s.index, std::memory_order_relaxed);
        } else {
            const LineGate gate = BeforeLine(s, yieldNow);
            if (gate == LineGate::Stopped) return PassEnd::Stopped;
            if (gate == LineGate::Restarted) return PassEnd::Restarted;
            if (gate == LineGate::PassEnded) return PassEnd::Done;
            state = States.load(std::memory_order_acquire);
        }
        expansionCache_.trim();
        retiredScript_.reset();  // no line of it is in use any more
        CompiledScript& compiled = script();
        CompiledScript::Line& line = compiled.line(s.index);
        if (reportStarts) ui.lineStarting(*this, s.index, line.utf8);
        const bool stepping = (state & (RunState::kShown | RunState::kStep)) == (RunState::kShown | RunState::kStep);
        if (line.blank || line.word.empty()) {
            // An empty line waits its delay even in step mode; a comment does not.
            if (line.blank || !stepping) WaitDelay(options.emptyLineDelay.get());
            if (StopFlag) return PassEnd::Done;
            continue;
        }
        if (!stepping && !runDelayIsZero()) {
            WaitDelay(runDelay_);
            if (StopFlag) return PassEnd::Done;
        }
        if (options.pauseOnClientClose && !ClientAnswers()) {
            --s.index;  // the same line runs again after the pause
            continue;
        }
        ++linesRun_;
        // `compiled` stays alive until the next line starts, even if the
        // lines change meanwhile.
        if (line.integer && RunIntegerLine(*this, compiled, s, *line.integer)) continue;
        s.line = line.prepared;
        s.word = line.word;
        // The handler's expansions find this line's templates by its place,
        // not by hashing its text.
        if (!line.expansion) line.expansion = std::make_unique<ExpansionCache::Entry>();
        expansionCache_.runLine(line.prepared, *line.expansion);
        struct LineEnd {
            ExpansionCache& cache;
            ~LineEnd() { cache.endLine(); }  // also when the line ends the run
        } lineEnd{expansionCache_};
        RunHandler(s, line.command);
    }
    return PassEnd::Done;
}

bool TScanThread::ClientAnswers() {
    using platform::IdleResult;
    const IdleResult idle = RunClientProcess
                                ? runtime_.platform.processes().waitForInputIdle(RunClientProcess, 0)
                                : IdleResult::Failed;
    if (idle == IdleResult::Idle) return true;
    Paused = true;
    MessageText = Msg(idle == IdleResult::Timeout ? msg::kClientNotAnswering : msg::kClientDead);
    if (Shown) runtime_.ui.showPauseDown(*this);
    ShowMessageBox();
    return false;
}

void TScanThread::ReportClientReadError() {
    auto& options = runtime_.options;
    if (options.stopOnReadError) {
        stoppedByReadError_ = true;
        StopFlag = true;  // the run ends at its next check
    }
    if (options.pauseOnReadError && !Paused) {
        Paused = true;
        if (Shown) runtime_.ui.showPauseDown(*this);
    }
    if (options.reportReadError && readErrorShownAt_ != linesRun_) {
        readErrorShownAt_ = linesRun_;  // once per executed line
        MessageText = Msg(msg::kErrorReadingChar);
        ShowMessageBox("Tamrel Error Message");
    }
}

void TScanThread::RunHandler(LineState& s, int position) {
    clockDue_ = true;  // a handler may wait
    const auto command = static_cast<Command>(position);
    if (position >= 0 && command != Command::Colon && command != Command::ShowWindow) {
        if (CommandHandler handler = HandlerOf(command)) handler(*this, s);
        return;
    }
    if (s.word[0] == ':') return;  // a label line
    if (!runtime_.options.pauseOnUnknownCommand) return;
    Paused = true;
    if (Shown) runtime_.ui.showPauseDown(*this);
    MessageText = Msg(msg::kUnrecognizedCommand) + Utf8From1251(s.word);
    ShowMessageBox();
}

}  // namespace tamrel
