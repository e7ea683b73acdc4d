// From the calculate press to the result panels painted, on the calculator's own stage
// (the input panel, the result side and the tween facility as the program builds them),
// after the first calculation has slid the panels open. One iteration is the press and
// release on the calculate button and the repaint of what they changed, with the
// host's search for the see-through pixels of the repainted area. The peak memory
// after expanding every month of the 360-month combination table is printed at the end.
//
//   BM_Commercial360     a commercial loan of 500,000 over 360 months
//   BM_Combination360    a combination of 700,000 and 500,000, both over 360 months
//   BM_PrepaymentPlan10  the prepayment calculator: 1,000,000 over 360 months, the form's
//                        prepayment of 200,000 and nine further ones of the plan
//   BM_PlanTableArrives  after that calculation, the tab 每月本息 pressed: the plan's
//                        table built on the running loan's method and painted
//
// run: build/bench/calculate_bench
#include "bench/proc_status.h"
#include "components/calculator_state.h"
#include "components/combo_box.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "components/text_input.h"
#include "events/event_broadcaster.h"
#include "forms/area_price_form.h"
#include "forms/form_keys.h"
#include "forms/month_field.h"
#include "forms/tqhk.h"
#include "forms/zh.h"
#include "rates/rate_lists.h"
#include "stage/start_up.h"
#include "surface/accessible_tree.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "surface_view.h"

#include <benchmark/benchmark.h>

#include <QAccessibleInterface>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr std::int64_t kFrameMs = 1000 / surface::Stage::kFramesPerSecond;

struct Calculator {
    surface::Stage stage;
    surface::ManualClock clock;
    std::unique_ptr<vnl::CalculatorStartUp> calculator;
    QImage image;

    Calculator() {
        stage.setClock(clock.source());
        calculator = std::make_unique<vnl::CalculatorStartUp>(
            stage, [](const std::function<void(rates::RateData)>& settled) { settled(rates::fromBuiltin()); },
            QString());
        calculator->start();
        settle();
        // What the window does once it has shown the input panel.
        stage.runDeferred();
        paint();
    }

    // Frames until nothing moves (the slide, the busy indicator), then one repaint.
    void settle() {
        for (int i = 0; i < 300 && stage.needsTicks(); ++i) {
            clock.advance(kFrameMs);
            stage.tick();
        }
        paint();
    }

    QRegion paint() {
        const QRegion painted = stage.renderInto(image);
        QRegion opaque;
        for (const QRect& r : painted) opaque += host::opaquePixels(image, r);
        benchmark::DoNotOptimize(opaque);
        return painted;
    }

    void click(surface::DisplayObject& o) { clickAt(o.localToGlobal(o.bounds().center())); }

    void clickAt(QPointF at) {
        stage.pointerMove(at);
        stage.pointerPress(at);
        stage.pointerRelease(at);
    }

    void type(vnl::components::textInput& field, const QString& text) {
        click(*field.input());
        stage.keyPress(Qt::Key_A, Qt::ControlModifier);
        stage.keyPress(Qt::Key_Backspace);
        for (QChar c : text) stage.keyPress(0, 0, QString(c));
    }

