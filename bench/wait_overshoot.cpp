// How late `wait 20` ends, 200 times, timed on the script thread from the
// start of the wait line to the start of the line after it; beside it the
// machine's floor, a plain 20 ms wait on a condition variable:
//   bench_wait_overshoot [--literal] [--waits N]
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "bench_args.h"
#include "bench_runtime.h"

using namespace tamrel;
using namespace tamrel::bench;

namespace {

// Overshoots of `count` plain 20 ms waits, sorted.
std::vector<double> PlainWaitOvershootsMs(int count) {
    std::mutex mutex;
    std::condition_variable never;
    std::vector<double> overshootMs;
    std::unique_lock lock(mutex);
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        never.wait_for(lock, std::chrono::milliseconds(20), [] { return false; });
        overshootMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() - 20.0);
    }
    std::sort(overshootMs.begin(), overshootMs.end());
    return overshootMs;
}

}  // namespace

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
    const auto floorMs = PlainWaitOvershootsMs(waits);
    PrintFigures({{"median_ms", Percentile(overshootMs, 0.5)},
                  {"p99_ms", Percentile(overshootMs, 0.99)},
                  {"min_ms", overshootMs.front()},
                  {"max_ms", overshootMs.back()},
                  {"floor_median_ms", Percentile(floorMs, 0.5)},
                  {"floor_p99_ms", Percentile(floorMs, 0.99)}});
    return 0;
}
