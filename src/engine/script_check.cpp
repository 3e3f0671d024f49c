#include "engine/script_check.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/block_scan.h"
#include "engine/command_table.h"
#include "engine/fixed_text.h"
#include "engine/procedure_text.h"
#include "engine/scan_thread.h"
#include "engine/script_tokens.h"
#include "i18n/engine_texts.h"
#include "i18n/messages.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "text/word_chars.h"
#include "values/reserved_words.h"
#include "values/set_command.h"

namespace tamrel {
namespace {

// A part of the script that runs on its own: the whole script as a slot runs
// it, or one procedure's body as its call runs it (its lines counted from the
// line after proc).
struct Unit {
    std::vector<std::string> lines;
    // The command word of each line: block scans over these read the same
    // words as over the lines, without splitting every line again.
    std::vector<std::string> words;
    int first = 0;           // script index of lines[0]
    std::string procedure;   // the procedure's name; empty for the script
};

Unit MakeUnit(std::vector<std::string> lines, int first, std::string procedure) {
    Unit u{std::move(lines), {}, first, std::move(procedure)};
    u.words.reserve(u.lines.size());
    for (const auto& line : u.lines) u.words.push_back(BlockWord(line));
    return u;
}

class Checker {
public:
    Checker(const std::vector<std::string>& script, const std::vector<std::string>& procedures,
            const Messages& messages)
        : script_(script), procedures_(procedures), messages_(messages), owner_(script.size(), -1) {}

