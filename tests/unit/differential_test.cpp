// The cached engine against the literal one: the same script, run in both
// modes on the same simulated desktop with the same random seed, must show
// the same messages, notices, grid reports, line order, variables, run
// ends and delivered input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client_fixture.h"
#include "differential_scripts.h"
#include "fuzz/reads_the_clock.h"
#include "text/line_parsing.h"

namespace tamrel::testing {
namespace {

// Everything one run left behind, flattened into text so that two runs compare line by line. ended
// is set only when the run finished before RunIn's pause or time limits cut it off.
struct Outcome {
    std::vector<std::string> lines;  // one line per observation, in order per kind
    bool ended = false;
};

// Prints numbers, then strings, then arrays in the snapshot's own order, one value per line, so a
// mismatch shows which entry differed. Array cells are indented under a header that carries the
// column count.
std::string Describe(const VarSnapshot& v) {
    std::ostringstream out;
    for (const auto& n : v.numbers) out << "#" << n.name << "=" << n.value << "\n";
    for (const auto& s : v.strings) out << "$" << s.name << "=" << s.value << "\n";
    for (const auto& a : v.arrays) {
        out << "%" << a.name << " " << a.columns << "\n";
        for (const auto& row : a.rows)
            for (const auto& e : row) out << "  " << e << "\n";
    }
    return out.str();
}

// Runs the lines in slot 0 (shown, bound to a client) until they end, stay
// paused for a while or `maxLines` lines have started.
Outcome RunIn(bool literal, const std::vector<std::string>& lines, size_t maxLines = 500) {
    ClientFixture fx;
    // The fixed seed makes random draw the same numbers in both modes, so scripts that use random
    // still compare.
    fx.runtime.literal = literal;
    fx.runtime.random.setSeed(4711);
    // The UI stops the run once maxLines lines have started, which bounds scripts such as the
    // endless loop.
    fx.ui.stopAfterLines = maxLines;
    auto t = fx.slot(0);
    // A shown slot reports to the grid as well, which fills the grid lines compared below.
    t->Shown = true;
    t->Start(lines, "0");
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    auto pausedSince = start;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (t->hasEnded()) {
            o.ended = true;
            break;
        }
        // pausedSince is pulled up to now on every unpaused poll, so it only falls behind while
        // the run stays paused. 200 ms of unbroken pause counts as parked.
        if (!t->Paused) pausedSince = now;
        if (now - pausedSince > std::chrono::milliseconds(200)) break;  // parked for good
        // The 20-second ceiling ends the wait for a run that neither ends nor stays paused, and
        // ended stays false.
        if (now - start > std::chrono::seconds(20)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The thread is stopped and joined before the UI mutex is taken, so its reports are complete
    // when the lists are read.
    t->Stop();
    t->Join();
    std::lock_guard lock(fx.ui.mutex);
    // Each kind of observation forms its own block in a fixed order. The two outcomes line up only
    // when every kind agrees in count and in order.
    for (const auto& b : fx.ui.boxes) o.lines.push_back("box " + b.caption + ": " + b.text);
    for (const auto& n : fx.ui.notices) o.lines.push_back("notice " + n);
    for (const auto& g : fx.ui.grid) o.lines.push_back("grid " + g);
    for (const auto& [slot, index] : fx.ui.trace) o.lines.push_back("line " + std::to_string(slot) + ":" + std::to_string(index));
    for (const auto& [slot, vars] : fx.ui.vars) o.lines.push_back("vars " + std::to_string(slot) + "\n" + Describe(vars));
    for (const auto& [slot, how] : fx.ui.ends) o.lines.push_back("end " + std::to_string(slot) + " " + std::to_string(static_cast<int>(how)));
    // Desktop events stand for the delivered input: kind, message and both parameters of each.
    for (const auto& e : fx.desktop.events())
        o.lines.push_back("event " + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.msg) + " " +
                          std::to_string(e.wParam) + " " + std::to_string(e.lParam));
    return o;
}

// The sizes are asserted equal before the loop, so indexing the cached lines stays in range. The
// first differing line ends the comparison and reports its index.
void ExpectSameInBothModes(const std::string& name, const std::vector<std::string>& lines) {
    const Outcome literal = RunIn(true, lines);
    const Outcome cached = RunIn(false, lines);
    ASSERT_EQ(literal.ended, cached.ended) << name;
    ASSERT_EQ(literal.lines.size(), cached.lines.size()) << name;
    for (size_t i = 0; i < literal.lines.size(); ++i) ASSERT_EQ(literal.lines[i], cached.lines[i]) << name << " #" << i;
    // A script that ran nothing compares nothing.
    EXPECT_GT(literal.lines.size(), 3u) << name;
}

TEST(Differential, WrittenScriptsGiveTheSameResultsInBothModes) {
    for (const auto& [name, lines] : differential::kScripts) ExpectSameInBothModes(name, lines);
}

// ---- runs that meet other threads -------------------------------------------------------
// What a run shows when its loop meets another slot, a grid edit, a stop or
// an edit of its lines: its boxes, its final variables (but the loop counter
// #n, whose count depends on the timing) and how its runs ended.
std::vector<std::string> Settled(ClientFixture& fx) {
    std::vector<std::string> out;
    std::lock_guard lock(fx.ui.mutex);
    for (const auto& b : fx.ui.boxes) out.push_back("box " + b.caption + ": " + b.text);
    // Only slot 0's numbers and ends are kept. Its strings and slot 1's own runs stay out of the
    // comparison.
    for (const auto& n : fx.ui.vars[0].numbers)
        if (n.name != "n") out.push_back("#" + n.name + "=" + std::to_string(n.value));
    for (const auto& [slot, how] : fx.ui.ends)
        if (slot == 0) out.push_back("end " + std::to_string(static_cast<int>(how)));
    return out;
}

// Waits until slot 0's loop has counted #n past 100: it is spinning.
void WaitForSpin(TScanThread& t) {
    // Past 100 the loop has made many passes, so what the caller does next meets a running loop
    // rather than one still starting.
    ASSERT_TRUE(Eventually([&] { return t.Vars.num("n").value_or(0) > 100; }));
}

// Waits for the run to end on its own, then stops and joins it so that Settled reads complete
// reports.
void WaitForRunEnd(TScanThread& t) {
    ASSERT_TRUE(Eventually([&] { return t.hasEnded(); }));
    t.Stop();
    t.Join();
}

using Interplay = void (*)(ClientFixture& fx, TScanThread& t);

// Counts #n until #go reaches 1, then derives #r. With #v 21 and #go 1 set from outside, #r
// becomes 21 * 2 + 1 = 43.
const std::vector<std::string> kSpinUntilGo = {"set #v 0", "set #go 0", "set #n 0", "while #go < 1",
                                               "set #n #n + 1", "end_while", "set #r #v * 2 + #go", "end_script"};

const std::vector<std::pair<std::string, Interplay>> kInterplays = {
    {"another slot writes the variables a loop reads",
     [](ClientFixture& fx, TScanThread& t) {
         t.Start(kSpinUntilGo, "0");
         WaitForSpin(t);
         // Slot 1 reaches slot 0's variables through the .0 suffix. #v is written before #go, so
         // the released loop already sees 21.
         fx.slot(1)->Start({"set #v.0 21", "set #go.0 1", "end_script"}, "0");
         WaitForRunEnd(t);
     }},
    {"a grid edit of the variables a loop reads",
     [](ClientFixture&, TScanThread& t) {
         t.Start(kSpinUntilGo, "0");
         WaitForSpin(t);
         // The same release done straight on the variable store, as a grid edit does, again
         // writing #v before #go.
         t.Vars.setNum("v", 21);
         t.Vars.setNum("go", 1);
         WaitForRunEnd(t);
     }},
    {"another slot creates the variable a loop waits for",
     [](ClientFixture& fx, TScanThread& t) {
         // #late is missing until slot 1 creates it, so the loop compares a missing variable while
         // it spins. Once #late is 5, #r is 6.
         t.Start({"set #n 0", "while #late <> 5", "set #n #n + 1", "end_while", "set #r #late + 1", "end_script"},
                 "0");
         WaitForSpin(t);
         fx.slot(1)->Start({"set #late.0 5", "end_script"}, "0");
         WaitForRunEnd(t);
     }},
    {"variables made by a stopped run are gone in the next",
     [](ClientFixture&, TScanThread& t) {
         // The first run sets #a to 7 and loops forever. After Stop and Join, the second run's #a
         // + 1 must not see that 7 in either mode.
         t.Start({"set #a 7", "set #n #a * 2", ":spin", "set #n #n + 1", "goto spin"}, "0");
         WaitForSpin(t);
         t.Stop();
         t.Join();
         t.Start({"set #n 3", "set #c #n + 1", "set #a #a + 1", "end_script"}, "0");
         WaitForRunEnd(t);
     }},
    {"lines edited while the loop runs",
     [](ClientFixture&, TScanThread& t) {
         t.Start(kSpinUntilGo, "0");
         WaitForSpin(t);
         std::vector<std::string> edited = kSpinUntilGo;
         // Index 3 is the while line and 6 the line after the loop. With #go 0 the new condition
         // #go < 0 is false, so the loop leaves and #r is 0 * 3 + 7 = 7.
         edited[3] = "while #go < 0";
         edited[6] = "set #r #v * 3 + 7";
         t.setLines(edited);
         WaitForRunEnd(t);
     }},
    {"another slot writes the string a loop compares",
     [](ClientFixture& fx, TScanThread& t) {
         // Slot 1's write of yes ends the loop, so $r is yes! and #ok is set to 1.
         t.Start({"set $go no", "set #n 0", "while $go <> yes", "set #n #n + 1", "set $m $go and #n",
                  "end_while", "set $r $go!", "if $r = yes!", "set #ok 1", "end_if", "end_script"},
                 "0");
         WaitForSpin(t);
         fx.slot(1)->Start({"set $go.0 yes", "end_script"}, "0");
         WaitForRunEnd(t);
     }},
    {"a label moved by an edit while a gosub loop runs",
     [](ClientFixture&, TScanThread& t) {
         const std::vector<std::string> lines = {"set #go 0", "set #n 0", ":top", "gosub inc", "if #go < 1",
                                                 "goto top", "end_if", "set #r #go * 5", "end_script", ":inc",
                                                 "set #n #n + 1", "return"};
         t.Start(lines, "0");
         WaitForSpin(t);
         std::vector<std::string> edited = lines;
         // :inc moves from index 9 to 10, and the second insert lands just before return. Each
         // gosub then sets #go to 2, so the loop ends with #r 10.
         edited.insert(edited.begin() + 9, "set #x 1");
         edited.insert(edited.end() - 1, "set #go 2");
         t.setLines(edited);
         WaitForRunEnd(t);
     }},
    {"lines edited while the run is paused",
     [](ClientFixture&, TScanThread& t) {
         t.Start({"set #s 0", "for #i 1 5", "set #s #s + #i", "end_for", "pause_script", "set #t #s * 2",
                  "end_script"},
                 "0");
         // The run parks at pause_script with #s 15 (1 + 2 + 3 + 4 + 5). The edit keeps those
         // lines and replaces what follows, so the resumed run must take the new lines, including
         // the division by zero.
         ASSERT_TRUE(Eventually([&] { return t.Paused.load(); }));
         t.setLines({"set #s 0", "for #i 1 5", "set #s #s + #i", "end_for", "pause_script", "set #t #s * 3 + #i",
                     "set #u #t / 0", "end_script"});
         t.ResumeFromPause();
         WaitForRunEnd(t);
     }},
};

// Each interplay runs once per mode on a fresh fixture: outcomes[0] is the literal run and [1] the
// cached run. More than one settled line shows that the run really reported.
TEST(Differential, LoopsThatMeetOtherThreadsEndAlikeInBothModes) {
    for (const auto& [name, interplay] : kInterplays) {
        std::vector<std::string> outcomes[2];
        for (const bool literal : {true, false}) {
            ClientFixture fx;
            fx.runtime.literal = literal;
            auto t = fx.slot(0);
            interplay(fx, *t);
            outcomes[literal ? 0 : 1] = Settled(fx);
        }
        EXPECT_EQ(outcomes[0], outcomes[1]) << name;
        EXPECT_GT(outcomes[0].size(), 1u) << name;
    }
}

#ifdef TAMREL_SOURCE_DIR
// Binary mode leaves the bytes and line endings untouched for SplitScriptText to split.
std::vector<std::string> ReadScript(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return SplitScriptText(bytes.str());
}

// Every script kept in the source tree: the examples, the scripts of the
// command-line and end-to-end tests and the fuzzing seeds.
TEST(Differential, ScriptsOfTheSourceTreeGiveTheSameResultsInBothModes) {
    // This test is compiled only when TAMREL_SOURCE_DIR is defined.
    const std::filesystem::path root = TAMREL_SOURCE_DIR;
    int compared = 0;
    for (const char* folder : {"examples", "tests/e2e/run", "tests/fuzz/corpus/script"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            // .case files and anything that is not a regular file are skipped.
            if (!entry.is_regular_file() || ext == ".case") continue;
            const std::vector<std::string> lines = ReadScript(entry.path());
            if (fuzz::ReadsTheClock(JoinScriptText(lines))) continue;  // each run has its own time
            ExpectSameInBothModes(entry.path().filename().string(), lines);
            ++compared;
        }
    }
    // Requiring more than ten compared files makes an emptied or moved folder fail instead of
    // passing with nothing run.
    EXPECT_GT(compared, 10);
}
#endif

}  // namespace
}  // namespace tamrel::testing
