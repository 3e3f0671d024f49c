// call, proc and end_proc: where a procedure is found, what it shares with
// its caller, and how the caller's wait ends.
#include <gtest/gtest.h>

#include "script_fixture.h"

namespace tamrel {
namespace {

using testing::Eventually;
using testing::ScriptFixture;
using namespace std::chrono_literals;

// Each case runs the same call, and #from tells whose body ran: 1 means the script's own proc, 2
// means the procedures slot's. The third case shows that a proc in the script with no end_proc is
// passed over in favour of the slot's definition, with no error box.
TEST(Procedures, TheScriptsOwnDefinitionComesFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        std::vector<std::string> procedures;
        const char* from;
    } cases[] = {
        {"both hold it", {"call greet", "end_script", "proc Greet", "set #from.0 1", "end_proc"},
         {"proc greet", "set #from.0 2", "end_proc"}, "1"},
        {"only the procedures slot", {"call greet", "end_script"}, {"proc greet", "set #from.0 2", "end_proc"}, "2"},
        {"the script's has no end_proc", {"call greet", "end_script", "proc greet", "set #from.0 1"},
         {"proc greet", "set #from.0 2", "end_proc"}, "2"},
    };
    for (const auto& c : cases) {
        ScriptFixture fx;
        // The procedures slot is filled before the run, so that call can fall back to it when the
        // script holds no complete definition.
        fx.slot(kProceduresSlot)->setLines(c.procedures);
        ASSERT_TRUE(fx.run(c.script)) << c.what;
        EXPECT_EQ(fx.num("from"), c.from) << c.what;
        EXPECT_TRUE(fx.boxes().empty()) << c.what;
    }
}

// The body comes before the main lines. If the run did not step over proc…end_proc, its end_proc
// would be met outside any call, and the empty boxes show that no such error came up.
TEST(Procedures, RunJumpsOverBodiesAndTheProcedureHasItsOwnVariables) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"proc setx", "set #x 5", "set #inner.0 #x", "end_proc", "set #x 1", "call setx",
                        "set #after #x", "end_script"}));
    // #x is still 1 after the call and #after reads 1 too, so the procedure's set #x 5 changed
    // only its own variable.
    EXPECT_EQ(fx.num("x"), "1");      // the procedure's #x is its own
    // Inside the procedure #x read 5, and the .0 form carried that value into slot 0, where the
    // caller runs.
    EXPECT_EQ(fx.num("inner"), "5");  // written into the caller's slot by number
    EXPECT_EQ(fx.num("after"), "1");
    EXPECT_TRUE(fx.boxes().empty());
}

// The caller also has a :skip label, after end_script. deep ending at 2 rather than -1 shows that
// inner's goto found the label among inner's own lines.
TEST(Procedures, NestedCallsAndLabelsWithinTheProcedure) {
    ScriptFixture fx;
    // outer's own lines do not hold inner: it is found in the procedures slot.
    fx.slot(kProceduresSlot)->setLines({"proc inner", "goto skip", "set #deep.0 -1", ":skip", "set #deep.0 2",
                                        "end_proc"});
    // outer is called before its proc line, so the search for a procedure covers the whole script
    // and not only the lines above the call.
    ASSERT_TRUE(fx.run({"call outer", "end_script", ":skip", "proc outer", "call inner", "set #outer.0 1",
                        "end_proc"}));
    EXPECT_EQ(fx.num("deep"), "2");
    EXPECT_EQ(fx.num("outer"), "1");
    EXPECT_TRUE(fx.boxes().empty());
}

TEST(Procedures, AProcedureThatPausesItselfReturnsToItsCaller) {
    ScriptFixture fx;
    // pause_script ends the procedure at once: p stays 1, the line after it never runs, and
    // control comes back to the caller, which sets #after.
    ASSERT_TRUE(fx.run({"call pauser", "set #after 1", "end_script", "proc pauser", "set #p.0 1", "pause_script",
                        "set #p.0 2", "end_proc"}));
    EXPECT_EQ(fx.num("p"), "1");
    EXPECT_EQ(fx.num("after"), "1");
}

