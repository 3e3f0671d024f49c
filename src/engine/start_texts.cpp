#include "engine/start_texts.h"

#include <set>
#include <unordered_map>

#include "engine/block_scan.h"
#include "engine/command_table.h"
#include "engine/fixed_text.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

// The procedures of a text, found as FindProcedure finds them, in one pass
// over the text: a script with many calls is read in linear time.
class ProcedureIndex {
public:
    explicit ProcedureIndex(const std::vector<std::string>& lines) : lines_(lines) {
        const int count = static_cast<int>(lines.size());
        endAfter_.assign(lines.size() + 1, -1);
        procAfter_.assign(lines.size() + 1, -1);
        for (int i = count - 1; i >= 0; --i) {
            const std::string word = BlockWord(lines[static_cast<size_t>(i)]);
            endAfter_[static_cast<size_t>(i)] = endAfter_[static_cast<size_t>(i) + 1];
            procAfter_[static_cast<size_t>(i)] = procAfter_[static_cast<size_t>(i) + 1];
            if (word == "end_proc") endAfter_[static_cast<size_t>(i)] = i;
            if (word == "proc") {
                procAfter_[static_cast<size_t>(i)] = i;
                first_[LowerLatin(SplitWord(PrepareLine(lines[static_cast<size_t>(i)]), 1))] = i;
            }
        }
    }

    // The proc line of a procedure the run would call: found, ended by
    // end_proc, with no proc inside; -1 otherwise.
    int callable(const std::string& name) const {
        const auto it = first_.find(name);
        if (it == first_.end()) return -1;
        const auto after = static_cast<size_t>(it->second) + 1;
        const int end = endAfter_[after];
        const int nested = procAfter_[after];
        if (end < 0 || (nested >= 0 && nested < end)) return -1;
        return it->second;
    }

    std::vector<std::string> body(int procLine) const {
        const auto from = lines_.begin() + procLine + 1;
        return {from, lines_.begin() + endAfter_[static_cast<size_t>(procLine) + 1] + 1};
    }

private:
    const std::vector<std::string>& lines_;
    std::unordered_map<std::string, int> first_;  // the first proc line of a name (assigned last: the first wins)
    std::vector<int> endAfter_, procAfter_;        // the first end_proc / proc line at or after a line
};

}  // namespace

StartText ProcedureStartText(int procLine, std::vector<std::string> body) {
    return {true, procLine + 2, std::move(body)};
}

std::vector<StartText> TextsAStartCanRun(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& procedures) {
    std::vector<StartText> texts{{false, 1, lines}};
    const ProcedureIndex shared(procedures);
    std::set<int> reached;  // proc lines of the procedures file
    // A text's calls, resolved as the run resolves them: the text's own
    // procedure first, then the procedures file's.
    for (size_t next = 0; next < texts.size(); ++next) {
        const std::vector<std::string> own = texts[next].lines;  // `texts` grows below
        const ProcedureIndex ownIndex(own);
        for (const std::string& raw : own) {
            const std::string line = PrepareLine(raw);
            if (LookupCommand(Lower1251(SplitWord(line, 0))) != static_cast<int>(Command::Call)) continue;
            std::string rest = SplitWord(line, -1);
            if (!IsFixedText(rest)) {
                // Any procedure of the file can be reached.
                texts.resize(1);
                if (!procedures.empty()) texts.push_back({true, 1, procedures});
                return texts;
            }
            const std::string name = LowerLatin(SplitWord("call " + FinalTouches(std::move(rest), -1), 1));
            if (ownIndex.callable(name) >= 0) continue;
            const int procLine = shared.callable(name);
            if (procLine < 0 || !reached.insert(procLine).second) continue;  // a missing one stops the run
            texts.push_back(ProcedureStartText(procLine, shared.body(procLine)));
        }
    }
    return texts;
}

}  // namespace tamrel
