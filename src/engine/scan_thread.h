#pragma once
// The interpreter thread of one script slot: runs the slot's lines one at a
// time, waits the delays, dispatches command words and starts over after the
// last line until it is stopped.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/block_scan.h"
#include "engine/compiled_script.h"
#include "engine/run_flags.h"
#include "engine/runtime.h"
#include "values/expansion_cache.h"
#include "values/slot_values.h"
#include "values/var_store.h"

namespace tamrel {

struct TForFrame {
    std::string counter;  // lower-case, without "#"; "i.2" names slot 2's #i
    int32_t step = 1;
    int32_t end = 0;
    int32_t forLine = 0;
    int32_t endForLine = 0;
};

struct TRepeatFrame {
    int32_t repeatLine = 0;
    int32_t endRepeatLine = 0;
    int32_t remaining = 0;
};

// Run-local state of one run: what a handler works on.
struct LineState {
    int index = -1;        // current line; a handler may move it
    std::string line;      // the line, comment cut and trimmed
    std::string word;      // the command word, lowered
    int mouseClicksDelay = 0;
    platform::Point SavedCursor;  // where `move` found the cursor; (0, 0) = none
    TScanThread* ActiveProcedure = nullptr;

    // "(" + the line index: how messages that name the line begin.
    std::string LinePrefix() const { return "(" + std::to_string(index); }
};

// Milliseconds of a delay text: empty or an integer (milliseconds), or an
// integer followed by h, m or s. No value for any other text.
std::optional<int32_t> ParseDelay(std::string_view text);

// Thrown by a handler that has shown its error and ends the run.
struct RunEndedByError {};

class TScanThread final : public SlotValues, public std::enable_shared_from_this<TScanThread> {
public:
    TScanThread(Runtime& runtime, int slot);
    ~TScanThread();
    TScanThread(const TScanThread&) = delete;
    TScanThread& operator=(const TScanThread&) = delete;

    int slot() const { return slot_; }
    Runtime& runtime() { return runtime_; }

    // ---- lifecycle, from the window or another script --------------------
    // Empties the run state, takes the lines and delay and starts (or
    // resumes) the run. False when there are no lines: nothing starts.
    bool Start(std::vector<std::string> lines, std::string lineDelay);
    void Stop();
    void Pause();
    // Clears the pause; in step mode exactly one more line runs.
    void Unpause(std::string lineDelay);
    // Clears the pause and wakes the parked thread (another script's
    // resume_script or start_script).
    void ResumeFromPause();
    // Parks the calling thread, which must be this slot's own, while it is
    // paused, until it is resumed or stopped.
    void ParkUntilResumed();
    // Waits for a run's system thread to return (after Stop).
    void Join();
    bool hasEnded() const { return ended_.load(); }
    bool everStarted() const { return started_.load(); }

    void setLines(std::vector<std::string> lines);
    std::vector<std::string> lines() const;
    std::string lineDelay() const;
    void setLineDelay(std::string text);

    // ---- used by handlers on the script thread ---------------------------
    // Sleeps up to `milliseconds`; ends early (true) when the thread is
    // stopped, paused or a procedure it waits for parks or ends.
    bool SleepMs(uint32_t milliseconds);
    // Ends a SleepMs of this thread at once.
    void WakeSleep() { sleeper_->wake(); }
    // The delay primitive: milliseconds, or an integer followed by h, m or s.
    void WaitDelay(std::string_view text);
    // Parameter n of the current line (see ExpandParams).
    std::string Param(LineState& s, int n);
    // Shows MessageText in a modal box; the script waits for OK.
    void ShowMessageBox(std::string_view caption = "Tamrel Message");
    // Ends the run with an error message: the variables stay until the next
    // start.
    [[noreturn]] void EndRunWithError(std::string message, std::string_view caption = "Tamrel Message") override;
    // Shows an error and sets the stop flag: the run ends at its next check
    // and its variables are emptied. The handler returns normally.
    void StopWithError(std::string message, std::string_view caption = "Tamrel Message") override;
    // Reports a variable to the grid when this slot is shown.
    void ReportVariable(const std::string& displayName, const std::string& value, bool created) override;
    int lineCount() const;
    std::string lineAt(int index) const;
    // Block partners and labels of the running lines (see block_scan.h):
    // scanned every time in the literal mode, worked out once otherwise.
    BlockMatch BlockForward(int from, BlockKind kind, int64_t depth = 0);
    int BlockBackForWhile(int from);
    int LabelLine(const std::string& lowered);
    // The running lines: copied into `copy` in the literal mode, the
    // compiled script's own otherwise.
    const std::vector<std::string>& RunLines(std::vector<std::string>& copy);
    // Text of a message by its English number, in the active language (UTF-8).
    std::string Msg(int number) const override { return runtime_.messages.text(number); }

    // ---- what values see of the slot -------------------------------------
    VarStore& vars() override { return Vars; }
    std::shared_ptr<SlotValues> otherSlot(int n) override;
    std::string& delimiter() override { return Delimiter; }
    uint32_t timerStart() const override { return TimerStart; }
    void setTimerStart(uint32_t tick) override { TimerStart = tick; }
    platform::RawProcess runClientProcess() const override { return RunClientProcess; }
    platform::RawProcess clientProcess() const override { return ClientProcess; }
    platform::WindowHandle runWorkWindow() const override { return RunWorkWindow; }
    int clientVersion() const override { return ClientVersion; }
    platform::Platform& platform() override { return runtime_.platform; }
    RandomGenerator& random() override { return runtime_.random; }
    ClientValues* clientValues() override { return runtime_.clientValues; }
    bool stopRequested() const override { return StopFlag; }
    void ReportClientReadError() override;
    ExpansionCache* expansionCache() override { return runtime_.literal ? nullptr : &expansionCache_; }

