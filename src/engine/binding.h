#pragma once
// Binding a script slot to a client window and that client's process. The
// slot owns the process handle in ClientProcess: a new binding closes the
// old one, and so does the slot's end.
#include <string>

#include "i18n/messages.h"
#include "platform/platform.h"

namespace tamrel {

class TScanThread;

// Opens W's process (ClientAccess) and makes W and it the slot's binding,
// closing the handle it had. A running pass switches to the new binding at
// once: its copies are replaced too, so it never holds a closed handle.
void BindWorkWindow(TScanThread& t, platform::WindowHandle w, bool inheritable);

class Runtime;

// Pointing (and the lock-all hotkey): the window under the cursor becomes
// the work window of the shown slot, or with `allSlots` of every slot that
// has a tab; the handles are inheritable. Returns that window; 0 when no
// window is under the cursor, and then nothing is bound (the caller shows
// "Can't find work window").
platform::WindowHandle BindByPointing(Runtime& runtime, int shownSlot, bool allSlots);

// Binds the slot to the first window of class "Ultima Online" (inheritable);
// false when there is none.
bool BindFirstClientWindow(TScanThread& t);

// Before a start: a slot without a work window is bound to the first window
// of class "Ultima Online" (inheritable). With none, a notice asks the user
// to point one out; false then (the script starts all the same).
bool BindMissingWorkWindow(TScanThread& t);

// The notice of a start that found no client window, in the active language.
std::string NoWorkWindowNotice(const Messages& messages);

}  // namespace tamrel
