// The set command: numeric, string and array variables, the delimiter,
// writable reserved words and EasyUO values.
#include "engine/handlers.h"
#include "engine/scan_thread.h"

namespace tamrel {

void DoSet(TScanThread&, LineState&) {}

}  // namespace tamrel
