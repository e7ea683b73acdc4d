#include <benchmark/benchmark.h>

#include "engine/cal.h"
#include "engine/counter.h"

namespace {

// One request of the loan calculator: both schedules of the same loan.
void BM_Schedules(benchmark::State& state) {
    const double months = static_cast<double>(state.range(0));
    double principal = 1000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(principal);
        classes::Schedule debj = classes::Cal::debj(principal, 0.049, months);
        classes::Schedule debx = classes::Cal::debx(principal, 0.049, months);
        benchmark::DoNotOptimize(debj.rows.data());
        benchmark::DoNotOptimize(debx.rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_Schedules)->Arg(360);

void BM_MixCount(benchmark::State& state) {
    for (auto _ : state) {
        classes::Combination c = classes::Counter::mixCount(700000, 0.049, 360, 500000, 0.0325, 240, 1);
        benchmark::DoNotOptimize(c.months.data());
    }
}
BENCHMARK(BM_MixCount);

}  // namespace
