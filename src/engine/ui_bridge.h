#pragma once
// What a script thread asks of the user interface. Every call blocks the
// script thread until the interface has done it: the window marshals it to
// its main thread, tamrel-run prints it, tests record it. Texts are UTF-8.
#include <string_view>

namespace tamrel {

class TScanThread;

// How a run ended: stopped (by itself, by the user or another script), with
// an error shown, or stopped because its client's memory could not be read
// (the "stop on read error" option).
enum class RunEnd { Stopped, Error, ClientReadFailed };

class UiBridge {
public:
    virtual ~UiBridge() = default;
    // Modal box with an OK button.
    virtual void showMessageBox(TScanThread& t, std::string_view caption, std::string_view text) = 0;
    virtual void showNotice(TScanThread&, std::string_view /*text*/) {}
    // The main window's taskbar button flashes once.
    virtual void flashMainWindow(TScanThread&) {}
    virtual void showCurrentLine(TScanThread&, int /*line*/) {}
    virtual void showPauseDown(TScanThread&) {}
    virtual void showPauseUp(TScanThread&) {}
    virtual void showStarted(TScanThread&) {}
    virtual void showStopped(TScanThread&) {}
    // A row of the variable grid; `rebuild` when the grid's rows changed.
    virtual void showVariable(TScanThread&, std::string_view /*name*/, std::string_view /*value*/,
                              bool /*rebuild*/) {}
    // A line is about to run (after its delay has not yet been waited).
    virtual void lineStarting(TScanThread&, int /*index*/, std::string_view /*text*/) {}
    // The run is over; its variables are still there (they are emptied
    // right after this call unless the run ended with an error).
    virtual void runEnding(TScanThread&, RunEnd) {}
    // The run has returned; the slot may be started again.
    virtual void runEnded(TScanThread&, RunEnd) {}

    // Which of the reports made for every line the interface takes: a
    // script thread makes no call, and builds no text, for the others. Set
    // before any slot starts.
    struct LineReports {
        bool lineStarting = true;
        bool currentLine = true;
        bool variables = true;
    };
    LineReports takes;
};

}  // namespace tamrel
