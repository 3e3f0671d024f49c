// The script-language manual against the engine: every command word, reserved
// word and operator has its entry, every command's entry shows it in an
// example, and every example passes the script checker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/script_check.h"
#include "i18n/messages.h"
#include "text/text1251.h"
#include "values/reserved_words.h"

namespace tamrel {
namespace {

// A fenced code block of the manual. info holds the text after the opening backticks. Its lines
// are stored converted from UTF-8 to the single-byte encoding that the checker reads.
struct Example {
    std::string info;  // the fence's info string: "tamrel" or "tamrel-error"
    int firstLine = 0;  // of the file, counted from 1
    std::vector<std::string> lines;
};

// examplesOfCommand groups blocks under the current "###" heading. examples keeps every block in
// file order for the checker test.
struct Manual {
    // The first code span of each heading and table row: the word it describes.
    std::set<std::string> entries;
    // Per "### `word`" heading, the examples under it.
    std::map<std::string, std::vector<Example>> examplesOfCommand;
    std::vector<Example> examples;
};

// Returns the text between the first two backticks, or empty when there is no closed pair. For
// example "| `\|\|` | or |" gives "||".
std::string FirstCodeSpan(const std::string& line) {
    const size_t open = line.find('`');
    if (open == std::string::npos) return {};
    const size_t close = line.find('`', open + 1);
    if (close == std::string::npos) return {};
    std::string span = line.substr(open + 1, close - open - 1);
    // A pipe inside a table cell is written "\|".
    for (size_t at; (at = span.find("\\|")) != std::string::npos;) span.erase(at, 1);
    return span;
}

// Trailing CRs are dropped, so CRLF files parse the same as LF files. A line that starts with
// three backticks opens or closes a block. Lines inside a block are stored as they are and never
// scanned for headings.
Manual ReadManual(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    Manual manual;
    std::string line, heading;
    std::optional<Example> open;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("```", 0) == 0) {
            if (open) {
                if (!heading.empty()) manual.examplesOfCommand[heading].push_back(*open);
                manual.examples.push_back(*open);
                open.reset();
            } else {
                // Content starts on the line after the fence. The checker test adds p.line - 1 to
                // this number to report a problem at its line in the file.
                open = Example{line.substr(3), number + 1, {}};
            }
            continue;
        }
        if (open) {
            open->lines.push_back(Cp1251FromUtf8(line));
            continue;
        }
        // Any heading ends the previous command's section, so blocks under a later "#" or "##"
        // heading are credited to no command. A "### " heading then names the new command.
        if (line.rfind("#", 0) == 0) heading.clear();
        if (line.rfind("### ", 0) == 0) heading = FirstCodeSpan(line);
        // Headings and table rows starting with "| " both add the word in their first code span.
        // Rows without a code span add nothing.
        if (line.rfind("### ", 0) == 0 || line.rfind("| ", 0) == 0) {
            const std::string word = FirstCodeSpan(line);
            if (!word.empty()) manual.entries.insert(word);
        }
    }
    EXPECT_FALSE(open.has_value()) << path << ": a code block is not closed";
    return manual;
}

// Without TAMREL_SOURCE_DIR the path is empty, and SetUp then skips every test.
std::filesystem::path ManualPath(const char* language) {
#ifdef TAMREL_SOURCE_DIR
    return std::filesystem::path(TAMREL_SOURCE_DIR) / "docs" / (std::string("manual.") + language + ".md");
#else
    return {};
#endif
}

// Returns the first word, delimited by blanks or tabs, lowered with Lower1251. Gives empty for a
// blank line.
std::string CommandWordOf(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    const size_t end = line.find_first_of(" \t", start);
    return Lower1251(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

class ManualTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (ManualPath(GetParam()).empty()) GTEST_SKIP() << "the source tree is not known to this build";
        manual_ = ReadManual(ManualPath(GetParam()));
    }
    Manual manual_;
};

TEST_P(ManualTest, EveryCommandReservedWordAndOperatorHasAnEntry) {
    for (std::string_view command : CommandTable)
        EXPECT_TRUE(manual_.entries.count(std::string(command))) << "command " << command;
    for (std::string_view word : ReservedWords)
        EXPECT_TRUE(manual_.entries.count(std::string(word))) << "reserved word " << word;
    for (const char* op : {"<", "<=", ">", ">=", "=", "==", "<>", "!=", "and", "&&", "or", "||", "xor", "+", "-", "*",
                           "/", "( )"})
        EXPECT_TRUE(manual_.entries.count(op)) << "operator " << op;
}

// A label has no fixed word. So for the ":" entry, any word longer than one character that starts
// with a colon counts as showing it.
TEST_P(ManualTest, EveryCommandEntryShowsTheCommandInAnExample) {
    for (std::string_view command : CommandTable) {
        const auto found = manual_.examplesOfCommand.find(std::string(command));
        ASSERT_NE(found, manual_.examplesOfCommand.end()) << "no example under " << command;
        bool shown = false;
        for (const Example& example : found->second)
            for (const std::string& line : example.lines) {
                const std::string word = CommandWordOf(line);
                shown = shown || word == command || (command == ":" && word.size() > 1 && word[0] == ':');
            }
        EXPECT_TRUE(shown) << "the examples under " << command << " do not use it";
    }
}

TEST_P(ManualTest, ExamplesPassTheCheckerAndTheFaultyOneIsCaught) {
    const Messages messages(1000);
    int checked = 0, faulty = 0;
    for (const Example& example : manual_.examples) {
        const auto problems = CheckScript(example.lines, {}, messages);
        if (example.info == "tamrel") {
            ++checked;
            for (const ScriptProblem& p : problems)
                ADD_FAILURE() << ManualPath(GetParam()).filename() << ":" << example.firstLine + p.line - 1 << ": "
                              << p.message;
        } else if (example.info == "tamrel-error") {
            ++faulty;
            EXPECT_FALSE(problems.empty()) << "line " << example.firstLine << " is meant to be reported";
        } else {
            ADD_FAILURE() << "line " << example.firstLine << ": a code block of unknown kind '" << example.info << "'";
        }
    }
    // The number of clean examples must reach one less than the number of commands.
    EXPECT_GE(checked, static_cast<int>(CommandTable.size()) - 1);
    EXPECT_EQ(faulty, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, ManualTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace tamrel
