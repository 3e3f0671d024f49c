// load_array and save_array: arrays from and to tab-separated text files.
#include "engine/handlers.h"
#include "engine/scan_thread.h"

namespace tamrel {

void DoLoadArray(TScanThread&, LineState&) {}
void DoSaveArray(TScanThread&, LineState&) {}

}  // namespace tamrel
