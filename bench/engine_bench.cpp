#include <benchmark/benchmark.h>

#include "engine/cal.h"
#include "engine/calculations.h"
#include "engine/counter.h"
#include "engine/number_format.h"
#include "engine/prepayment_figures.h"
#include "engine/simulator.h"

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
    const classes::NumberFormat format(classes::Locale("zh", "CN"));
    for (auto _ : state) {
        classes::Combination c = classes::Counter::mixCount(700000, 0.049, 360, 500000, 0.0325, 240, 1, format);
        benchmark::DoNotOptimize(c.months.data());
    }
}
BENCHMARK(BM_MixCount);

// The same loan without events, run month by month: against BM_Schedules, what the
// simulator costs where the closed formulas serve.
void BM_SimulatedSchedules(benchmark::State& state) {
    const int months = static_cast<int>(state.range(0));
    classes::Loan loan{1000000, 0.049, months, classes::Method::EqualInstallment, {2027, 1}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(loan.principal);
        for (classes::Method method : {classes::Method::EqualPrincipal, classes::Method::EqualInstallment}) {
            loan.method = method;
            auto sim = classes::simulate(classes::Plan{loan, {}});
            benchmark::DoNotOptimize(sim.result().rows.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_SimulatedSchedules)->Arg(360);

// A 360-month plan with ten events: prepayments of both handlings, a payoff-free year of
// rate changes, as a planner of several prepayments asks for.
void BM_PlanWithTenEvents(benchmark::State& state) {
    using classes::Handling;
    const classes::Plan plan{
        {1000000, 0.0305, 360, classes::Method::EqualInstallment, {2027, 1}},
        {classes::PrepaymentEvent{12, 50000, Handling::ReducePayment}, classes::RateChange{24, 0.029},
         classes::PrepaymentEvent{36, 50000, Handling::ShortenTerm}, classes::RateChange{48, 0.0285},
         classes::PrepaymentEvent{60, 80000, Handling::ReducePayment}, classes::RateChange{72, 0.028},
         classes::PrepaymentEvent{84, 30000, Handling::ShortenTerm}, classes::RateChange{96, 0.0275},
         classes::PrepaymentEvent{108, 100000, Handling::ReducePayment},
         classes::PrepaymentEvent{120, 20000, Handling::ShortenTerm}}};
    for (auto _ : state) {
        auto sim = classes::simulate(plan);
        benchmark::DoNotOptimize(sim.result().rows.data());
    }
}
BENCHMARK(BM_PlanWithTenEvents);

// The prepayment calculator's figures: the plan without and with its one prepayment.
void BM_PrepaymentFigures(benchmark::State& state) {
    const classes::Loan loan{1000000, 0.0305, 360, classes::Method::EqualInstallment, {2024, 1}};
    for (auto _ : state) {
        auto f = classes::prepaymentFigures(loan, {2027, 2}, 200000, classes::Handling::ShortenTerm);
        benchmark::DoNotOptimize(f.result().interestSaved);
    }
}
BENCHMARK(BM_PrepaymentFigures);

// What the detail table takes of a prepayment plan of ten over 360 months: the new plan
// on either method.
void BM_PrepaymentSchedules(benchmark::State& state) {
    classes::PrepayRequest r{.loan = 100,
                             .months = 360,
                             .rate = 3.05,
                             .firstYear = 2024,
                             .firstMonth = 1,
                             .prepayYear = 2027,
                             .prepayMonth = 1,
                             .kind = 1,
                             .part = 20,
                             .handling = 1};
    for (int i = 1; i <= 9; ++i) r.further.push_back({{2027 + 2 * i, 1 + i}, 20000, classes::Handling::ReducePayment});
    for (auto _ : state) {
        auto plans = classes::calculatePrepaymentSchedules(r);
        benchmark::DoNotOptimize(plans[1]->months.data());
    }
}
BENCHMARK(BM_PrepaymentSchedules);

}  // namespace
