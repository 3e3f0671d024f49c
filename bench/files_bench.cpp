// Files a player may hand the program by mistake, the size of the 16 MB cap:
// a table of the object lists with 1,000,000 records, refused at its count,
// and the same columns filled into a list (the stored form in the settings
// file), which holds 550 rows; a 15 MB client profile whose second line is a
// bad key, refused there. Each walks its text once.
#include <benchmark/benchmark.h>

#include <string>

#include "client/client_profile.h"
#include "client/record_list.h"

namespace tamrel {
namespace {

struct MillionRecords {
    MillionRecords() {
        for (int i = 1; i <= 1000000; ++i) {
            numbers += std::to_string(i) + ",";
            values += "1234567,";
            descriptions += ",";
        }
        file = numbers + "\r\n" + values + "\r\n" + descriptions + "\r\n";
    }
    std::string numbers, values, descriptions, file;
};

const MillionRecords& Table() {
    static const MillionRecords table;
    return table;
}

void BM_MillionRecordTable_refused(benchmark::State& state) {
    const MillionRecords& t = Table();
    for (auto _ : state) {
        std::string error;
        if (ParseTableFile(t.file, error)) state.SkipWithError("a table of a million records was read");
        benchmark::DoNotOptimize(error);
    }
    state.counters["megabytes"] = static_cast<double>(t.file.size()) / 1e6;
}
BENCHMARK(BM_MillionRecordTable_refused)->Unit(benchmark::kMillisecond);

void BM_MillionRecordTable_filled(benchmark::State& state) {
    const MillionRecords& t = Table();
    for (auto _ : state) {
        RecordList list;
        list.fill({t.numbers, t.values, t.descriptions}, true);
        if (list.rows().size() != static_cast<size_t>(kMaxRecords)) state.SkipWithError("a list past its 550 rows");
    }
}
BENCHMARK(BM_MillionRecordTable_filled)->Unit(benchmark::kMillisecond);

void BM_LargeProfileBadKey(benchmark::State& state) {
    std::string profile = "[Char]\nNoSuchKey=1\n";
    while (profile.size() < 15u << 20) profile += "Hits=77\n";
    for (auto _ : state) {
        std::string error;
        if (ParseClientProfile(profile, error)) state.SkipWithError("a profile with a bad key was read");
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(BM_LargeProfileBadKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamrel
