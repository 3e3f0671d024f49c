// The pieces every line goes through when it is split and expanded afresh:
// the literal mode's hot paths.
#include <benchmark/benchmark.h>

#include "text/line_parsing.h"
#include "unit/script_fixture.h"
#include "values/eval_condition.h"
#include "values/eval_expression.h"
#include "values/expand_params.h"

namespace tamrel {
namespace {

// PrepareLine runs inside the loop, so each iteration times both the preparation and the split of
// a line with leading spaces, a quoted string and a trailing // comment.
void BM_SplitWord(benchmark::State& state) {
    const std::string line = "  if #hits < 45 and lastmsg = \"too heavy\" // heal first";
    for (auto _ : state) benchmark::DoNotOptimize(SplitWord(PrepareLine(line), 3));
}
BENCHMARK(BM_SplitWord);

void BM_EvalExpression(benchmark::State& state) {
    // The expression mixes nested parentheses with a unary minus after an operator (3+-2).
    for (auto _ : state) benchmark::DoNotOptimize(EvalExpression("((5+4)/(3+-2)*7)-(2-(-5+9))*3"));
}
BENCHMARK(BM_EvalExpression);

void BM_ExpandParams(benchmark::State& state) {
    // The fixture and its variables are made once outside the loop, so only the expansion is
    // timed.
    testing::ScriptFixture fx;
    auto t = fx.slot(0);
    t->Vars.setNum("i", 5);
    t->Vars.setStr("s", "hello #i");
    t->Vars.setElement("a", 5, 2, "x");
    for (auto _ : state) benchmark::DoNotOptimize(ExpandParams(*t, "say $s and %a [#i 2] at hour", -1));
}
BENCHMARK(BM_ExpandParams);

void BM_EvalCondition(benchmark::State& state) {
    testing::ScriptFixture fx;
    auto t = fx.slot(0);
    t->Vars.setNum("a", 2);
    // The condition is passed with its leading if keyword.
    for (auto _ : state) benchmark::DoNotOptimize(EvalCondition(*t, "if (#a > 1 and #a < 3) or #a = 5"));
}
BENCHMARK(BM_EvalCondition);

}  // namespace
}  // namespace tamrel
