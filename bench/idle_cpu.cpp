// CPU time of 99 slots that each wait an hour, as a share of one core:
//   bench_idle_cpu [--literal] [--seconds N]     (default 10 s)
#include <sys/resource.h>

#include <atomic>
#include <thread>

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

}  // namespace

int main(int argc, char** argv) {
    constexpr int kSlots = 99;
    const double span = NumberFlag(argc, argv, "--seconds", 10);
    BenchRuntime bench(HasFlag(argc, argv, "--literal"));
    std::atomic<int> waiting{0};
    bench.ui.onLine = [&](TScanThread&, int) { ++waiting; };
    for (int n = 0; n < kSlots; ++n) bench.runtime.createSlot(n)->Start({"wait 1h"}, "0");

    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (waiting < kSlots && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // every slot is inside its wait
    if (waiting != kSlots) {
        std::fprintf(stderr, "bench_idle_cpu: %d of %d slots reached their wait\n", waiting.load(), kSlots);
        return 1;
    }

    const double cpuBefore = CpuSeconds();
    const auto wallBefore = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(span));
    const double cpu = CpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();

    // A slot that ended or ran its line again was not waiting all along.
    if (bench.ui.ended() != 0 || waiting != kSlots || !bench.ui.boxes().empty()) {
        std::fprintf(stderr, "bench_idle_cpu: a slot left its wait\n");
        return 1;
    }
    PrintFigures({{"cpu_percent", cpu / wall * 100}, {"seconds", wall}});
    return 0;
}
