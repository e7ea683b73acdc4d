// The detail table with a 360-month combination schedule (1,080 rows once opened), on a
// stage like the calculator's opened window. Each step is followed by one repaint; the
// counter idle_painted is what the next, idle frame painted (0 when nothing is left).
//
//   BM_Rebuild     tearing the table down and building it again (a method switch)
//   BM_ExpandAll   the header box opening every month
//   BM_WheelStep   one wheel notch
//   BM_Toggle      the period/month toggle
//   BM_Listeners   registering and removing n listeners of one event
#include "components/calculator_events.h"
#include "components/detail_schedule.h"
#include "components/session.h"
#include "engine/counter.h"
#include "engine/number_format.h"
#include "events/event_broadcaster.h"
#include "results/month_table.h"
#include "results/mx_table.h"
#include "surface/stage.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <vector>

namespace {

struct Scene {
    surface::Stage stage;
    vnl::mxTable* panel = nullptr;
    QImage image;

    Scene() {
        stage.run([this] {
            auto* slot = stage.root()->createChild("Out2", 10);
            slot->setPosition(250.5, 56.15);
            panel = slot->createChild<vnl::mxTable>("mxTable", 1);
            stage.root()->createChild("win", 29);
        });
        stage.run([this] {
            vnl::Session::of(stage).ff = 0;
            const classes::NumberFormat format = vnl::Session::of(stage).numberFormat();
            panel->outData({classes::Counter::mixCount(700000, 0.049, 360, 500000, 0.0325, 360, 0, format).months,
                            classes::Counter::mixCount(700000, 0.049, 360, 500000, 0.0325, 360, 1, format).months});
            vnl::Session::of(stage).events.broadcastEvent(vnl::events::HandleTHead{1});
        });
        stage.renderInto(image);
    }

    void frame() { benchmark::DoNotOptimize(stage.renderInto(image)); }
    int idlePainted() {
        stage.renderInto(image);
        return stage.lastPaintedCount();
    }
    QPointF overTable() const { return panel->list()->localToGlobal(QPointF(100, 100)); }
};

Scene& scene() {
    static std::unique_ptr<Scene> s = std::make_unique<Scene>();
    return *s;
}

void BM_Rebuild(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.stage.run([&] { s.panel->setSelect(s.panel->id()); });
        s.frame();
    }
    state.counters["painted"] = s.stage.lastPaintedCount();
    state.counters["idle_painted"] = s.idlePainted();
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);

void BM_ExpandAll(benchmark::State& state) {
    Scene& s = scene();
    auto collapse = [&] {
        s.stage.run([&s] { vnl::Session::of(s.stage).events.broadcastEvent(vnl::events::Collapse{}); });
    };
    for (auto _ : state) {
        collapse();
        s.frame();
        state.PauseTiming();
        collapse();  // closed again for the next round
        s.frame();
        state.ResumeTiming();
    }
    state.counters["idle_painted"] = s.idlePainted();
}
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMillisecond);

void BM_WheelStep(benchmark::State& state) {
    Scene& s = scene();
    int delta = -3;
    int steps = 0;
    for (auto _ : state) {
        s.stage.wheel(s.overTable(), delta);
        s.frame();
        // Down the list and back, so that every step moves it.
        if (++steps % 50 == 0) delta = -delta;
    }
    state.counters["painted"] = s.stage.lastPaintedCount();
    state.counters["idle_painted"] = s.idlePainted();
}
BENCHMARK(BM_WheelStep)->Unit(benchmark::kMillisecond);

void BM_Toggle(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.stage.run([&s] { vnl::Session::of(s.stage).events.broadcastEvent(vnl::events::UpdateDate{}); });
        s.frame();
    }
    state.counters["painted"] = s.stage.lastPaintedCount();
    state.counters["idle_painted"] = s.idlePainted();
}
BENCHMARK(BM_Toggle)->Unit(benchmark::kMillisecond);

void BM_Listeners(benchmark::State& state) {
    vnl::EventDispatcher d;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<vnl::FunctionListener>> rows;
        rows.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            rows.push_back(std::make_unique<vnl::FunctionListener>([](const vnl::Event&) {}));
            d.addEventListener<vnl::events::UpdateDate>(*rows.back());
        }
        rows.clear();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Listeners)->Arg(108)->Arg(1080)->Arg(10800)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
