#pragma once
// Finding a named procedure in a script's lines: the lines after its
// "proc name" line up to and including the next end_proc.
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

struct ProcedureText {
    int procLine = -1;         // the "proc name" line; -1 when there is none
    bool complete = false;     // the body ends in an end_proc line
    int nestedProcLine = -1;   // the first proc line met inside the body, or -1
    std::vector<std::string> body;  // the lines after proc, end_proc included
};

// The first line whose command word is proc and whose word 1, Latin letters
// lowered, is `name` (lowered the same way), with its body. Procedures do not
// nest: the body runs to the first end_proc or to the last line.
ProcedureText FindProcedure(const std::vector<std::string>& lines, std::string_view name);

// The first end_proc line after `from`; -1 when there is none.
int FindEndProc(const std::vector<std::string>& lines, int from);

}  // namespace tamrel