TEST(Procedures, AFailingProcedureShowsItsLineAndTheCallerGoesOn) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"call broken", "set #after 1", "end_script", "proc broken", "set #a 1", "resume_script",
                        "end_proc"}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    // Lines of a procedure count from the line after proc.
    EXPECT_EQ(fx.boxes()[0].text, "(1): Error, check the script!EConvertError     ");
    EXPECT_EQ(fx.num("after"), "1");
    // Only the slot's own run is reported as ending.
    const auto ends = fx.ends();
    ASSERT_EQ(ends.size(), 1u);
    // Stopped, not Error: the failure inside the call does not end the caller's run.
    EXPECT_EQ(ends[0], std::make_pair(0, RunEnd::Stopped));
}

// The cases are a name with no proc line at all, a proc whose search for end_proc meets another
// proc first (once in the script, once in the slot), and a run that reaches a proc line with no
// end_proc. In the second case, call Two finds proc two despite the differing case. Every case
// ends the run with Error before #after is set.
TEST(Procedures, EndOfProcedureMessages) {
    struct Case {
        std::vector<std::string> script;
        std::vector<std::string> procedures;
        const char* message;
    } cases[] = {
        {{"call nowhere", "set #after 1"}, {}, "End of procedure nowhere not found"},
        {{"call Two", "set #after 1", "proc two", "proc three", "end_proc"}, {},
         "End of procedure two not found in script"},
        {{"call two", "set #after 1"}, {"proc two", "proc three", "end_proc"},
         "End of procedure two not found in procedures file"},
        {{"proc lost", "set #a 1"}, {}, "End of procedure lost not found"},
    };
    for (const auto& c : cases) {
        ScriptFixture fx;
        fx.slot(kProceduresSlot)->setLines(c.procedures);
        ASSERT_TRUE(fx.run(c.script)) << c.message;
        ASSERT_EQ(fx.boxes().size(), 1u) << c.message;
        EXPECT_EQ(fx.boxes()[0].text, c.message);
        EXPECT_EQ(fx.ends().back().second, RunEnd::Error) << c.message;
        // num gives "missing" for a variable that was never set.
        EXPECT_EQ(fx.num("after"), "missing") << c.message;
    }
}

// The caller's Pause reaches the procedure running inside its call, Unpause lets it go on, and
// Stop ends both the call and the run.
TEST(Procedures, TheCallersPauseIsPassedOnAndAStopEndsTheCall) {
    ScriptFixture fx;
    auto caller = fx.slot(0);
    ASSERT_TRUE(caller->Start({"call count", "set #after 1", "proc count", ":again", "set #n.0 #n.0 + 1",
                               "goto again", "end_proc"},
                              "0"));
    // Waiting for a few passes first makes sure the pause lands while the loop is running.
    ASSERT_TRUE(Eventually([&] { return caller->Vars.num("n").value_or(0) > 3; }));
    caller->Pause();
    // The procedure parks at its next line: the count stops moving.
    std::optional<int32_t> held;
    // n is sampled twice, 20 ms apart, until the two samples agree, and the last sample is kept as
    // the held value.
    ASSERT_TRUE(Eventually([&] {
        const auto now = caller->Vars.num("n");
        std::this_thread::sleep_for(20ms);
        const bool still = caller->Vars.num("n") == now;
        held = now;
        return still;
    }));
    // A further 50 ms with no change shows the pause really holds and was not just a slow step.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(caller->Vars.num("n"), held);
    caller->Unpause("0");
    // A rise of more than 3 past the held value shows the procedure resumed after Unpause.
    ASSERT_TRUE(Eventually([&] { return caller->Vars.num("n").value_or(0) > held.value_or(0) + 3; }));
    EXPECT_FALSE(caller->Vars.num("after"));  // still inside the call
    caller->Stop();                           // ends the call and the run
    EXPECT_TRUE(Eventually([&] { return caller->hasEnded(); }));
    caller->Join();
    // The line after call never ran, because the Stop came while the call was still running.
    EXPECT_EQ(fx.num("after"), "missing");
}

// A wait of an hour inside a procedure must not hold up Stop: the run has to end long before the
// wait would.
TEST(Procedures, AStopEndsACallWaitingInAProcedure) {
    ScriptFixture fx;
    auto caller = fx.slot(0);
    ASSERT_TRUE(caller->Start({"call sleepy", "proc sleepy", "set #in.0 1", "wait 1h", "end_proc"}, "0"));
    // Waiting for in to be set makes the Stop come only after the call has entered the procedure.
    ASSERT_TRUE(Eventually([&] { return caller->Vars.num("in") == 1; }));
    caller->Stop();
    EXPECT_TRUE(Eventually([&] { return caller->hasEnded(); }));
    caller->Join();
}

}  // namespace
}  // namespace tamrel
