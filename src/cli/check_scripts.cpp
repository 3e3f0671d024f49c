#include "cli/check_scripts.h"

#include <cstdio>
#include <optional>

#include "engine/outside_reach.h"
#include "engine/script_check.h"
#include "engine/start_texts.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel::cli {
namespace {

std::optional<std::vector<std::string>> ReadLines(platform::Files& files, const std::string& path) {
    auto bytes = files.read(Cp1251FromUtf8(path));
    if (!bytes) {
        std::fprintf(stderr, "tamrel-run: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return SplitScriptText(*bytes);
}

}  // namespace

int CheckScripts(platform::Files& files, const std::vector<std::string>& scripts, const std::string* procedures,
                 const Messages& messages, bool strict) {
    std::vector<std::string> procedureLines;
    if (procedures) {
        auto lines = ReadLines(files, *procedures);
        if (!lines) return 2;
        procedureLines = std::move(*lines);
    }
    bool reported = false;
    bool unreadable = false;
    for (const std::string& path : scripts) {
        const auto lines = ReadLines(files, path);
        if (!lines) {
            unreadable = true;
            continue;
        }
        for (const ScriptProblem& p : CheckScript(*lines, procedureLines, messages)) {
            std::printf("%s:%d: %s\n", path.c_str(), p.line, p.message.c_str());
            reported = true;
        }
        // The script's own lines, then the procedures of the procedures
        // file that it calls: a start runs them too.
        for (const StartText& text : TextsAStartCanRun(*lines, procedureLines)) {
            for (const OutsideReach& r : ListOutsideReach(text.lines)) {
                const int line = text.firstLine - 1 + r.line;
                if (text.procedures)
                    std::printf("%s:%d: note: %s (called from %s)\n", procedures->c_str(), line, r.note.c_str(),
                                path.c_str());
                else
                    std::printf("%s:%d: note: %s\n", path.c_str(), line, r.note.c_str());
                reported = reported || strict;
            }
        }
    }
    std::fflush(stdout);
    if (unreadable) return 2;
    return reported ? 1 : 0;
}

}  // namespace tamrel::cli
