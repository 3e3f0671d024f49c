/*
 * Turns successive readings of the last system message into page start and end events, and runs
 * those readings on a thread of its own. The loop feeds each reading to a GMPageState and passes
 * its events to the hooks. It sleeps between reads on a sleeper that stop() can wake, and
 * stopping_ and ended_ are shared with the thread under mutex_.
 */
#include "shell/gm_page_watcher.h"

namespace tamrel {

GMPageEvent GMPageState::next(const std::string& message) {
    if (paging_) {
        // Any different message ends the page, even another page; that one starts on the next
        // reading, when paging_ is false again.
        if (message == pageText_) return GMPageEvent::None;
        paging_ = false;
        pageText_.clear();
        return GMPageEvent::PageEnded;
    }
    if (message.compare(0, kGMPagePrefix.size(), kGMPagePrefix) != 0) return GMPageEvent::None;
    paging_ = true;
    pageText_ = message;
    return GMPageEvent::PageStarted;
}

GMReadErrorAction GMReadErrorActionOf(bool stopOrPause, bool inform) {
    if (stopOrPause) return GMReadErrorAction::StopWithError;
    if (inform) return GMReadErrorAction::Inform;
    return GMReadErrorAction::Ignore;
}

void GMPageWatcher::start(Hooks hooks) {
    // Any running watch is ended and joined first, so that only one thread uses the hooks at a
    // time.
    stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        ended_ = false;
    }
    thread_ = std::thread([this, hooks = std::move(hooks)] { loop(hooks); });
}

void GMPageWatcher::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    sleeper_->wake();
    if (thread_.joinable()) thread_.join();
    // A wake that came after the thread's last sleep must not end the next
    // watch's first one.
    sleeper_->sleep(0);
}

bool GMPageWatcher::running() const {
    std::lock_guard lock(mutex_);
    return !ended_;
}

void GMPageWatcher::loop(Hooks hooks) {
    GMPageState state;
    auto stopping = [this] {
        std::lock_guard lock(mutex_);
        return stopping_;
    };
    while (!stopping()) {
        const std::optional<std::string> message = hooks.readMessage();
        if (!message) {
            const GMReadErrorAction action = hooks.errorAction();
            if (action != GMReadErrorAction::Ignore) {
                hooks.failed(action);
                break;
            }
        } else if (const GMPageEvent e = state.next(*message); e != GMPageEvent::None) {
            hooks.page(e);
        }
        sleeper_->sleep(kGMPagePeriodMs);
    }
    // A watch ended by stop() or by a read error still reports the end of a page that was on.
    if (state.paging()) hooks.page(GMPageEvent::PageEnded);
    std::lock_guard lock(mutex_);
    ended_ = true;
}

}  // namespace tamrel
