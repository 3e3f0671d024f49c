/*
 * Lists the lines of a script that run a program, end a program by window title, write client
 * memory, or read or write an array file that is named only at run time or lies outside the
 * program's folder. Each line's command word is looked up in the command table. Only those five
 * kinds of command produce an entry, with a 1-based line number, an English note, a string-table
 * number and a quoted subject.
 */
#include "engine/outside_reach.h"

#include <string_view>

#include "engine/command_table.h"
#include "engine/fixed_text.h"
#include "i18n/language_texts.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

// A path that leaves the program's folder: absolute, on a drive, or with a
// ".." part.
bool LeavesProgramFolder(std::string_view path) {
    // An empty path counts as staying inside.
    if (path.empty()) return false;
    // Any colon counts as a drive, wherever it stands in the path.
    if (path[0] == '\\' || path[0] == '/' || path.find(':') != std::string_view::npos) return true;
    size_t from = 0;
    for (;;) {
        // The path is split at either slash, and each part is compared whole. For "data/../x" the
        // parts are "data" and then "..", so the result is true; "a..b" is one part and does not
        // match.
        const size_t end = path.find_first_of("\\/", from);
        if (path.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from) == "..")
            return true;
        if (end == std::string_view::npos) return false;
        from = end + 1;
    }
}

// The file word of an array file line as the run picks it: the last
// non-empty word of the first `maxWords`, or the array name alone. Words 2
// to 4 are expanded at run time, the others taken as written.
struct FileWord {
    std::string text;
    bool knownBeforeRun = true;
};

// Only words 1 to `maxWords` are looked at, and empty words in between are skipped. If no word
// after word 1 is filled, `last` stays 1 and the array name is the file word.
FileWord ArrayFileWord(const std::string& line, int maxWords) {
    int last = 1;
    for (int n = 1; n <= maxWords; ++n)
        if (!SplitWord(line, n).empty()) last = n;
    FileWord w{SplitWord(line, last)};
    // The leading '%' is dropped only from the array name, never from a word chosen from 2 to 4.
    if (last == 1 && !w.text.empty() && w.text[0] == '%') w.text.erase(0, 1);
    if (last >= 2 && last <= 4) w.knownBeforeRun = IsFixedText(w.text);
    return w;
}

// Converts the 1251 text to UTF-8 before wrapping it in double quotes.
std::string Quoted(const std::string& text1251) { return "\"" + Utf8From1251(text1251) + "\""; }

}  // namespace

std::vector<OutsideReach> ListOutsideReach(const std::vector<std::string>& lines) {
    std::vector<OutsideReach> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines whose first word, lowered, is not a known command give no entry.
        const std::string line = PrepareLine(lines[i]);
        const int position = LookupCommand(Lower1251(SplitWord(line, 0)));
        if (position < 0) continue;
        const int number = static_cast<int>(i) + 1;
        // Word -1 is the same selection that DoExec and DoTerminate expand at run time as their
        // parameter.
        const std::string rest = SplitWord(line, -1);
        const bool fixed = IsFixedText(rest);
        // The English note is the English table's start and the subject.
        const auto add = [&](int text, const char* start, const std::string& subject) {
            out.push_back({number, start + subject, text, subject});
        };
        switch (static_cast<Command>(position)) {
            case Command::Exec:
                if (fixed) add(ui::kReachRuns, "runs a program: ", Quoted(rest));
                else add(ui::kReachRunsLater, "runs a program known only at run time: ", Quoted(rest));
                break;
            case Command::Terminate:
                if (fixed) add(ui::kReachEnds, "ends the program whose window is titled ", Quoted(rest));
                else add(ui::kReachEndsLater, "ends a program whose window title is known only at run time: ",
                         Quoted(rest));
                break;
            case Command::SaveArray:
            case Command::LoadArray: {
                const bool save = static_cast<Command>(position) == Command::SaveArray;
                // save_array is read up to word 6 and load_array up to word 8.
                const FileWord file = ArrayFileWord(line, save ? 6 : 8);
                // A file named only at run time is listed whatever its path. A known name is
                // listed only if it leaves the folder, so a known name inside the folder gives no
                // entry.
                if (!file.knownBeforeRun) {
                    if (save) add(ui::kReachWritesLater, "writes a file named only at run time: ", Quoted(file.text));
                    else add(ui::kReachReadsLater, "reads a file named only at run time: ", Quoted(file.text));
                } else if (LeavesProgramFolder(file.text)) {
                    if (save) add(ui::kReachWritesOutside, "writes a file outside the program's folder: ",
                                  Quoted(file.text));
                    else add(ui::kReachReadsOutside, "reads a file outside the program's folder: ", Quoted(file.text));
                }
                break;
            }
            case Command::WriteMem:
                // Memory writes are always listed, whether their text is fixed or not.
                add(ui::kReachWritesMemory, "writes the client's memory: ", Quoted(rest));
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace tamrel
