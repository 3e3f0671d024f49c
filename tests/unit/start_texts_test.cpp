// The texts a start can run, which the review lists: the script, and the
// procedures of the procedures file it reaches by call.
#include <gtest/gtest.h>

#include "engine/start_texts.h"

namespace tamrel {
namespace {

using Lines = std::vector<std::string>;

// "firstLine:lines" of each procedures-file text, in order.
std::vector<std::string> Procedures(const Lines& script, const Lines& procedures) {
    const auto texts = TextsAStartCanRun(script, procedures);
    EXPECT_EQ(texts.at(0), (StartText{false, 1, script}));
    std::vector<std::string> out;
    for (size_t i = 1; i < texts.size(); ++i) {
        EXPECT_TRUE(texts[i].procedures);
        std::string joined = std::to_string(texts[i].firstLine) + ":";
        for (const auto& line : texts[i].lines) joined += line + ";";
        out.push_back(joined);
    }
    return out;
}

TEST(StartTexts, TheProceduresAStartCanReach) {
    const Lines procedures = {"proc a", "exec a.exe", "end_proc", "proc b", "call a", "end_proc",
                              "proc c", "exec c.exe", "end_proc", "proc broken", "proc inner", "end_proc"};
    struct Case {
        Lines script;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{"set #a 1"}, {}},
        {{"call a"}, {"2:exec a.exe;end_proc;"}},
        {{"CALL A  // comment", "call a"}, {"2:exec a.exe;end_proc;"}},              // once, any case
        {{"call b"}, {"5:call a;end_proc;", "2:exec a.exe;end_proc;"}},              // and what it calls
        {{"call a", "proc a", "end_proc"}, {}},                                      // the script's own first
        {{"call missing", "call broken"}, {}},                                       // these end the run
        {{"call #name"}, {"1:proc a;exec a.exe;end_proc;proc b;call a;end_proc;proc c;exec c.exe;end_proc;"
                          "proc broken;proc inner;end_proc;"}},                      // any of them
        {{"call \"c\""}, {"8:exec c.exe;end_proc;"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Procedures(c.script, procedures), c.texts) << c.script.at(0);
    EXPECT_EQ(Procedures({"call #name"}, {}), std::vector<std::string>{});  // no procedures file
}

}  // namespace
}  // namespace tamrel
