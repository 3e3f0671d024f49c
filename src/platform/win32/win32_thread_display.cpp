// The first arrival of each thread at the display, one thread at a time.
//
// Under Wine, the X11 driver opens an X connection and an input method for
// each thread the first time that thread needs the display (a key mapped, the
// cursor asked, a window made). libX11's input-method set-up is not safe to
// run on several threads at once: many script threads starting together
// corrupted the heap ("realloc(): invalid next size", "double free or
// corruption") or confused xcb's request sequence. Once a thread has its
// connection, its calls run on it freely, so only that first arrival waits
// here; no call that can be slow (a message sent to a hung client) is ever
// made under this lock. On Windows the opening call is a cheap table look-up.
#include <windows.h>

#include <mutex>

#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

// One per process, as libX11's state is. A plain bool per thread: thread
// storage with a destructor would crash the statically linked program at exit.
std::mutex displayOpening;
thread_local bool displayOpened = false;

}  // namespace

void EnsureThreadDisplay() {
    if (displayOpened) return;
    std::lock_guard lock(displayOpening);
    // Wine's X11 driver maps a key on the thread's own connection, so this
    // opens it (and its input method) now, while no other thread does.
    MapVirtualKeyW(VK_SHIFT, MAPVK_VK_TO_VSC);
    displayOpened = true;
}

}  // namespace tamrel::platform::win32
