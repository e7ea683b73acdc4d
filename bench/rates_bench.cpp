// The start-up's cost of the shipped rate document: the file read, the document checked
// and parsed, the lists and default records settled.

#include <benchmark/benchmark.h>

#include "rates/lv_data.h"
#include "rates/rate_document.h"

namespace {

void BM_ReadAndSettleShippedDocument(benchmark::State& state) {
    const QString file = QStringLiteral(LOANCALC_SHIPPED_RATES);
    for (auto _ : state) {
        const auto bytes = rates::readDocumentFile(file);
        auto data = rates::settleDocument(*bytes);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadAndSettleShippedDocument)->Unit(benchmark::kMicrosecond);

// What the start-up writes after it: the cache of the two lists.
void BM_CacheTextOfShippedLists(benchmark::State& state) {
    const auto data = rates::settleDocument(*rates::readDocumentFile(QStringLiteral(LOANCALC_SHIPPED_RATES)));
    for (auto _ : state) benchmark::DoNotOptimize(rates::listsToJson(data->defaultSylvDate, data->defaultGjjlvDate));
}
BENCHMARK(BM_CacheTextOfShippedLists)->Unit(benchmark::kMicrosecond);

}  // namespace
