// Block commands: if/else, the loops, break and continue, goto and gosub.
#include "engine/handlers.h"
#include "engine/scan_thread.h"

namespace tamrel {

void DoIf(TScanThread&, LineState&) {}
void DoIfNot(TScanThread&, LineState&) {}
void DoElse(TScanThread&, LineState&) {}
void DoEndIf(TScanThread&, LineState&) {}
void DoWhile(TScanThread&, LineState&) {}
void DoWhileNot(TScanThread&, LineState&) {}
void DoEndWhile(TScanThread&, LineState&) {}
void DoFor(TScanThread&, LineState&) {}
void DoEndFor(TScanThread&, LineState&) {}
void DoRepeat(TScanThread&, LineState&) {}
void DoEndRepeat(TScanThread&, LineState&) {}
void DoContinue(TScanThread&, LineState&) {}
void DoBreak(TScanThread&, LineState&) {}
void DoGoto(TScanThread&, LineState&) {}
void DoGosub(TScanThread&, LineState&) {}
void DoReturn(TScanThread&, LineState&) {}

}  // namespace tamrel
