#pragma once
// The engine's calls into the window. Each call is marshalled to the main
// thread and the script thread waits until it has been done, except the
// running line and the variable reports: those are gathered in a RunDisplay
// that the main window shows at the screen's pace, so a running script never
// waits for a repaint (in step mode the line is still shown before the step
// parks). Message boxes
// are shown on the script thread itself, without an owner, so that the
// window stays usable while one is open. Before the main thread waits for a
// run to return it releases that run: its pending and future calls return
// at once and its open box is closed.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "engine/ui_bridge.h"
#include "shell/run_display.h"
#include "shell/slot_controller.h"

namespace tamrel::win32ui {

// Registered message the main window handles by calling serve().
inline constexpr UINT kBridgeMessage = WM_APP + 1;
// Posted when a run has returned: wParam = slot number.
inline constexpr UINT kRunEndedMessage = WM_APP + 2;
// Posted when the run display has news while its timer sleeps.
inline constexpr UINT kDisplayNewsMessage = WM_APP + 4;
// Shows a page of the main window: wParam = its index (0 General ... 4 Add).
// Tools that drive the window from outside (screenshots) use it.
inline constexpr UINT kShowPageMessage = WM_APP + 3;

class WindowBridge final : public UiBridge, public BridgeRelease {
public:
    // What the window does for the calls, on its main thread.
    struct Handlers {
        std::function<void(TScanThread&, const std::string&)> notice;
        std::function<void(TScanThread&, int)> currentLine;
        std::function<void(TScanThread&, bool)> pauseButton;
        std::function<void(TScanThread&, bool)> startedLook;
    };

    void attach(HWND window, Handlers handlers);
    // The gathered line moves and variable reports; the main thread takes them.
    RunDisplay& display() { return display_; }
    // The display's timer runs only while there is news: the main thread
    // lets it sleep when a tick found none (and looks once more after
    // this), and the first news after that posts kDisplayNewsMessage.
    void sleepDisplay() { displayAwake_.store(false); }
    void wakeDisplay() { displayAwake_.store(true); }
    // Runs the queued calls; main thread.
    void serve();
    // From now on every call returns at once (the window is closing).
    void close();

    void showMessageBox(TScanThread& t, std::string_view caption, std::string_view text) override;
    void showNotice(TScanThread& t, std::string_view text) override;
    void flashMainWindow(TScanThread& t) override;
    void showCurrentLine(TScanThread& t, int line) override;
    void showPauseDown(TScanThread& t) override;
    void showPauseUp(TScanThread& t) override;
    void showStarted(TScanThread& t) override;
    void showStopped(TScanThread& t) override;
    void showVariable(TScanThread& t, std::string_view name, std::string_view value, bool rebuild) override;
    void runEnded(TScanThread& t, RunEnd how) override;

    void release(const TScanThread& slot) override;
    void unrelease(const TScanThread& slot) override;

private:
    struct Call {
        const TScanThread* slot;
        std::function<void()> work;
        bool done = false;
    };
    // Queues work for the main thread and waits for it (or a release).
    void call(TScanThread& t, std::function<void()> work);
    bool releasedLocked(const TScanThread& t) const { return closed_ || released_.count(&t) > 0; }

    HWND window_ = nullptr;
    // After news is given to the display: wakes its timer when it sleeps.
    void newsForDisplay();

    RunDisplay display_;
    std::atomic<bool> displayAwake_{true};
    std::atomic<DWORD> mainThread_{0};
    Handlers handlers_;
    std::mutex mutex_;
    std::condition_variable doneCv_;
    std::deque<Call*> queue_;
    std::set<const TScanThread*> released_;
    std::map<const TScanThread*, DWORD> boxThreads_;  // script threads showing a box
    bool closed_ = false;
};

}  // namespace tamrel::win32ui
