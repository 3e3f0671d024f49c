// The checker against the run: every line form of the differential scripts
// and of the scripts kept in the source tree is checked on its own, and each
// line the checker reports is run; the run must end with an error on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client_fixture.h"
#include "differential_scripts.h"
#include "engine/script_check.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel::testing {
namespace {

using Lines = std::vector<std::string>;

// Words whose lines are only judged with their partners (a block, a jump,
// a procedure): alone they are reported whether or not they could run.
bool NeedsItsPartners(const std::string& line) {
    static const std::set<std::string> kWords = {
        "if", "if_not", "else", "end_if", "while", "while_not", "end_while", "end_for", "repeat", "end_repeat",
        "break", "continue", "goto", "gosub", "return", "call", "proc", "end_proc"};
    return kWords.count(Lower1251(SplitWord(PrepareLine(line), 0))) > 0;
}

// A line alone as a script: a for line gets its end_for.
Lines Alone(const std::string& line) {
    if (Lower1251(SplitWord(PrepareLine(line), 0)) == "for") return {line, "end_for", "end_script"};
    return {line, "end_script"};
}

// Whether running the script shows, for its first line, a box with the
// checker's message: the run stopped or paused there (a run that pauses
// shows its box at once, so a short wait is enough).
bool RunShowsOnFirstLine(const Lines& script, const std::string& message) {
    ClientFixture fx;
    fx.ui.stopAfterLines = 50;
    fx.run(script, 0, 300);
    for (const auto& box : fx.boxes()) {
        const bool onFirstLine = box.text.rfind("(0)", 0) == 0 || box.text.find('(') != 0;
        const bool sameMessage =
            box.text.size() >= message.size() && box.text.compare(box.text.size() - message.size(), message.size(), message) == 0;
        if (onFirstLine && sameMessage) return true;
    }
    return false;
}

std::set<std::string> LineForms() {
    std::set<std::string> forms = {"set windowpos 10 20", "set WindowPos 10 20 -1 2", "set windowpos",
                                   "set lastobjectid 5", "set delimiter ,", "set easyuo*name 5", "set %a [1] x",
                                   "set $s.1 x", "set timer 0"};
    for (const auto& [name, lines] : differential::kScripts) forms.insert(lines.begin(), lines.end());
#ifdef TAMREL_SOURCE_DIR
    const std::filesystem::path root = TAMREL_SOURCE_DIR;
    for (const char* folder : {"examples", "tests/e2e/run", "tests/fuzz/corpus/script"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".case") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            for (const auto& line : SplitScriptText(bytes.str())) forms.insert(line);
        }
    }
#endif
    return forms;
}

TEST(CheckAgreesWithRun, NoLineTheRunAcceptsIsReported) {
    Messages messages(1000);
    int checked = 0, reported = 0;
    for (const auto& line : LineForms()) {
        if (NeedsItsPartners(line)) continue;
        const Lines script = Alone(line);
        ++checked;
        const auto problems = CheckScript(script, {}, messages);
        if (problems.empty()) continue;
        ++reported;
        EXPECT_EQ(problems[0].line, 1) << line;
        EXPECT_TRUE(RunShowsOnFirstLine(script, problems[0].message)) << "reported, but the run accepts: " << line;
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(reported, 0);  // the bad lines of the error scripts are among them
}

TEST(CheckAgreesWithRun, SetTargetsAreJudgedAsTheRunJudgesThem) {
    Messages messages(1000);
    struct Case {
        std::string line;
        bool reported;
    } cases[] = {
        {"set windowpos 10 20", false}, {"set WINDOWPOS 1 2 -1 2", false}, {"set windowposx 1", true},
        {"set hits 3", true},           {"set name 3", true},              {"set lastobject 5", false},
        {"set a 1", true},              {"set # 1", true},                 {"set Delimiter ;", false},
    };
    for (const auto& c : cases) {
        const auto problems = CheckScript({c.line}, {}, messages);
        EXPECT_EQ(!problems.empty(), c.reported) << c.line;
        if (!problems.empty()) {
            EXPECT_TRUE(RunShowsOnFirstLine({c.line, "end_script"}, problems[0].message)) << c.line;
        }
    }
}

}  // namespace
}  // namespace tamrel::testing
