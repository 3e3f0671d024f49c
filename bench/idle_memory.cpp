// Memory of an idle slot: resident memory and heap in use before and after
// 99 slots start and settle in `wait 1h`, divided by 99. The script text is
// one short line, so nearly all of it is the slot itself (its objects, its
// thread's stack, its share of the allocator).
//   bench_idle_memory [--literal]
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "bench_args.h"
#include "bench_runtime.h"

using namespace tamrel;
using namespace tamrel::bench;

namespace {

// Resident bytes of this process (the second field of /proc/self/statm, in
// pages).
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) {
        std::fprintf(stderr, "bench_idle_memory: cannot read /proc/self/statm\n");
        std::exit(1);
    }
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) {
        std::perror("sysconf");
        std::exit(1);
    }
    return static_cast<double>(resident) * static_cast<double>(page);
}

double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kSlots = 99;
    BenchRuntime bench(HasFlag(argc, argv, "--literal"));
    std::atomic<int> waiting{0};
    bench.ui.onLine = [&](TScanThread&, int) { ++waiting; };
    const std::vector<std::string> script{"wait 1h"};

    const double residentBefore = ResidentBytes();
    const double heapBefore = HeapBytes();
    for (int n = 0; n < kSlots; ++n) bench.runtime.createSlot(n)->Start(script, "0");
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (waiting < kSlots && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (waiting != kSlots || bench.ui.ended() != 0 || !bench.ui.boxes().empty()) {
        std::fprintf(stderr, "bench_idle_memory: %d of %d slots reached their wait\n", waiting.load(), kSlots);
        return 1;
    }
    const double resident = (ResidentBytes() - residentBefore) / kSlots;
    const double heap = (HeapBytes() - heapBefore) / kSlots;
    PrintFigures({{"resident_kib_per_slot", resident / 1024}, {"heap_kib_per_slot", heap / 1024}});
    return 0;
}
