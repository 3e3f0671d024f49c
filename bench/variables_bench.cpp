// Many variables in one slot: creating distinct numeric variables and
// reading each back, in the slot's store (an index by name beside the
// tables) and in a table searched from the start for every name, the way
// the store worked before it had an index. The search grows with the square
// of the count, so the side-by-side figure uses 30,000 variables.
#include <benchmark/benchmark.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "values/var_store.h"

namespace tamrel {
namespace {

// The store without its index: one lock, a vector, a search per name.
class LinearNumbers {
public:
    bool setNum(std::string_view name, int32_t value) {
        std::string key = VarKey(name);
        std::lock_guard lock(mutex_);
        for (auto& v : numbers_)
            if (v.name == key) {
                v.value = value;
                return false;
            }
        numbers_.push_back({std::move(key), value});
        return true;
    }
    std::optional<int32_t> num(std::string_view name) const {
        const std::string key = VarKey(name);
        std::lock_guard lock(mutex_);
        for (const auto& v : numbers_)
            if (v.name == key) return v.value;
        return std::nullopt;
    }

private:
    mutable std::mutex mutex_;
    std::vector<TNumVar> numbers_;
};

std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) names.push_back("Var" + std::to_string(i));
    return names;
}

template <class Store>
void CreateAndRead(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> names = Names(count);
    for (auto _ : state) {
        Store store;
        for (int i = 0; i < count; ++i) store.setNum(names[static_cast<size_t>(i)], i);
        int64_t sum = 0;
        for (const auto& name : names) sum += store.num(name).value_or(0);
        if (sum != int64_t{count} * (count - 1) / 2) state.SkipWithError("a variable read back wrong");
        benchmark::DoNotOptimize(sum);
    }
    state.counters["variables"] = count;
}

void BM_ManyVariables_indexed(benchmark::State& state) { CreateAndRead<VarStore>(state); }
void BM_ManyVariables_linear(benchmark::State& state) { CreateAndRead<LinearNumbers>(state); }
BENCHMARK(BM_ManyVariables_indexed)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
// One pass takes seconds: once is enough.
BENCHMARK(BM_ManyVariables_linear)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tamrel
