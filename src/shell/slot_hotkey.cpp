// A slot's own hotkey: stops the slot while it runs, resumes it while it is
// paused and starts it otherwise, whether or not it is the shown slot.
#include "engine/binding.h"
#include "i18n/hotkey_texts.h"
#include "shell/slot_controller.h"

namespace tamrel {
namespace {

constexpr int kNoWorkWindowText = 1438;  // "Error in script execution. Can't find work window."

}  // namespace

void SlotController::showStoppedLook() {
    view_.setStartDown(false);
    view_.setPauseEnabled(false);
    view_.setPauseDown(false);
    view_.setEditorState(true, false);
}

void SlotController::slotHotkey(int n) {
    auto t = n >= 0 && n < kSlotCount ? slotAt(n) : nullptr;
    if (!t) {
        view_.errorBox("Tamrel Message", runtime_.messages.text(ui::kScriptNotCreated));
        return;
    }
    if (t->Running && !t->Paused) {
        pending_[static_cast<size_t>(n)].reset();
        t->Stop();
        if (t->Shown) showStoppedLook();
        return;
    }
    std::vector<std::string> lines = t->lines();
    std::string delay = t->lineDelay();
    if (t->Shown) {
        lines = view_.editorLines();
        if (lines.empty()) {
            showStoppedLook();
            return;
        }
        delay = view_.pauseText();
        view_.setGauge(static_cast<int>(lines.size()), 0);
    }
    if (t->Paused) {
        t->setLineDelay(delay);
        t->ResumeFromPause();
        if (t->Shown) view_.setPauseDown(false);
    } else {
        if (t->Shown) view_.clearVariables();
        if (!t->Running) {
            if (!t->WorkWindow)
                if (const platform::WindowHandle w = firstClientWindow()) bindSlot(*t, w);
            if (!t->WorkWindow)
                view_.showNotice(runtime_.messages.text(kNoWorkWindowText) + " (" + std::to_string(n) + ")");
            // Reviewed as a Start is: a hotkey must not skip the question.
            if (!lines.empty() && !mayStart(lines)) {
                if (t->Shown) showStoppedLook();
                return;
            }
            startThread(t, std::move(lines), std::move(delay));
        }
    }
    if (t->Shown) {
        view_.setStartDown(true);
        view_.setPauseEnabled(true);
        view_.setPauseDown(false);
        view_.setEditorState(false, true);
    }
}

void SlotController::setHotkeyRecord(int slot, std::string record) {
    for (auto& row : hotkeyRows_)
        if (row.slot == slot) row.record = std::move(record);
}

}  // namespace tamrel
