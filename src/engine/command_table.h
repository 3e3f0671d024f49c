#pragma once
// The command words of the script language. A word's position in the table
// is its command number and selects the handler.
#include <array>
#include <string_view>

namespace tamrel {

enum class Command {
    Continue, Break, For, EndFor, Goto, Gosub, Return, Else, MacroLoad, MacroPlay,
    Repeat, EndRepeat, Exec, Terminate, WaitForTarget, Wait, Msg, Say, Send, SendEx,
    Left, Right, DoubleLeft, DoubleRight, LeftDown, LeftUp, RightDown, RightUp, Move, Drag,
    Flash, Alarm, EndScript, PauseScript, ResumeScript, StopScript, StartScript, Call, Proc, EndProc,
    Set, If, IfNot, EndIf, While, WhileNot, EndWhile, Colon, Injection, Get,
    LoadArray, SaveArray, ShowWindow, KLeft, KRight, DoubleKLeft, DoubleKRight, KLeftDown, KLeftUp, KRightDown,
    KRightUp, ReadMem, WriteMem,
    Count
};

inline constexpr std::array<std::string_view, static_cast<size_t>(Command::Count)> CommandTable = {
    "continue", "break", "for", "end_for", "goto", "gosub", "return", "else", "macro_load", "macro_play",
    "repeat", "end_repeat", "exec", "terminate", "waitfortarget", "wait", "msg", "say", "send", "sendex",
    "left", "right", "double_left", "double_right", "left_down", "left_up", "right_down", "right_up", "move", "drag",
    "flash", "alarm", "end_script", "pause_script", "resume_script", "stop_script", "start_script", "call", "proc", "end_proc",
    "set", "if", "if_not", "end_if", "while", "while_not", "end_while", ":", "injection", "get",
    "load_array", "save_array", "showwindow", "kleft", "kright", "double_kleft", "double_kright", "kleft_down", "kleft_up", "kright_down",
    "kright_up", "readmem", "writemem",
};
static_assert(CommandTable.size() == 63);

// Whether a line with this command word runs: ":" and showwindow stand in
// the table but get no handler, so a line with either is an unrecognised
// command (the checker and the editor's colours read them so too).
constexpr bool HasHandler(Command c) { return c != Command::Colon && c != Command::ShowWindow && c != Command::Count; }

// Position of a lowered command word, or -1.
inline int LookupCommand(std::string_view lowered) {
    for (size_t i = 0; i < CommandTable.size(); ++i)
        if (CommandTable[i] == lowered) return static_cast<int>(i);
    return -1;
}

}  // namespace tamrel
