// The texts a start can run, for the review: the input is a script, a line
// "----", and a procedures file. The script comes first and whole; every
// other text is the procedures file's, taken from it at its own lines, each
// once; a procedure the script calls by a fixed name is among them when the
// procedures file holds it and the script does not.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "fuzz_fail.h"
#include "engine/procedure_text.h"
#include "engine/start_texts.h"
#include "text/line_parsing.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> all = SplitScriptText(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> script, procedures;
    bool second = false;
    for (const auto& line : all) {
        if (!second && line == "----") second = true;
        else (second ? procedures : script).push_back(line);
    }
    const auto texts = TextsAStartCanRun(script, procedures);
    if (texts.empty() || texts[0].procedures || texts[0].lines != script || texts[0].firstLine != 1)
        Fail("the script is not the first text");
    std::set<int> starts;
    for (size_t i = 1; i < texts.size(); ++i) {
        const StartText& t = texts[i];
        if (!t.procedures) Fail("a second text that is not the procedures file's");
        if (!starts.insert(t.firstLine).second) Fail("a text listed twice");
        const auto from = static_cast<size_t>(t.firstLine - 1);
        if (t.firstLine < 1 || from + t.lines.size() > procedures.size()) Fail("a text outside the procedures file");
        for (size_t k = 0; k < t.lines.size(); ++k)
            if (t.lines[k] != procedures[from + k]) Fail("a text that is not the procedures file's lines");
    }
    // "call NAME" lines of the script with a plain Latin name.
    for (const auto& line : script) {
        const std::string prepared = PrepareLine(line);
        if (SplitWord(prepared, 0) != "call") continue;
        const std::string name = SplitWord(prepared, 1);
        if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos ||
            SplitWord(prepared, 2) != "")
            continue;
        const ProcedureText own = FindProcedure(script, name);
        const ProcedureText shared = FindProcedure(procedures, name);
        if (own.procLine >= 0 || !shared.complete || shared.nestedProcLine >= 0) continue;
        bool listed = false;
        for (const auto& t : texts) listed = listed || (t.procedures && t.firstLine <= shared.procLine + 2 &&
                                                        shared.procLine + 2 < t.firstLine + int(t.lines.size()) + 1);
        if (!listed) Fail("a called procedure of the procedures file is not among the texts");
    }
    return 0;
}
