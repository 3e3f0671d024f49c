// CPU time of 99 idle slots, as a share of one core. Each slot waits an
// hour (wait), is paused at a line start (parked) or waits for a procedure
// of its own that waits an hour (call):
//   bench_idle_cpu [--literal] [--seconds N] [--parked | --call]    (default 10 s, wait)
#include <sys/resource.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "bench_args.h"
#include "bench_runtime.h"

using namespace tamrel;
using namespace tamrel::bench;

namespace {

double CpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        std::perror("getrusage");
        std::exit(1);
    }
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct IdleScript {
    const char* name;
    std::vector<std::string> lines;
    int linesUntilIdle;  // lines that start before the slot is idle
};

IdleScript ChooseScript(int argc, char** argv) {
    if (HasFlag(argc, argv, "--parked")) return {"parked", {"pause_script", "wait 1h"}, 1};
    if (HasFlag(argc, argv, "--call"))
        return {"call", {"call nap", "end_script", "proc nap", "wait 1h", "end_proc"}, 2};
    return {"wait", {"wait 1h"}, 1};
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kSlots = 99;
    const double span = NumberFlag(argc, argv, "--seconds", 10);
    const IdleScript script = ChooseScript(argc, argv);
    const int idleLines = kSlots * script.linesUntilIdle;
    BenchRuntime bench(HasFlag(argc, argv, "--literal"));
    std::atomic<int> started{0};
    bench.ui.onLine = [&](TScanThread&, int) { ++started; };
    for (int n = 0; n < kSlots; ++n) bench.runtime.createSlot(n)->Start(script.lines, "0");

    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (started < idleLines && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // every slot is idle by now
    if (started != idleLines) {
        std::fprintf(stderr, "bench_idle_cpu: %d of %d lines started before the slots are idle (%s)\n",
                     started.load(), idleLines, script.name);
        return 1;
    }

    const double cpuBefore = CpuSeconds();
    const auto wallBefore = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(span));
    const double cpu = CpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();

    // A slot that ended or started another line was not idle all along.
    if (bench.ui.ended() != 0 || started != idleLines || !bench.ui.boxes().empty()) {
        std::fprintf(stderr, "bench_idle_cpu: a slot did not stay idle (%s)\n", script.name);
        return 1;
    }
    PrintFigures({{"cpu_percent", cpu / wall * 100}, {"seconds", wall}});
    return 0;
}
