#pragma once
// The menu options and fields of the main window that the engine reads. The
// window owns one object of this type; script threads read it at any time.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/read_error_setting.h"

namespace tamrel {

// A text field that one thread edits while others read it.
class SharedText {
public:
    explicit SharedText(std::string initial) : text_(std::move(initial)) {}
    std::string get() const {
        std::lock_guard lock(mutex_);
        return text_;
    }
    void set(std::string text) {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

struct EngineOptions {
    std::atomic<bool> pauseOnUnknownCommand{true};  // pause on an unrecognised command
    std::atomic<bool> pauseOnClientClose{false};    // pause when the client stops answering
    std::atomic<bool> followRunningLine{true};      // follow the running line in the editor
    std::atomic<bool> showTimerVariable{true};      // show `timer` in the variable grid
    SharedText emptyLineDelay{"0"};                 // delay after lines without a command
    SharedText defaultScriptDelay{"100"};           // delay of newly loaded scripts
    std::atomic<int> clickHoldMs{10};               // ms between button down and up
    std::atomic<int> clientVersion{0};              // the selected client version
    // Reactions to a client value that cannot be read (may be combined).
    std::atomic<bool> stopOnReadError{false};
    std::atomic<bool> pauseOnReadError{false};
    std::atomic<bool> reportReadError{false};
    std::atomic<bool> moveMouseBack{true};          // cursor back after a window-relative click
    std::atomic<bool> showAllWindows{false};        // the window list shows hidden windows too
    std::atomic<bool> bindAllOnPointing{false};     // pointing binds every slot
    SharedText dragWaitAfterLift{"350"};            // drag: wait after lifting the item
    SharedText dragWaitAfterAmount{"0"};            // drag: wait after typing the amount

    // Sets a check-mark option by its settings-file key; false for an
    // unknown key.
    bool setByKey(std::string_view key, bool value) {
        if (key == "StopUnknownCommand") pauseOnUnknownCommand = value;
        else if (key == "PauseSOnClientClose") pauseOnClientClose = value;
        else if (key == "ShowScriptProcessing") followRunningLine = value;
        else if (key == "ShowTimerVariable") showTimerVariable = value;
        else if (key == "MoveMouseBack") moveMouseBack = value;
        else if (key == "ShowAllWindows") showAllWindows = value;
        else if (key == "LockOnStartup") bindAllOnPointing = value;
        else return false;
        return true;
    }

    // Sets an option kept as an integer by its settings-file key; false for
    // an unknown key.
    bool setIntByKey(std::string_view key, int value) {
        if (key == "ErrorReadCP") {
            const ReadErrorReaction reaction = ReadErrorReactionOf(value);
            reportReadError = reaction.inform;
            stopOnReadError = reaction.stop;
            pauseOnReadError = reaction.pause;
        } else if (key == "MouseClicksDelay") {
            if (value < 0 || value > 10000) return false;
            clickHoldMs = value;
        } else {
            return false;
        }
        return true;
    }

    // Sets an option by its settings-file key from the text the file holds
    // for it: a boolean by its first character (a digit; not 0 is true), an
    // integer in decimal, a string as it is. False for an unknown key or a
    // value of the wrong form; nothing is changed then.
    bool setFromSettings(std::string_view key, std::string_view text) {
        if (key == "MouseClicksDelay" || key == "ErrorReadCP") {
            int value = 0;
            if (text.empty() || text.size() > 5) return false;
            for (char c : text) {
                if (c < '0' || c > '9') return false;
                value = value * 10 + (c - '0');
            }
            return setIntByKey(key, value);
        }
        if (key == "Delay") dragWaitAfterLift.set(std::string(text));
        else if (key == "DelayAfterEnter") dragWaitAfterAmount.set(std::string(text));
        else if (EngineOptions probe; !probe.setByKey(key, true)) return false;
        else if (text.empty() || text[0] < '0' || text[0] > '9') return false;
        else setByKey(key, text[0] != '0');
        return true;
    }
};

}  // namespace tamrel
