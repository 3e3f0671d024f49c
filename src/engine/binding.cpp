/*
 * Binds script slots to a client window and its process, either the window under the cursor or the
 * first window of the client's class, and builds the notice shown when neither finds one. Each
 * route ends in BindWorkWindow, which gives the slot a new process handle, updates the copies a
 * running pass reads, and only then closes the handle it replaces.
 */
#include "engine/binding.h"

#include "client/client_windows.h"
#include "engine/scan_thread.h"

namespace tamrel {

void BindWorkWindow(TScanThread& t, platform::WindowHandle w, bool inheritable) {
    auto& platform = t.runtime().platform;
    const uint32_t pid = platform.windows().processId(w);
    platform::ProcessHandle process = platform.processes().open(pid, client::ClientAccess, inheritable);
    // The slot takes ownership of the raw handle from here on, so the ProcessHandle must not close
    // it when it goes out of scope.
    const platform::RawProcess raw = process.release();
    t.WorkWindow = w;
    // The exchange hands back the previous handle in one step, so exactly one owner goes on to
    // close it.
    const platform::RawProcess old = t.ClientProcess.exchange(raw);
    t.RunWorkWindow = w;
    t.RunClientProcess = raw;
    // Closing comes last, after the run copies point at the new handle; the same handle bound
    // twice is kept open.
    if (old && old != raw) platform.processes().close(old);
}

platform::WindowHandle BindByPointing(Runtime& runtime, int shownSlot, bool allSlots) {
    auto& platform = runtime.platform;
    const platform::WindowHandle w = platform.windows().windowFromPoint(platform.input().cursorPos());
    if (!w) return 0;
    // Slots without a tab have no thread and are skipped.
    for (int n = 0; n < kSlotCount; ++n)
        if (allSlots || n == shownSlot)
            if (auto slot = runtime.ScanThreads.at(n)) BindWorkWindow(*slot, w, true);
    return w;
}

bool BindFirstClientWindow(TScanThread& t) {
    const platform::WindowHandle w = t.runtime().platform.windows().findByClass(client::kClientWindowClass);
    if (!w) return false;
    BindWorkWindow(t, w, true);
    return true;
}

std::string NoWorkWindowNotice(const Messages& messages) {
    // The table's text ends with "press "; the key is the same in every language.
    return messages.text(1082) + "\"Ctrl+A\"";
}

bool BindMissingWorkWindow(TScanThread& t) {
    // A slot that already has a work window keeps it, and no window is searched for.
    if (t.WorkWindow || BindFirstClientWindow(t)) return true;
    t.runtime().ui.showNotice(t, NoWorkWindowNotice(t.runtime().messages));
    return false;
}

}  // namespace tamrel
