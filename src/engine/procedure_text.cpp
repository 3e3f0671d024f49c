/*
 * Finds a procedure's body by scanning a script's lines for block words. The caller's call command
 * uses it to pick the body to run, and its proc command uses FindEndProc to skip a body.
 */
#include "engine/procedure_text.h"

#include "engine/block_scan.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel {

ProcedureText FindProcedure(const std::vector<std::string>& lines, std::string_view name) {
    ProcedureText p;
    const int count = static_cast<int>(lines.size());
    // The search stops at the first matching proc line, so any later duplicates are ignored.
    for (int i = 0; i < count && p.procLine < 0; ++i)
        if (BlockWord(lines[i]) == "proc" && LowerLatin(SplitWord(PrepareLine(lines[i]), 1)) == name)
            p.procLine = i;
    if (p.procLine < 0) return p;
    for (int i = p.procLine + 1; i < count; ++i) {
        p.body.push_back(lines[i]);
        const std::string word = BlockWord(lines[i]);
        if (word == "end_proc") {
            p.complete = true;
            break;
        }
        // A nested proc is only recorded; collecting goes on until end_proc or the last line.
        if (word == "proc" && p.nestedProcLine < 0) p.nestedProcLine = i;
    }
    return p;
}

// The search starts after `from`, so the proc line itself is never matched.
int FindEndProc(const std::vector<std::string>& lines, int from) {
    for (int i = from + 1; i < static_cast<int>(lines.size()); ++i)
        if (BlockWord(lines[i]) == "end_proc") return i;
    return -1;
}

}  // namespace tamrel
