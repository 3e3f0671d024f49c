// The script checker: each kind of problem on a small script, and correct
// scripts that must pass.
#include "engine/script_check.h"

#include <gtest/gtest.h>

#include "i18n/messages.h"

namespace tamrel {
namespace {

// Check runs CheckScript with English messages (base 1000) and turns each problem into "line:
// message". Unlike the run's fault index, the line here is one-based.
std::vector<std::string> Check(const std::vector<std::string>& script, const std::vector<std::string>& procedures = {}) {
    Messages messages(1000);
    std::vector<std::string> out;
    for (const auto& p : CheckScript(script, procedures, messages))
        out.push_back(std::to_string(p.line) + ": " + p.message);
    return out;
}

using Lines = std::vector<std::string>;

TEST(ScriptCheck, ReportsEachKindOfProblem) {
    struct Case {
        Lines script;
        Lines expected;
    } cases[] = {
        {{"set #a 1", "if #a = 1", "  set #b 2"}, {"2: Can't find end of IF: 'End_IF', check the script"}},
        {{"if_not #a = 1", "else", "end_if", "else"},
         {"4: Can't find end of IF: 'End_IF', check the script"}},
        {{"else", "if #a > 1", "end_if", "end_if"},
         {"1: 'Else' without 'If', check the script", "4: 'End_If' without 'If', check the script"}},
        {{"while #a < 3", "set #a #a + 1"}, {"1: Can't find end of While 'End_While', check the script"}},
        {{"set #a 1", "end_while"}, {"2: Can't find begin of While 'While', check the script"}},
        {{"for #i 1 3", "set #a #i"}, {"1: Can't find end of For 'End_For', check the script"}},
        {{"end_for"}, {"1: 'End_For' without 'For', check the script"}},
        {{"repeat 3", "set #a 1"}, {"1: Can't find end of Repeat 'End_Repeat', check the script"}},
        {{"repeat 2", "end_repeat", "end_repeat"}, {"3: Error in interpretation script (end_repeat)"}},
        {{"proc lost", "set #a 1"}, {"1: End of procedure lost not found"}},
        {{"proc outer", "proc inner", "end_proc"}, {"2: End of procedure outer not found in script"}},
        {{"set #a 1", "end_proc"}, {"2: 'End_Proc' without 'Proc', check the script"}},
        {{"goto Start", "gosub nowhere", ":start"}, {"2: Label 'nowhere' not found, check the script"}},
        {{"call helper"}, {"1: End of procedure helper not found"}},
        {{"hello world", "showwindow 1", "SEND F1"}, {"1: Unrecognized command: hello", "2: Unrecognized command: showwindow"}},
        {{"for i 1 3", "end_for"}, {"1: Can't define variable name"}},
        {{"break", "continue"},
         {"1: Can't find end of condition, check the script", "2: Can't find end of condition, check the script"}},
        {{"while #a < 3", "break 2", "end_while"}, {"2: Can't find end of condition, check the script"}},
        {{"wait 1.5s", "wait 5 x", "wait 2m"}, {"1: Wrong delay specified between lines"}},
        {{"set hits 5", "set a 1", "set"},
         {"1: Can't define variable name", "2: Can't define variable name", "3: Can't define variable name"}},
    };
    // The first line of the script labels a failing case.
    for (const auto& c : cases) EXPECT_EQ(Check(c.script), c.expected) << c.script[0];
}

// The column is one-based, and a tab counts as one character: in "\tgoto  nowhere" the label
// starts after 1+4+2 = 7 characters, at column 8. When the word at fault is missing, as in "
// set", the column falls back to the command word.
TEST(ScriptCheck, ColumnIsWhereTheWordOfTheProblemStarts) {
    Messages messages(1000);
    struct Case {
        std::string line;
        int column;
    } cases[] = {
        {"  hello there", 3},           // the command word
        {"\tgoto  nowhere // x", 8},   // the label
        {"call  missing", 7},
        {"wait 1.5s", 6},
        {"  set", 3},                   // no word 1: the command
        {"  end_while", 3},
    };
    for (const auto& c : cases) {
        const auto problems = CheckScript({c.line}, {}, messages);
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0].column, c.column) << c.line;
    }
}

TEST(ScriptCheck, ProcedureBodiesAreCheckedAsTheirCallRunsThem) {
    // Inside a body only its own labels and procedures count; the
    // procedures file is searched after the script.
    const Lines script = {"call one", "call shared", ":top", "end_script",
                          "proc one", "goto top", "call two", "end_proc",
                          "proc two", ":top", "goto top", "end_proc"};
    EXPECT_EQ(Check(script), (Lines{"2: End of procedure shared not found",
                                    "6: Label 'top' not found, check the script",
                                    "7: End of procedure two not found"}));
    EXPECT_EQ(Check(script, {"proc shared", "end_proc", "proc two", "end_proc"}),
              Lines{"6: Label 'top' not found, check the script"});
    EXPECT_EQ(Check({"call two"}, {"proc two", "proc three", "end_proc"}),
              Lines{"1: End of procedure two not found in procedures file"});
}

// Targets held in variables or reserved words (goto, gosub, call, wait, break) pass without a
// lookup. Labels and procedure names match in any case (goto done finds :DONE, call Helper finds
// proc helper).
TEST(ScriptCheck, CorrectScriptsPass) {
    const Lines scripts[] = {
        {"// a comment only", "", "   ", ":label", ": spaced"},
        {"if #a = 1", "  while #b < 3", "    set #b #b + 1", "    if #b = 2", "      break", "    end_if",
         "  end_while", "else", "  for #i 1 3", "    repeat 2", "      continue", "    end_repeat", "  end_for",
         "end_if"},
        // Blocks of different kinds may interleave: each scan counts its own.
        {"while #a < 3", "if #a = 1", "end_while", "end_if"},
        {"goto #target", "gosub $where", "call $proc", "wait #t", "wait $d", "wait hits", "break #n",
         "goto hits"},
        {"goto done", "set #a 1", ":DONE", "gosub sub", "end_script", ":sub", "return"},
        {"set #a 1", "set $s x", "set %arr [1 2] 3", "set delimiter ,", "set chardir 3", "set timer 0",
         "set easyuo*val 5", "set #a.2 4", "set lasttarget 600"},
        {"wait 5S", "wait 5s", "wait 5000", "wait 0", "wait", "wait 5 s", "waitfortarget x"},
        {"call Helper", "end_script", "proc helper", "if #a = 1", "end_if", "end_proc"},
        {"start_script 1", "pause_script all", "resume_script all", "stop_script allex", "exec notepad.exe",
         "terminate Ultima Online", "msg hi", "alarm", "flash", "end_script"},
        {"send F1", "say hi", "left 10 10", "macro_play", "readmem 0x10 #a", "get name", "injection x"},
    };
    for (const auto& script : scripts) EXPECT_EQ(Check(script), Lines{}) << script[0];
}

}  // namespace
}  // namespace tamrel