    void choose(vnl::components::comboBox& box, const QString& label) {
        const auto& items = box.dataProvider();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[static_cast<std::size_t>(i)].label.startsWith(label)) stage.run([&] { box.selectedIdx(i); });
    }

    // The first object so named under `from`, depth first.
    static surface::DisplayObject* named(surface::DisplayObject* from, const std::string& name) {
        if (!from) return nullptr;
        for (surface::DisplayObject* c : from->children()) {
            if (c->name() == name) return c;
            if (surface::DisplayObject* found = named(c, name)) return found;
        }
        return nullptr;
    }

    void inputTab(int n) {
        // A tab takes clicks on its hit area, which the selected one has not.
        surface::DisplayObject* tab = named(stage.find("mainUI.panelA"), "tab" + std::to_string(n));
        if (surface::DisplayObject* hit = tab ? tab->child("jb") : nullptr) click(*hit);
        settle();
    }

    void calculate() { click(*stage.find("mainUI.panelA.sumbit")); }

    template <class T>
    T& form(vnl::PanelKey<T> key) {
        T* found = vnl::Session::of(stage).registry.get(key);
        if (!found) {
            std::fprintf(stderr, "the form %s is not there\n", std::string(key.name).c_str());
            std::exit(1);
        }
        return *found;
    }

    void fillCommercial() {
        auto& f = form(vnl::keys::sy1);
        type(f.t1(), QStringLiteral("100"));
        type(f.t2(), QStringLiteral("5000"));
        choose(f.cb2(), QStringLiteral("30年"));
    }

    // 1,000,000 over 30 years at 3.05 %, first repaid 2024-1; 200,000 prepaid in 2027-1,
    // the payment lowered; and nine prepayments of 20,000 more, every two years, where
    // the form reads the plan's further prepayments. Every month of the term stays.
    void fillPrepayment() {
        auto& f = form(vnl::keys::tqhk);
        type(*f.t2(), QStringLiteral("1000000"));
        choose(*f.cb1(), QStringLiteral("30年"));
        type(*f.t3(), QStringLiteral("3.05"));
        stage.run([&] {
            f.dateSel1()->setMonth(2024, 1);
            f.dateSel2()->setMonth(2027, 1);
            f.setSelect1(1);
            f.setSelect2(1);
        });
        type(*f.t1(), QStringLiteral("200000"));
        auto& further = vnl::Session::of(stage).state.furtherPrepayments;
        further.clear();
        for (int i = 1; i <= 9; ++i) further.push_back({2027 + 2 * i, 1 + i, std::string("20000"), 1});
    }

    void fillCombination() {
        auto& f = form(vnl::keys::zh);
        type(f.t1(), QStringLiteral("700000"));
        type(f.t3(), QStringLiteral("500000"));
        choose(f.cb1(), QStringLiteral("30年"));
        choose(f.cb2(), QStringLiteral("30年"));
    }
};

Calculator& calculator() {
    static std::unique_ptr<Calculator> c = [] {
        auto made = std::make_unique<Calculator>();
        // The first calculation slides the panels open; the figures are for the ones after.
        made->fillCommercial();
        made->calculate();
        made->settle();
        return made;
    }();
    return *c;
}

void fill(Calculator& c, int tab) {
    if (tab == 1)
        c.fillCommercial();
    else if (tab == 3)
        c.fillCombination();
    else
        c.fillPrepayment();
}

void measure(benchmark::State& state, int tab) {
    Calculator& c = calculator();
    c.inputTab(tab);
    fill(c, tab);
    c.settle();
    double paintedArea = 0;
    for (auto _ : state) {
        c.calculate();
        const QRegion painted = c.paint();
        state.PauseTiming();
        paintedArea = 0;
        for (const QRect& r : painted) paintedArea += static_cast<double>(r.width()) * r.height();
        c.settle();  // the busy indicator's frames are not part of the figure
        state.ResumeTiming();
    }
    state.counters["painted_px"] = paintedArea;
}

void BM_Commercial360(benchmark::State& state) { measure(state, 1); }
BENCHMARK(BM_Commercial360)->Unit(benchmark::kMillisecond);

void BM_Combination360(benchmark::State& state) { measure(state, 3); }
BENCHMARK(BM_Combination360)->Unit(benchmark::kMillisecond);

void BM_PrepaymentPlan10(benchmark::State& state) { measure(state, 5); }
BENCHMARK(BM_PrepaymentPlan10)->Unit(benchmark::kMillisecond);

// Where a person presses the result tabs "每月本息" and "提前还款", 89 apart.
constexpr QPointF kDetailTab{422, 37};
constexpr QPointF kPrepaymentTab{422 + 2 * 89, 37};

