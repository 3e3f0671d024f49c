/*
 * Carries the engine's calls from script threads to the window's thread. call() puts a Call that
 * lives on the script thread's stack into queue_, posts kBridgeMessage and waits on doneCv_ until
 * serve() has run it, or until release() or close() has marked it done. mutex_ guards the queue,
 * the release marks and the box threads. Line moves and variable reports skip the queue: they go
 * to display_ and wake the main window only while its timer sleeps. attach() must come first,
 * because before it every call that would be queued returns without running.
 */
#include "shell/win32/window_bridge.h"

#include "engine/scan_thread.h"
#include "platform/win32/win32_platform.h"
#include "shell/win32/wide_text.h"

namespace tamrel::win32ui {

void WindowBridge::attach(HWND window, Handlers handlers) {
    std::lock_guard lock(mutex_);
    window_ = window;
    // mainThread_ is the thread that later runs serve(); call() runs that thread's own calls
    // inline.
    mainThread_ = GetCurrentThreadId();
    handlers_ = std::move(handlers);
}

void WindowBridge::call(TScanThread& t, std::function<void()> work) {
    // Running inline is needed here, since waiting would block the only thread that runs serve(),
    // and the call would never be done.
    if (GetCurrentThreadId() == mainThread_) {  // the window itself (a start from a menu)
        work();
        return;
    }
    // The queue holds only the address of this Call, and that address stays valid because this
    // thread does not return until done is set or the entry has been removed.
    Call c{&t, std::move(work)};
    std::unique_lock lock(mutex_);
    // A released slot, a closed bridge or a window not yet attached returns at once without
    // running the work.
    if (releasedLocked(t) || !window_) return;
    queue_.push_back(&c);
    // The lock is held from the push until the wait, so when the post fails the back of the queue
    // is still this call.
    if (!PostMessageW(window_, kBridgeMessage, 0, 0)) {
        queue_.pop_back();
        return;
    }
    // The wait gives up the lock so serve() can take the call; done is only ever set under the
    // lock.
    doneCv_.wait(lock, [&] { return c.done; });
}

// One posted message may find several calls queued and serve them all; the later messages then
// find the queue empty and return.
void WindowBridge::serve() {
    for (;;) {
        Call* c = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            c = queue_.front();
            queue_.pop_front();
        }
        // The work runs without the lock so script threads can still queue calls. A call already
        // taken has left the queue, so release() cannot drop it and its caller waits for the work
        // to finish.
        c->work();
        std::lock_guard lock(mutex_);
        c->done = true;
        // notify_all is used because every waiting script thread shares doneCv_ and each one
        // checks only its own done flag.
        doneCv_.notify_all();
    }
}

void WindowBridge::close() {
    std::lock_guard lock(mutex_);
    // closed_ makes releasedLocked true for every slot, so later calls return at once; the queued
    // ones are marked done without running.
    closed_ = true;
    for (Call* c : queue_) c->done = true;
    queue_.clear();
    doneCv_.notify_all();
    // WM_CLOSE goes to every top-level window of each thread showing a box, which ends its
    // MessageBoxW; the callback returns TRUE so the enumeration goes on.
    for (const auto& [slot, thread] : boxThreads_)
        EnumThreadWindows(
            thread, [](HWND w, LPARAM) -> BOOL { return PostMessageW(w, WM_CLOSE, 0, 0), TRUE; }, 0);
}

void WindowBridge::release(const TScanThread& slot) {
    std::lock_guard lock(mutex_);
    // The mark stays until unrelease(); calls that serve() has already taken still finish.
    released_.insert(&slot);
    for (auto it = queue_.begin(); it != queue_.end();) {
        if ((*it)->slot == &slot) {
            (*it)->done = true;
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    doneCv_.notify_all();
    if (auto box = boxThreads_.find(&slot); box != boxThreads_.end())
        EnumThreadWindows(
            box->second, [](HWND w, LPARAM) -> BOOL { return PostMessageW(w, WM_CLOSE, 0, 0), TRUE; }, 0);
}

void WindowBridge::unrelease(const TScanThread& slot) {
    std::lock_guard lock(mutex_);
    released_.erase(&slot);
}

void WindowBridge::showMessageBox(TScanThread& t, std::string_view caption, std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        if (releasedLocked(t)) return;
        // The thread is recorded before the box opens so that a release() or close() can close it.
        // A slot released before this point never shows its box.
        boxThreads_[&t] = GetCurrentThreadId();
    }
    // No owner: the main window stays usable while the script waits here.
    // The box is a window of this script's thread, so the thread reaches the
    // display.
    platform::win32::EnsureThreadDisplay();
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                MB_OK | MB_TOPMOST | MB_SETFOREGROUND | MB_TASKMODAL);
    std::lock_guard lock(mutex_);
    // Once the box has closed, the slot has nothing left to close.
    boxThreads_.erase(&t);
}

void WindowBridge::showNotice(TScanThread& t, std::string_view text) {
    call(t, [this, &t, s = std::string(text)] {
        if (handlers_.notice) handlers_.notice(t, s);
    });
}

void WindowBridge::flashMainWindow(TScanThread& t) {
    call(t, [this] { FlashWindow(window_, TRUE); });
}

void WindowBridge::showCurrentLine(TScanThread& t, int line) {
    // A step shows its line before it parks, as the player expects to see
    // the line the next step runs.
    if (t.StepMode) {
        call(t, [this, &t, line] {
            if (handlers_.currentLine) handlers_.currentLine(t, line);
        });
        return;
    }
    // Outside step mode the line only goes to the display, and the script runs on without waiting.
    display_.lineMoved(t.slot());
    newsForDisplay();
}

void WindowBridge::newsForDisplay() {
    // exchange returns the old flag, so only the first news after sleepDisplay() posts a message.
    if (displayAwake_.exchange(true)) return;
    std::lock_guard lock(mutex_);
    if (window_ && !closed_ && !PostMessageW(window_, kDisplayNewsMessage, 0, 0))
        displayAwake_.store(false);  // the next news tries again
}

void WindowBridge::showPauseDown(TScanThread& t) {
    call(t, [this, &t] {
        if (handlers_.pauseButton) handlers_.pauseButton(t, true);
    });
}

void WindowBridge::showPauseUp(TScanThread& t) {
    call(t, [this, &t] {
        if (handlers_.pauseButton) handlers_.pauseButton(t, false);
    });
}

void WindowBridge::showStarted(TScanThread& t) {
    call(t, [this, &t] {
        if (handlers_.startedLook) handlers_.startedLook(t, true);
    });
}

void WindowBridge::showStopped(TScanThread& t) {
    call(t, [this, &t] {
        if (handlers_.startedLook) handlers_.startedLook(t, false);
    });
}

void WindowBridge::showVariable(TScanThread& t, std::string_view name, std::string_view value, bool) {
    // Like running lines, variables go to the display without a wait.
    display_.variable(t.slot(), std::string(name), std::string(value));
    newsForDisplay();
}

void WindowBridge::runEnded(TScanThread& t, RunEnd) {
    // Posted, not waited for: the main thread may be joining this run.
    std::lock_guard lock(mutex_);
    // wParam carries the slot number; after close() nothing is posted.
    if (window_ && !closed_) PostMessageW(window_, kRunEndedMessage, static_cast<WPARAM>(t.slot()), 0);
}

}  // namespace tamrel::win32ui
