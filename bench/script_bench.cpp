// Whole scripts run by the engine in-process, in the cached mode and in the
// literal mode side by side. Times are taken on the script thread as lines
// start, so thread start-up and the wait for the run's end are not counted.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bench_runtime.h"
#include "text/line_parsing.h"

namespace tamrel::bench {
namespace {

constexpr int kRepeatedLines = 100;

// CPU time of the calling thread: what a line costs whether or not the
// other programs of a busy machine let the thread run.
double ThreadCpuSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) {
        std::perror("clock_gettime");
        std::abort();
    }
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// for #n 1 PASSES, then `line` a hundred times, then end_for.
std::vector<std::string> RepeatedLineScript(const std::string& line, int passes) {
    std::vector<std::string> lines{"for #n 1 " + std::to_string(passes)};
    lines.insert(lines.end(), kRepeatedLines, line);
    lines.push_back("end_for");
    lines.push_back("end_script");
    return lines;
}

// Cost of one `set #i #i + 1` once the engine has seen it: each pass of the
// for loop times the hundred set lines from the start of the first to the
// start of end_for. The first pass (where a cache fills) is not counted.
void BM_CachedLine(benchmark::State& state, bool literal) {
    BenchRuntime bench(literal);
    constexpr int kPasses = 50;
    const auto lines = RepeatedLineScript("set #i #i + 1", kPasses);
    Clock::duration measured{};
    double measuredCpu = 0;
    int pass = 0;
    Clock::time_point passStart;
    double passStartCpu = 0;
    bench.ui.onLine = [&](TScanThread&, int index) {
        if (index == 1) {
            passStartCpu = ThreadCpuSeconds();
            passStart = Clock::now();
        } else if (index == kRepeatedLines + 1) {
            const auto now = Clock::now();
            if (++pass > 1) {
                measured += now - passStart;
                measuredCpu += ThreadCpuSeconds() - passStartCpu;
            }
        }
    };
    double totalSeconds = 0;
    double totalCpu = 0;
    int64_t totalLines = 0;
    for (auto _ : state) {
        measured = {};
        measuredCpu = 0;
        pass = 0;
        if (!bench.runToEnd(lines) || pass != kPasses || !bench.ui.boxes().empty()) {
            state.SkipWithError("the script did not run to its end");
            return;
        }
        const double seconds = std::chrono::duration<double>(measured).count();
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        totalCpu += measuredCpu;
        totalLines += int64_t{kRepeatedLines} * (kPasses - 1);
    }
    state.counters["ns_per_line"] = totalSeconds * 1e9 / static_cast<double>(totalLines);
    state.counters["cpu_ns_per_line"] = totalCpu * 1e9 / static_cast<double>(totalLines);
}
BENCHMARK_CAPTURE(BM_CachedLine, fast, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CachedLine, literal, true)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::vector<std::string> ReadScript(const std::string& name) {
    std::ifstream in(std::string(TAMREL_BENCH_SCRIPTS) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return SplitScriptText(text.str());
}

// A script of bench/scripts from the start of its first line to the start
// of the last line it runs (end_script): lines per second of the engine alone.
void BM_Loop(benchmark::State& state, const char* script, bool literal) {
    BenchRuntime bench(literal);
    const auto lines = ReadScript(script);
    if (lines.empty()) {
        state.SkipWithError("the script file cannot be read");
        return;
    }
    int64_t count = 0;
    Clock::time_point first, end;
    bench.ui.onLine = [&](TScanThread&, int) {
        const auto now = Clock::now();
        if (count++ == 0) first = now;
        end = now;  // the last line to start is end_script
    };
    double totalSeconds = 0;
    int64_t totalLines = 0;
    for (auto _ : state) {
        count = 0;
        if (!bench.runToEnd(lines) || !bench.ui.boxes().empty()) {
            state.SkipWithError("the script did not run to its end");
            return;
        }
        const double seconds = std::chrono::duration<double>(end - first).count();
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        totalLines += count - 1;  // the lines before end_script
    }
    state.counters["lines_per_run"] = static_cast<double>(count);
    state.counters["lines_per_second"] = static_cast<double>(totalLines) / totalSeconds;
}
BENCHMARK_CAPTURE(BM_Loop, while_fast, "loop.txt", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, while_literal, "loop.txt", true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, for_fast, "loop_for.txt", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, for_literal, "loop_for.txt", true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, arith_fast, "loop_arith.txt", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, arith_literal, "loop_arith.txt", true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, names_fast, "loop_names.txt", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, names_literal, "loop_names.txt", true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, string_fast, "loop_string.txt", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, string_literal, "loop_string.txt", true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, gosub_fast, "loop_gosub.txt", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, gosub_literal, "loop_gosub.txt", true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, call_fast, "loop_call.txt", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, call_literal, "loop_call.txt", true)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamrel::bench