void BM_PlanTableArrives(benchmark::State& state) {
    Calculator& c = calculator();
    c.inputTab(5);
    fill(c, 5);
    c.calculate();
    c.settle();
    int months = 0, marked = 0;
    for (auto _ : state) {
        c.clickAt(kDetailTab);
        const QRegion painted = c.paint();
        state.PauseTiming();
        benchmark::DoNotOptimize(painted);
        const auto* table = vnl::Session::of(c.stage).registry.get(vnl::keys::mxTable);
        if (const auto* plan = std::get_if<classes::PlanSchedule>(&table->outData()[1])) {
            months = static_cast<int>(plan->months.size());
            marked = static_cast<int>(std::count_if(plan->months.begin(), plan->months.end(),
                                                    [](const classes::PlanMonth& m) { return m.prepayment; }));
        }
        // Back to the prepayment's own tab, so that the next press brings the table again.
        c.clickAt(kPrepaymentTab);
        c.settle();
        state.ResumeTiming();
    }
    state.counters["months"] = months;
    state.counters["prepayments"] = marked;
}
BENCHMARK(BM_PlanTableArrives)->Unit(benchmark::kMillisecond);

// What assistive technology adds while it listens: every entry point that changed the
// stage compares the tree with what it was last told (here after a calculation, each of
// two changes per iteration), and a screen reader's first look reads the whole tree, name,
// value and box of every object.
void BM_AccessibleFrame(benchmark::State& state) {
    Calculator& c = calculator();
    c.inputTab(1);
    c.fillCommercial();
    c.calculate();
    c.settle();
    int events = 0;
    c.stage.accessibility().setEventTap([&events](QAccessibleEvent&) { ++events; });
    c.stage.run([] {});
    surface::DisplayObject* button = c.stage.find("mainUI.panelA.sumbit");
    for (auto _ : state) {
        // A frame that changed something, as a scrolling notice or a tween does.
        c.clock.advance(kFrameMs);
        c.stage.run([button] { button->setX(button->x() + 1); });
        c.stage.run([button] { button->setX(button->x() - 1); });
    }
    c.stage.accessibility().setEventTap(nullptr);
    state.counters["events_per_change"] = static_cast<double>(events) / (2.0 * state.iterations());
}
BENCHMARK(BM_AccessibleFrame)->Unit(benchmark::kMicrosecond);

void BM_AccessibleWalk(benchmark::State& state) {
    Calculator& c = calculator();
    surface::AccessibleTree& tree = c.stage.accessibility();
    int objects = 0;
    surface::DisplayObject* button = c.stage.find("mainUI.panelA.sumbit");
    for (auto _ : state) {
        // A change of the stage: nothing found before may be taken as still true.
        button->setX(button->x() + 1);
        button->setX(button->x() - 1);
        objects = 0;
        std::function<void(const surface::DisplayObject*)> walk = [&](const surface::DisplayObject* parent) {
            for (surface::DisplayObject* o : tree.childrenOf(parent)) {
                QAccessibleInterface* i = tree.interfaceFor(o);
                benchmark::DoNotOptimize(i->text(QAccessible::Name));
                benchmark::DoNotOptimize(i->text(QAccessible::Value));
                benchmark::DoNotOptimize(i->rect());
                ++objects;
                walk(o);
            }
        };
        walk(nullptr);
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_AccessibleWalk)->Unit(benchmark::kMicrosecond);

int objectsUnder(const surface::DisplayObject* o) {
    int n = 1;
    for (const surface::DisplayObject* c : o->children()) n += objectsUnder(c);
    return n;
}

void printPeakAfterExpandAll() {
    Calculator& c = calculator();
    c.inputTab(3);
    c.fillCombination();
    c.calculate();
    c.settle();
    // The detail tab and the table's expand-all box, where a person clicks them.
    c.clickAt(QPointF(422, 37));
    c.settle();
    const int before = objectsUnder(c.stage.root());
    c.clickAt(QPointF(311, 74));
    const QRegion painted = c.paint();
    c.settle();
    std::printf(
        "expand-all of the 360-month combination table: %d display objects before, %d after, %d rects "
        "repainted\n",
        before, objectsUnder(c.stage.root()), static_cast<int>(painted.rectCount()));
    std::printf("peak memory after expanding the 360-month combination table: VmHWM %ld kB, VmRSS %ld kB\n",
                procStatusKb("self", "VmHWM:"), procStatusKb("self", "VmRSS:"));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printPeakAfterExpandAll();
    return 0;
}
