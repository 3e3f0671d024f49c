// Commands by which a script controls its own run and other slots.
#include "engine/handlers.h"
#include "engine/scan_thread.h"

namespace tamrel {

void DoEndScript(TScanThread& t, LineState&) {
    t.Paused = false;
    t.Running = false;
    t.StopFlag = true;
}

}  // namespace tamrel
