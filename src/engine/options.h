#pragma once
// The menu options and fields of the main window that the engine reads. The
// window owns one object of this type; script threads read it at any time.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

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
    std::atomic<bool> miStopSUncC{true};             // pause on an unrecognised command
    std::atomic<bool> miPauseSOnClientClose{false};  // pause when the client stops answering
    std::atomic<bool> miShowScriptProcessing{true};  // follow the running line in the editor
    std::atomic<bool> miShowTimerVar{true};          // show `timer` in the variable grid
    SharedText edPauseNil{"0"};                      // delay after lines without a command
    SharedText eScriptDelayDef{"100"};               // delay of newly loaded scripts
    std::atomic<int> seMouseClicksDelay{10};         // ms between button down and up
    std::atomic<int> cbClVer{0};                     // the selected client version
    // Reactions to a client value that cannot be read (may be combined).
    std::atomic<bool> miStopSErrorRead{false};
    std::atomic<bool> miPauseSErrorRead{false};
    std::atomic<bool> miInformErrorRead{false};

    // Sets a check-mark option by its settings-file key; false for an
    // unknown key.
    bool setByKey(std::string_view key, bool value) {
        if (key == "StopUnknownCommand") miStopSUncC = value;
        else if (key == "PauseSOnClientClose") miPauseSOnClientClose = value;
        else if (key == "ShowScriptProcessing") miShowScriptProcessing = value;
        else if (key == "ShowTimerVariable") miShowTimerVar = value;
        else return false;
        return true;
    }

    // Sets an option kept as an integer by its settings-file key; false for
    // an unknown key.
    bool setIntByKey(std::string_view key, int value) {
        if (key == "ErrorReadCP") {
            // Bit 2 warns; bits 0 and 1 choose stopping (1) or pausing (2).
            miInformErrorRead = (value & 4) != 0;
            miStopSErrorRead = (value & 3) == 1;
            miPauseSErrorRead = (value & 3) == 2;
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace tamrel
