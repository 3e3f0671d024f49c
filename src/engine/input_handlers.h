#pragma once
// Handlers of the commands that type, click and move windows in a client.
namespace tamrel {

class TScanThread;
struct LineState;

void DoSend(TScanThread& t, LineState& s);
void DoSay(TScanThread& t, LineState& s);
void DoSendEx(TScanThread& t, LineState& s);

void DoLeft(TScanThread& t, LineState& s);
void DoRight(TScanThread& t, LineState& s);
void DoDoubleLeft(TScanThread& t, LineState& s);
void DoDoubleRight(TScanThread& t, LineState& s);
void DoLeftDown(TScanThread& t, LineState& s);
void DoLeftUp(TScanThread& t, LineState& s);
void DoRightDown(TScanThread& t, LineState& s);
void DoRightUp(TScanThread& t, LineState& s);
void DoKLeft(TScanThread& t, LineState& s);
void DoKRight(TScanThread& t, LineState& s);
void DoDoubleKLeft(TScanThread& t, LineState& s);
void DoDoubleKRight(TScanThread& t, LineState& s);
void DoKLeftDown(TScanThread& t, LineState& s);
void DoKLeftUp(TScanThread& t, LineState& s);
void DoKRightDown(TScanThread& t, LineState& s);
void DoKRightUp(TScanThread& t, LineState& s);
void DoMove(TScanThread& t, LineState& s);
void DoDrag(TScanThread& t, LineState& s);

// set: `set windowpos ...` moves a window; every other form is DoSet's.
void DoSetOrWindowPos(TScanThread& t, LineState& s);

}  // namespace tamrel