    // ---- fields ----------------------------------------------------------
    VarStore Vars;                       // numeric, string and array variables; grid names
    std::vector<TForFrame> ForStack;
    std::vector<TRepeatFrame> RepeatStack;
    std::vector<int32_t> ReturnStack;
    // Stop, running, pause, shown and step mode, read by the line loop at once.
    std::atomic<uint32_t> States{0};
    StateBit StopFlag{States, RunState::kStop};
    std::string ScriptFileName;
    std::atomic<uintptr_t> WorkWindow{0};
    std::atomic<uintptr_t> ClientProcess{0};
    StateBit Shown{States, RunState::kShown};
    StateBit Running{States, RunState::kRunning};
    StateBit Paused{States, RunState::kPaused};
    StateBit StepMode{States, RunState::kStep};
    std::atomic<int> CurrentLine{0};
    std::string MessageText;  // UTF-8, like every text shown to the user
    std::atomic<uint8_t> ClientVersion{0};
    bool VarGridDirty = false;
    std::atomic<uint32_t> TimerStart{0};
    uint32_t NextTimerShow = 0;
    bool IsProcedure = false;
    // A procedure's caller, woken when the procedure parks or its run ends;
    // set before the procedure starts.
    TScanThread* WaitingCaller = nullptr;
    // Copies of the binding taken at every pass start; other slots read them.
    std::atomic<uintptr_t> RunWorkWindow{0};
    std::atomic<uintptr_t> RunClientProcess{0};
    std::string Delimiter;  // array-row separator of the running script

private:
    void Execute();
    void RunLoop(LineState& s);
    // How a pass through the lines ended: at its end (or by a stop seen
    // after a wait: the pass start ends the run), by a stop at a line
    // start, or by a park that a new start ended.
    enum class PassEnd { Done, Stopped, Restarted };
    PassEnd RunLiteralPass(LineState& s);
    PassEnd RunCompiledPass(LineState& s);
    // The checks and displays of a line start: open when the line runs.
    enum class LineGate { Open, Stopped, Restarted, PassEnded };
    LineGate BeforeLine(LineState& s, bool yieldNow);
    // Runs the current line's command by its handler (`position` in the
    // command table, -1 for none).
    void RunHandler(LineState& s, int position);
    // The compiled form of the stored lines, made again when they change.
    CompiledScript& script() {
        if (compiled_ && compiledVersion_ == linesVersion_.load(std::memory_order_acquire)) return *compiled_;
        return recompile();
    }
    CompiledScript& recompile();
    // The line delay as the run uses it, read again when it changes.
    const std::string& runDelay();
    bool runDelayIsZero() {
        if (runDelayVersion_ != delayVersion_.load(std::memory_order_acquire)) runDelay();
        return runDelayZero_;
    }
    void ResetRunState();
    void FinishRun(RunEnd how);
    void HandleFault(const LineState& s, const std::string& description);
    void Resume();
    // The end of a run as the user sees it; a procedure's run shows none.
    void NotifyRunEnding(RunEnd how);
    bool ShownInStepMode() const {
        constexpr uint32_t both = RunState::kShown | RunState::kStep;
        return (States.load(std::memory_order_acquire) & both) == both;
    }
    // Whether the client process is idle; pauses the slot with a message
    // when it is not.
    bool ClientAnswers();

    Runtime& runtime_;
    const int slot_;
    std::unique_ptr<platform::Sleeper> sleeper_;
    ExpansionCache expansionCache_;  // the script thread's own

    mutable std::mutex stateMutex_;  // lines, delay, parking
    std::condition_variable parkCv_;
    uint64_t resumeCount_ = 0;
    uint64_t stepsGiven_ = 0;  // steps of step mode not yet taken by a park
    std::vector<std::string> Lines;
    std::string LineDelay = "100";
    std::atomic<uint64_t> linesVersion_{0};  // counts changes of Lines
    std::atomic<uint64_t> delayVersion_{0};  // counts changes of LineDelay

    // Script-thread state of the cached engine.
    std::unique_ptr<CompiledScript> compiled_;
    // The form replaced while a line of it ran, freed when the next starts.
    std::unique_ptr<CompiledScript> retiredScript_;
    uint64_t compiledVersion_ = 0;
    std::string runDelay_;
    uint64_t runDelayVersion_ = UINT64_MAX;  // none read yet
    bool runDelayZero_ = false;              // runDelay_ asks for no wait
    // The cached engine yields once every this many lines plus one (about
    // every half millisecond): the system shares the cores anyway, and a
    // yield that switches threads costs as much as thousands of lines.
    static constexpr unsigned kYieldMask = 65535;
    unsigned linesSinceYield_ = 0;
    // When the timer display reads the clock next (see RunLoop).
    static constexpr unsigned kLinesPerClockRead = 256;
    unsigned linesSinceClock_ = 0;
    bool clockDue_ = true;

    std::mutex lifecycleMutex_;  // Start/Stop against each other
    std::thread thread_;
    std::atomic<bool> ended_{true};
    std::atomic<bool> started_{false};
    bool errorShown_ = false;  // the run is ending after an error message
    uint64_t linesRun_ = 0;             // counts executed lines
    uint64_t readErrorShownAt_ = 0;     // the line whose read failure was last shown
    bool stoppedByReadError_ = false;   // a failed client read asked the run to stop
};

}  // namespace tamrel
