/*
 * Builds a table at compile time that maps each Command to its handler function, and looks
 * handlers up in it by the command's numeric value. MakeTable fills an array sized by
 * Command::Count with nullptr, then stores each handler at the index of its command. kHandlers
 * holds the result, and HandlerOf reads it. HandlerOf gives nullptr both for commands left
 * unfilled and for values past the table's end.
 */
#include <array>

#include "engine/handlers.h"
#include "engine/input_handlers.h"

namespace tamrel {
namespace {

// Because this runs in constant evaluation, a put with an index of Count or more fails compilation
// of kHandlers rather than writing out of bounds.
constexpr std::array<CommandHandler, static_cast<size_t>(Command::Count)> MakeTable() {
    // Value-initialised, so every slot not set below stays nullptr.
    std::array<CommandHandler, static_cast<size_t>(Command::Count)> t{};
    // A second put for the same command would overwrite the first, so each command appears once
    // below.
    auto put = [&t](Command c, CommandHandler h) { t[static_cast<size_t>(c)] = h; };
    put(Command::Continue, DoContinue);
    put(Command::Break, DoBreak);
    put(Command::For, DoFor);
    put(Command::EndFor, DoEndFor);
    put(Command::Goto, DoGoto);
    put(Command::Gosub, DoGosub);
    put(Command::Return, DoReturn);
    put(Command::Else, DoElse);
    put(Command::Repeat, DoRepeat);
    put(Command::EndRepeat, DoEndRepeat);
    put(Command::Exec, DoExec);
    put(Command::Terminate, DoTerminate);
    put(Command::WaitForTarget, DoWaitForTarget);
    put(Command::Wait, DoWait);
    put(Command::Msg, DoMsg);
    put(Command::Flash, DoFlash);
    put(Command::Alarm, DoAlarm);
    put(Command::EndScript, DoEndScript);
    put(Command::PauseScript, DoPauseScript);
    put(Command::ResumeScript, DoResumeScript);
    put(Command::StopScript, DoStopScript);
    put(Command::StartScript, DoStartScript);
    put(Command::Call, DoCall);
    put(Command::Proc, DoProc);
    put(Command::EndProc, DoEndProc);
    // Set goes through DoSetOrWindowPos, which hands every form except set windowpos on to DoSet.
    put(Command::Set, DoSetOrWindowPos);
    put(Command::If, DoIf);
    put(Command::IfNot, DoIfNot);
    put(Command::EndIf, DoEndIf);
    put(Command::While, DoWhile);
    put(Command::WhileNot, DoWhileNot);
    put(Command::EndWhile, DoEndWhile);
    put(Command::LoadArray, DoLoadArray);
    put(Command::SaveArray, DoSaveArray);
    put(Command::Get, DoGet);
    put(Command::Injection, DoInjection);
    put(Command::ReadMem, DoReadMem);
    put(Command::WriteMem, DoWriteMem);
    put(Command::Send, DoSend);
    put(Command::Say, DoSay);
    put(Command::SendEx, DoSendEx);
    put(Command::Left, DoLeft);
    put(Command::Right, DoRight);
    put(Command::DoubleLeft, DoDoubleLeft);
    put(Command::DoubleRight, DoDoubleRight);
    put(Command::LeftDown, DoLeftDown);
    put(Command::LeftUp, DoLeftUp);
    put(Command::RightDown, DoRightDown);
    put(Command::RightUp, DoRightUp);
    put(Command::KLeft, DoKLeft);
    put(Command::KRight, DoKRight);
    put(Command::DoubleKLeft, DoDoubleKLeft);
    put(Command::DoubleKRight, DoDoubleKRight);
    put(Command::KLeftDown, DoKLeftDown);
    put(Command::KLeftUp, DoKLeftUp);
    put(Command::KRightDown, DoKRightDown);
    put(Command::KRightUp, DoKRightUp);
    put(Command::Move, DoMove);
    put(Command::Drag, DoDrag);
    put(Command::MacroLoad, DoMacroLoad);
    put(Command::MacroPlay, DoMacroPlay);
    // ":" and showwindow never get a handler: they are treated as
    // unrecognised words.
    return t;
}

// Filled during compilation, so no code runs at startup to build it.
constexpr auto kHandlers = MakeTable();

}  // namespace

CommandHandler HandlerOf(Command c) {
    const auto i = static_cast<size_t>(c);
    // The bounds check covers values cast into Command from outside its range. For example, Count
    // itself gives an index equal to size() and yields nullptr.
    return i < kHandlers.size() ? kHandlers[i] : nullptr;
}

}  // namespace tamrel