    std::vector<ScriptProblem> run() {
        units_.push_back(MakeUnit(script_, 0, {}));
        FindProcedureBodies();
        for (int i = 0; i < static_cast<int>(script_.size()); ++i) CheckLine(i);
        std::stable_sort(problems_.begin(), problems_.end(),
                         [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
        return problems_;
    }

private:
    std::string Text(int n) const { return messages_.text(n); }

    // A message that begins with the run's "): " after the line number.
    std::string TextAfterLinePrefix(int n) const {
        std::string text = Text(n);
        if (text.rfind("): ", 0) == 0) text.erase(0, 3);
        return text;
    }

    // `word` is the word of the line the problem is about (0: the command).
    void Report(int scriptIndex, std::string message, int word = 0) {
        const int column = static_cast<int>(WordOffset(script_[scriptIndex], word)) + 1;
        problems_.push_back({scriptIndex + 1, column, std::move(message)});
    }

    // Each proc line with an end_proc after it owns the lines up to it.
    void FindProcedureBodies() {
        const int count = static_cast<int>(script_.size());
        for (int i = 0; i < count; ++i) {
            if (BlockWord(script_[i]) != "proc") continue;
            const std::string name = SplitWord(PrepareLine(script_[i]), 1);
            const int end = FindEndProc(script_, i);
            if (end < 0) {
                Report(i, Text(msg::kEndOfProcedure) + Utf8From1251(name) + Text(msg::kNotFound));
                return;  // the rest of the script is this procedure's body
            }
            for (int j = i + 1; j <= end; ++j) owner_[j] = static_cast<int>(units_.size());
            units_.push_back(MakeUnit({script_.begin() + i + 1, script_.begin() + end + 1}, i + 1, LowerLatin(name)));
            i = end;
        }
    }

    void CheckLine(int scriptIndex) {
        const Unit& unit = units_[static_cast<size_t>(std::max(owner_[scriptIndex], 0))];
        const int i = scriptIndex - unit.first;  // index within the unit
        const std::string line = PrepareLine(script_[scriptIndex]);
        const std::string word = Lower1251(SplitWord(line, 0));
        if (word.empty() || word[0] == ':') return;
        const int position = LookupCommand(word);
        if (position < 0 || !HasHandler(static_cast<Command>(position))) {
            Report(scriptIndex, Text(msg::kUnrecognizedCommand) + Utf8From1251(word));
            return;
        }
        const auto& L = unit.words;
        switch (static_cast<Command>(position)) {
            case Command::If: case Command::IfNot: case Command::Else:
                if (ScanForward(L, i, BlockKind::If).line < 0) Report(scriptIndex, Text(msg::kNoEndIf));
                else if (word == "else" && !Enclosed(L, i, "if", "if_not", "end_if"))
                    Report(scriptIndex, "'Else' without 'If', check the script");
                break;
            case Command::EndIf:
                if (!Enclosed(L, i, "if", "if_not", "end_if")) Report(scriptIndex, "'End_If' without 'If', check the script");
                break;
            case Command::While: case Command::WhileNot:
                if (ScanForward(L, i, BlockKind::While).line < 0) Report(scriptIndex, Text(msg::kNoEndWhile));
                break;
            case Command::EndWhile:
                if (ScanBackForWhile(L, i) < 0) Report(scriptIndex, Text(msg::kNoWhile));
                break;
            case Command::For:
                CheckForCounter(scriptIndex, line);
                if (ScanForward(L, i, BlockKind::For).line < 0) Report(scriptIndex, Text(msg::kNoEndFor));
                break;
            case Command::EndFor:
                if (!Enclosed(L, i, "for", "", "end_for")) Report(scriptIndex, "'End_For' without 'For', check the script");
                break;
            case Command::Repeat:
                if (ScanForward(L, i, BlockKind::Repeat).line < 0) Report(scriptIndex, Text(msg::kNoEndRepeat));
                break;
            case Command::EndRepeat:
                if (!Enclosed(L, i, "repeat", "", "end_repeat")) Report(scriptIndex, Text(msg::kEndRepeatError));
                break;
            case Command::Break: case Command::Continue:
                CheckLoopExit(scriptIndex, L, i, line, word == "break");
                break;
            case Command::Goto: case Command::Gosub:
                CheckLabel(scriptIndex, L, line);
                break;
            case Command::Call:
                CheckCall(scriptIndex, unit.lines, line);
                break;
            case Command::Proc:
                if (owner_[scriptIndex] >= 0)  // met inside another procedure's body
                    Report(scriptIndex,
                           Text(msg::kEndOfProcedure) + Utf8From1251(unit.procedure) + Text(msg::kNotFoundInScript));
                break;
            case Command::EndProc:
                if (owner_[scriptIndex] < 0) Report(scriptIndex, "'End_Proc' without 'Proc', check the script");
                break;
            case Command::Wait:
                CheckDelay(scriptIndex, line);
                break;
            case Command::Set:
                if (!IsAcceptedSetLine(line)) Report(scriptIndex, TextAfterLinePrefix(msg::kCantDefineVariable), 1);
                break;
            default:
                break;
        }
    }

    // Whether the closer on line i closes a block opened before it: the
    // opener counts stay above the closer counts from line 0 to line i.
    // `L` holds command words.
    static bool Enclosed(const std::vector<std::string>& L, int i, std::string_view opener,
                         std::string_view opener2, std::string_view closer) {
        int depth = 0;
        for (int j = 0; j < i; ++j) {
            const std::string& w = L[j];
            if (w == opener || (!opener2.empty() && w == opener2)) ++depth;
            else if (w == closer && depth > 0) --depth;
        }
        return depth > 0;
    }

    // The rest of the line from word 1 as the run would read it, when no
    // variable, array or reserved word can change it.
    static std::optional<std::string> FixedRest(const std::string& line) {
        std::string rest = SplitWord(line, -1);
        if (!IsFixedText(rest)) return std::nullopt;
        return FinalTouches(std::move(rest), -1);
    }

    void CheckForCounter(int scriptIndex, const std::string& line) {
        const std::string counter = SplitWord(line, 1);  // used as written
        if (counter.size() < 2 || counter[0] != '#')
            Report(scriptIndex, TextAfterLinePrefix(msg::kForCounterNotVariable), 1);
    }

    void CheckLoopExit(int scriptIndex, const std::vector<std::string>& L, int i, const std::string& line,
                       bool isBreak) {
        int64_t depth = 0;
        if (isBreak) {
            const std::string levelWord = SplitWord(line, 1);
            if (!IsFixedText(levelWord)) return;
            depth = int64_t{TryStrToInt(FinalTouches(levelWord, 1)).value_or(1)} - 1;
        }
        if (ScanForward(L, i, BlockKind::AnyLoop, depth).line < 0) Report(scriptIndex, Text(msg::kNoEndCondition));
    }

    void CheckLabel(int scriptIndex, const std::vector<std::string>& L, const std::string& line) {
        const auto label = FixedRest(line);
        if (!label || FindLabel(L, LowerLatin(*label)) >= 0) return;
        Report(scriptIndex, Text(msg::kLabelBefore) + Utf8From1251(SplitWord(line, 1)) + Text(msg::kLabelNotFound), 1);
    }

    void CheckCall(int scriptIndex, const std::vector<std::string>& L, const std::string& line) {
        const auto rest = FixedRest(line);
        if (!rest) return;
        const std::string name = LowerLatin(SplitWord("call " + *rest, 1));
        const ProcedureText own = FindProcedure(L, name);
        if (own.nestedProcLine >= 0) return;  // reported on the nested proc line
        if (own.complete) return;
        const ProcedureText shared = FindProcedure(procedures_, name);
        if (shared.nestedProcLine >= 0)
            Report(scriptIndex, Text(msg::kEndOfProcedure) + Utf8From1251(name) + Text(msg::kNotFoundInProcedures), 1);
        else if (!shared.complete)
            Report(scriptIndex, Text(msg::kEndOfProcedure) + Utf8From1251(name) + Text(msg::kNotFound), 1);
    }

    void CheckDelay(int scriptIndex, const std::string& line) {
        const auto rest = FixedRest(line);
        if (rest && !ParseDelay(SplitWord(*rest, 0))) Report(scriptIndex, Text(msg::kWrongDelay), 1);
    }

    const std::vector<std::string>& script_;
    const std::vector<std::string>& procedures_;
    const Messages& messages_;
    std::vector<Unit> units_;
    std::vector<int> owner_;  // per script line: the unit of the procedure body holding it, or -1
    std::vector<ScriptProblem> problems_;
};

}  // namespace

std::vector<ScriptProblem> CheckScript(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& procedures, const Messages& messages) {
    return Checker(lines, procedures, messages).run();
}

}  // namespace tamrel
