/*
 * Reads each script, collects its check problems as errors, then scans every text a start of that
 * script can run for lines reaching outside the game, collecting those as notes. Everything prints
 * once, after all files, as text lines or as one JSON array. A finding holds a pointer to its path
 * instead of a copy, so the scripts and procedures strings passed to CheckScripts must outlive the
 * printing.
 */
#include "cli/check_scripts.h"

#include <cstdio>
#include <optional>

#include "cli/json_text.h"
#include "engine/outside_reach.h"
#include "engine/script_check.h"
#include "engine/script_tokens.h"
#include "engine/start_texts.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel::cli {
namespace {

// The UTF-8 path is converted to code page 1251 before the read. A failed read is reported on
// stderr and returns no value, so the caller decides the exit status.
std::optional<std::vector<std::string>> ReadLines(platform::Files& files, const std::string& path) {
    auto bytes = files.read(Cp1251FromUtf8(path));
    if (!bytes) {
        std::fprintf(stderr, "tamrel-run: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return SplitScriptText(*bytes);
}

struct Finding {
    const std::string* file;
    int line;
    int column;
    bool note;
    std::string message;  // UTF-8
};

void PrintText(const std::vector<Finding>& findings) {
    for (const Finding& f : findings)
        std::printf("%s:%d:%d: %s: %s\n", f.file->c_str(), f.line, f.column, f.note ? "note" : "error",
                    f.message.c_str());
}

void PrintJson(const std::vector<Finding>& findings) {
    std::fputs("[", stdout);
    for (size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        // Every element after the first is preceded by a comma. An empty list prints as [] because
        // the closing line only breaks when there was an element.
        std::printf("%s\n  {\"file\": %s, \"line\": %d, \"column\": %d, \"severity\": \"%s\", \"message\": %s}",
                    i ? "," : "", JsonString(*f.file).c_str(), f.line, f.column, f.note ? "note" : "error",
                    JsonString(f.message).c_str());
    }
    std::fputs(findings.empty() ? "]\n" : "\n]\n", stdout);
}

}  // namespace

int CheckScripts(platform::Files& files, const std::vector<std::string>& scripts, const std::string* procedures,
                 const Messages& messages, bool strict, CheckFormat format) {
    std::vector<std::string> procedureLines;
    // The procedures file is read once, before any script, and its lines feed every check. If it
    // cannot be read, the run returns 2 before anything prints.
    if (procedures) {
        auto lines = ReadLines(files, *procedures);
        if (!lines) return 2;
        procedureLines = std::move(*lines);
    }
    std::vector<Finding> findings;
    bool reported = false;
    bool unreadable = false;
    for (const std::string& path : scripts) {
        const auto lines = ReadLines(files, path);
        // An unreadable script does not stop the others; it only turns the final status into 2.
        if (!lines) {
            unreadable = true;
            continue;
        }
        for (ScriptProblem& p : CheckScript(*lines, procedureLines, messages)) {
            findings.push_back({&path, p.line, p.column, false, std::move(p.message)});
            reported = true;
        }
        // The script's own lines, then the procedures of the procedures
        // file that it calls: a start runs them too.
        for (StartText& text : TextsAStartCanRun(*lines, procedureLines)) {
            for (OutsideReach& r : ListOutsideReach(text.lines)) {
                const int line = text.firstLine - 1 + r.line;
                const int column = static_cast<int>(WordOffset(text.lines[static_cast<size_t>(r.line - 1)], 0)) + 1;
                if (text.procedures)
                    findings.push_back({procedures, line, column, true, r.note + " (called from " + path + ")"});
                else
                    findings.push_back({&path, line, column, true, std::move(r.note)});
                // Notes set the status to 1 only in strict mode; otherwise they print and leave it
                // alone.
                reported = reported || strict;
            }
        }
    }
    if (format == CheckFormat::Json) PrintJson(findings);
    else PrintText(findings);
    std::fflush(stdout);
    // An unreadable file outweighs findings: the status is 2 even when problems were also
    // reported.
    if (unreadable) return 2;
    return reported ? 1 : 0;
}

}  // namespace tamrel::cli
