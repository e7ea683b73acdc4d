// Frame cost of the display surface: a 706 x 448 stage with both panel backgrounds,
// 40 text fields and a 400-row list of which 12 rows show through a mask window.
//
//   BM_FrameFull    everything repainted
//   BM_FrameIdle    nothing changed since the last frame
//   BM_FrameScroll  the list moved by one row, then the frame
#include "surface/display_object.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"
#include "ui/panel_a.h"
#include "ui/panel_b.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>

#include <memory>

namespace {

constexpr double kRowHeight = 20;
constexpr int kRows = 400;
constexpr int kVisibleRows = 12;

struct Scene {
    surface::Stage stage;
    surface::DisplayObject* list = nullptr;
    QImage image;
    double listTop = 0;

    Scene() {
        stage.run([this] { build(); });
        stage.renderInto(image);  // first frame paints everything
    }

    void build() {
        auto* mainUI = stage.root()->createChild("mainUI", 1);
        mainUI->setPosition(-118.5, 0);

        auto* panelB = mainUI->createChild<vnl::panelB>("panelB", 1);
        panelB->setPosition(384, 18.15);
        auto* panelA = mainUI->createChild<vnl::panelA>("panelA", 27);
        panelA->setPosition(120, 0);

        // 40 labels and figures over the input panel, as a form shows them.
        for (int i = 0; i < 40; ++i) {
            auto* t = panelA->createTextField("t" + std::to_string(i), 100 + i, 14 + (i % 2) * 130, 60 + (i / 2) * 18,
                                              120, 18);
            t->setFont(QStringLiteral("SimSun"), 12);
            t->setText(i % 2 ? QStringLiteral("1,234,567.89元") : QStringLiteral("贷款总额："));
        }

        // The list and its mask window inside the result panel.
        const double left = 30, top = 80;
        auto* window = panelB->createChild("window", 50);
        window->setPosition(left, top);
        vnl::Dessin::arrondisPlace(*window, 0, 0, 380, kVisibleRows * kRowHeight, 0, 0x000000, 100);
        list = panelB->createChild("list", 40);
        list->setPosition(left, top);
        list->setMask(window);
        listTop = top;
        for (int r = 0; r < kRows; ++r) {
            auto* row = list->createChild("row" + std::to_string(r), r + 1);
            row->setPosition(0, r * kRowHeight);
            vnl::Dessin::arrondisPlace(*row, 0, 0, 380, kRowHeight - 1, 0, r % 2 ? 0xF3F8E6 : vnl::palette::kWhite,
                                       100);
            const QString cells[] = {QStringLiteral("第%1期").arg(r + 1), QStringLiteral("3,271.55"),
                                     QStringLiteral("1,893.06"), QStringLiteral("428,611.20")};
            for (int c = 0; c < 4; ++c) {
                auto* t = row->createTextField("c" + std::to_string(c), c + 1, 4 + c * 94, 2, 90, 16);
                t->setFont(QStringLiteral("SimSun"), 12);
                t->setAlign(surface::TextField::Align::Right);
                t->setText(cells[c]);
            }
        }
    }
};

Scene& scene() {
    static std::unique_ptr<Scene> s = std::make_unique<Scene>();
    return *s;
}

void BM_FrameFull(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.stage.invalidateAll();
        benchmark::DoNotOptimize(s.stage.renderInto(s.image));
    }
    state.counters["painted"] = s.stage.lastPaintedCount();
}
BENCHMARK(BM_FrameFull)->Unit(benchmark::kMillisecond);

// The same frame on a screen of 200 %: four device pixels a stage pixel.
void BM_FrameFullRatio2(benchmark::State& state) {
    Scene& s = scene();
    QImage image;
    s.stage.invalidateAll();
    s.stage.renderInto(image, 2.0);
    for (auto _ : state) {
        s.stage.invalidateAll();
        benchmark::DoNotOptimize(s.stage.renderInto(image, 2.0));
    }
    state.counters["painted"] = s.stage.lastPaintedCount();
    s.stage.invalidateAll();
}
BENCHMARK(BM_FrameFullRatio2)->Unit(benchmark::kMillisecond);

void BM_FrameIdle(benchmark::State& state) {
    Scene& s = scene();
    s.stage.renderInto(s.image);
    for (auto _ : state) benchmark::DoNotOptimize(s.stage.renderInto(s.image));
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

void BM_FrameScroll(benchmark::State& state) {
    Scene& s = scene();
    s.stage.renderInto(s.image);
    bool up = true;
    for (auto _ : state) {
        // One row up, then back down: always a one-row move inside the list.
        s.list->setY(s.listTop - (up ? kRowHeight : 0));
        up = !up;
        benchmark::DoNotOptimize(s.stage.renderInto(s.image));
    }
    state.counters["painted"] = s.stage.lastPaintedCount();
}
BENCHMARK(BM_FrameScroll)->Unit(benchmark::kMillisecond);

}  // namespace
