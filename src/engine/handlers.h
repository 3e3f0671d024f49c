#pragma once
// Command handlers, one per command word, selected by the word's position
// in CommandTable. A handler reads its parameters with ExpandParams, may move
// s.index (execution goes on after the line it chose) and may end the run.
#include "engine/command_table.h"

namespace tamrel {

class TScanThread;
struct LineState;

using CommandHandler = void (*)(TScanThread& t, LineState& s);

// The handler of a command, or nullptr for a word that has no handler yet
// (the line then does nothing).
CommandHandler HandlerOf(Command c);

// Control flow.
void DoIf(TScanThread& t, LineState& s);
void DoIfNot(TScanThread& t, LineState& s);
void DoElse(TScanThread& t, LineState& s);
void DoEndIf(TScanThread& t, LineState& s);
void DoWhile(TScanThread& t, LineState& s);
void DoWhileNot(TScanThread& t, LineState& s);
void DoEndWhile(TScanThread& t, LineState& s);
void DoFor(TScanThread& t, LineState& s);
void DoEndFor(TScanThread& t, LineState& s);
void DoRepeat(TScanThread& t, LineState& s);
void DoEndRepeat(TScanThread& t, LineState& s);
void DoContinue(TScanThread& t, LineState& s);
void DoBreak(TScanThread& t, LineState& s);
void DoGoto(TScanThread& t, LineState& s);
void DoGosub(TScanThread& t, LineState& s);
void DoReturn(TScanThread& t, LineState& s);

// Script control, procedures and programs.
void DoEndScript(TScanThread& t, LineState& s);
void DoPauseScript(TScanThread& t, LineState& s);
void DoResumeScript(TScanThread& t, LineState& s);
void DoStopScript(TScanThread& t, LineState& s);
void DoStartScript(TScanThread& t, LineState& s);
void DoCall(TScanThread& t, LineState& s);
void DoProc(TScanThread& t, LineState& s);
void DoEndProc(TScanThread& t, LineState& s);
void DoExec(TScanThread& t, LineState& s);
void DoTerminate(TScanThread& t, LineState& s);

// Waits and notices.
void DoWait(TScanThread& t, LineState& s);
void DoWaitForTarget(TScanThread& t, LineState& s);
void DoMsg(TScanThread& t, LineState& s);
void DoAlarm(TScanThread& t, LineState& s);
void DoFlash(TScanThread& t, LineState& s);

// Variables.
void DoSet(TScanThread& t, LineState& s);
void DoLoadArray(TScanThread& t, LineState& s);
void DoSaveArray(TScanThread& t, LineState& s);

// The client and the programs around it.
void DoGet(TScanThread& t, LineState& s);
void DoInjection(TScanThread& t, LineState& s);
void DoReadMem(TScanThread& t, LineState& s);
void DoWriteMem(TScanThread& t, LineState& s);

// The macro recorder.
void DoMacroLoad(TScanThread& t, LineState& s);
void DoMacroPlay(TScanThread& t, LineState& s);

}  // namespace tamrel
