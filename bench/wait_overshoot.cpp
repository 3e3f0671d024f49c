// How late `wait 20` ends, 200 times, timed on the script thread from the
// start of the wait line to the start of the line after it:
//   bench_wait_overshoot [--literal] [--waits N]
#include <algorithm>
#include <vector>

#include "bench_args.h"
#include "bench_runtime.h"

using namespace tamrel;
using namespace tamrel::bench;

int main(int argc, char** argv) {
    const int waits = static_cast<int>(NumberFlag(argc, argv, "--waits", 200));
    BenchRuntime bench(HasFlag(argc, argv, "--literal"));
    const std::vector<std::string> lines{"for #n 1 " + std::to_string(waits), "wait 20", "end_for", "end_script"};
    std::vector<double> overshootMs;
    overshootMs.reserve(static_cast<size_t>(waits));
    Clock::time_point waitStart;
    bench.ui.onLine = [&](TScanThread&, int index) {
        const auto now = Clock::now();
        if (index == 1) waitStart = now;
        if (index == 2)
            overshootMs.push_back(std::chrono::duration<double, std::milli>(now - waitStart).count() - 20.0);
    };
    if (!bench.runToEnd(lines) || static_cast<int>(overshootMs.size()) != waits || !bench.ui.boxes().empty()) {
        std::fprintf(stderr, "bench_wait_overshoot: the script did not run its %d waits\n", waits);
        return 1;
    }
    std::sort(overshootMs.begin(), overshootMs.end());
    PrintFigures({{"median_ms", Percentile(overshootMs, 0.5)},
                  {"p99_ms", Percentile(overshootMs, 0.99)},
                  {"min_ms", overshootMs.front()},
                  {"max_ms", overshootMs.back()}});
    return 0;
}
