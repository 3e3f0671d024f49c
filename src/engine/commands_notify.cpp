// Commands that get the player's attention: msg, alarm and flash.
#include <string>

#include "engine/handlers.h"
#include "engine/scan_thread.h"
#include "text/text1251.h"

namespace tamrel {

// msg text: a modal box; the script waits until it is closed.
void DoMsg(TScanThread& t, LineState& s) {
    t.MessageText = Utf8From1251(t.Param(s, -1));
    t.ShowMessageBox();
}

// alarm [wave file]: the file, or the built-in sound when there is none or
// it cannot be played. The script waits until the sound has ended.
void DoAlarm(TScanThread& t, LineState& s) {
    auto& sound = t.runtime().platform.sound();
    const std::string file = t.Param(s, -1);
    if (file.empty() || !sound.playWave(file)) sound.playAlarm();
}

// flash [anything]: with a word the work window flashes once, without one
// the main window's taskbar button.
void DoFlash(TScanThread& t, LineState& s) {
    if (t.Param(s, 1).empty()) t.runtime().ui.flashMainWindow(t);
    else if (const platform::WindowHandle w = t.RunWorkWindow) t.runtime().platform.windows().flash(w);
}

}  // namespace tamrel
