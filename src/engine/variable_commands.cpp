// The commands that write variables: set, load_array and save_array.
#include "engine/handlers.h"
#include "engine/scan_thread.h"
#include "values/array_files.h"
#include "values/set_command.h"

namespace tamrel {

void DoSet(TScanThread& t, LineState& s) { SetCommand(t, s.line, s.index); }
void DoLoadArray(TScanThread& t, LineState& s) { LoadArray(t, s.line); }
void DoSaveArray(TScanThread& t, LineState& s) { SaveArray(t, s.line); }

}  // namespace tamrel
