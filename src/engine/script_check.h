#pragma once
// The script checker: finds, without running a script, the lines that would
// stop or pause its run when they are reached (a block without its partner, a
// jump to a missing label, a call of a missing procedure, an unknown command
// word, ...). Lines whose words depend on variables or reserved words are
// only checked where the outcome cannot depend on them, so a script that runs
// is never reported.
#include <string>
#include <vector>

namespace tamrel {

class Messages;

struct ScriptProblem {
    int line = 0;         // counted from 1
    int column = 1;       // counted from 1: where the word the problem is about starts
    std::string message;  // UTF-8, worded as the run's message where there is one
};

// Problems of `lines` in line order. `procedures` is the procedures file's
// lines, searched for procedures the script does not hold.
std::vector<ScriptProblem> CheckScript(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& procedures, const Messages& messages);

}  // namespace tamrel
