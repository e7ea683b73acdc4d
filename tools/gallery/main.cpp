// surface-gallery DIR [RATIO]: draws the panel backgrounds, button and tab faces, the expand
// box, Chinese text, a combo box closed and open and the two rate table views with the
// built-in rates, each alone near the stage origin, the result panel with its tab bar and
// a loan and a combination summary and the detail table, and the message window on a whole stage, and writes
// them as PNG files at 1:1 (or RATIO device pixels a stage pixel, as on a screen of
// 200 % for 2) on the surface's background colour, for looking at and for pixel checks.
//
// Needs no display: without QT_QPA_PLATFORM it draws on the offscreen platform.
#include "components/button_face.h"
#include "components/calculator_events.h"
#include "components/combo_box.h"
#include "components/detail_schedule.h"
#include "components/lv_table.h"
#include "components/lv_table3.h"
#include "components/message_window.h"
#include "components/method_choice.h"
#include "components/out_data.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/result_tabs.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "engine/cal.h"
#include "engine/counter.h"
#include "engine/number_format.h"
#include "events/event_broadcaster.h"
#include "forms/combo_items.h"
#include "rates/lv.h"
#include "rates/rate_lists.h"
#include "results/month_table.h"
#include "results/mx_table.h"
#include "results/tab_b.h"
#include "results/table_item.h"
#include "stage/calculators.h"
#include "stage/main_ui.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/expand_box.h"
#include "ui/panel_a.h"
#include "ui/panel_b.h"
#include "ui/tab_face.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// Device pixels a stage pixel: the gallery draws at 1:1 unless told another ratio.
qreal gRatio = 1.0;

// Builds one picture on a fresh stage and writes its top-left width x height pixels.
// `use`, when given, then works the picture with the pointer as a person would.
bool shoot(const QDir& dir, const char* file, int width, int height,
           const std::function<void(surface::DisplayObject& root)>& build,
           const std::function<void(surface::Stage& stage)>& use = {}) {
    surface::Stage stage;
    stage.run([&] { build(*stage.root()); });
    if (use) use(stage);
    const QImage full = stage.renderFull(gRatio);
    const QString path = dir.filePath(QString::fromLatin1(file));
    QImage picture = full.copy(0, 0, qCeil(width * gRatio), qCeil(height * gRatio));
    picture.setDevicePixelRatio(1.0);
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "surface-gallery: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The result panel as the stage lays it out, with the tab bar on 本息总计 showing the
// summary of calculator `kind` (1 commercial loan, 3 combination) that `fill` gives its result.
void resultPanel(surface::DisplayObject& r, int kind, const std::function<void(vnl::Session&)>& fill) {
    using namespace vnl::layout;
    auto* panel = r.createChild<vnl::panelB>("panelB", 1);
    auto* results = panel->createChild("container_mc", kResultLayerDepth);
    auto* tabs = panel->createChild<vnl::components::tabB>("tabB", kResultTabsDepth, *results, vnl::calculators());
    tabs->setPosition(kResultTabsX, kResultTabsY);
    tabs->prepareFor(kind);
    fill(vnl::Session::of(r));
}

template <class T>
void assign(vnl::Session& session, vnl::PanelKey<vnl::OutData<T>> key, T value) {
    session.registry.with(key, [&](vnl::OutData<T>& p) { p.outData(std::move(value)); });
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: surface-gallery DIR [RATIO]\n");
        return 2;
    }
    if (argc == 3) {
        bool number = false;
        gRatio = QString::fromLocal8Bit(argv[2]).toDouble(&number);
        if (!number || gRatio < 0.5 || gRatio > 4) {
            std::fprintf(stderr, "surface-gallery: RATIO is a number from 0.5 to 4 (device pixels a stage pixel)\n");
            return 2;
        }
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "surface-gallery: cannot create %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    ok &=
        shoot(dir, "panelA.png", 286, 446, [](surface::DisplayObject& r) { r.createChild<vnl::panelA>("panelA", 1); });
    ok &=
        shoot(dir, "panelB.png", 440, 412, [](surface::DisplayObject& r) { r.createChild<vnl::panelB>("panelB", 1); });
    ok &= shoot(dir, "button-normal.png", 79, 23,
                [](surface::DisplayObject& r) { r.createChild<vnl::ButtonFace>("face", 1, false); });
    ok &= shoot(dir, "button-over.png", 79, 23,
                [](surface::DisplayObject& r) { r.createChild<vnl::ButtonFace>("face", 1, true); });
    ok &= shoot(dir, "tab-selected.png", 86, 100, [](surface::DisplayObject& r) {
        vnl::drawTabFace(*r.createChild("container", 1), vnl::kTabWidth, true);
    });
    ok &= shoot(dir, "tab-normal.png", 86, 100, [](surface::DisplayObject& r) {
        vnl::drawTabFace(*r.createChild("container", 1), vnl::kTabWidth, false);
    });
    ok &= shoot(dir, "expand-plus.png", 9, 9, [](surface::DisplayObject& r) {
        r.createChild<vnl::ExpandBox>("add_mc", 1, vnl::ExpandBox::Look::Plus);
    });
    ok &= shoot(dir, "expand-minus.png", 9, 9, [](surface::DisplayObject& r) {
        r.createChild<vnl::ExpandBox>("add_mc", 1, vnl::ExpandBox::Look::Minus);
    });
    ok &= shoot(dir, "text.png", 240, 66, [](surface::DisplayObject& r) {
        using Align = surface::TextField::Align;
        const std::pair<const char*, Align> lines[] = {
            {"左对齐：商业贷款 等额本息", Align::Left},
            {"居中：公积金贷款 开始计算", Align::Center},
            {"右对齐：每月本息 1,234.56元", Align::Right},
        };
        int depth = 1;
        double y = 2;
        for (const auto& [text, align] : lines) {
            surface::TextField* t = r.createTextField("t" + std::to_string(depth), depth, 2, y, 236, 20);
            t->setFont(QStringLiteral("SimSun"), 12);
            t->setColor(0x000000);
            t->setAlign(align);
            t->setText(QString::fromUtf8(text));
            ++depth;
            y += 21;
        }
    });
    ok &= shoot(dir, "message.png", surface::Stage::kSurfaceWidth, surface::Stage::kSurfaceHeight,
                [](surface::DisplayObject& r) {
                    r.createChild("win", vnl::StageLayers::kWinDepth);
                    vnl::components::window::show(*r.stage(), QStringLiteral("请填写完整信息!"));
                });
    // A term combo box as the forms make it, closed and with its list open.
    auto termBox = [](surface::DisplayObject& r) {
        auto* box = r.createChild<vnl::components::comboBox>("cb2", 1);
        box->setPosition(10, 10);
        box->dataProvider(vnl::forms::comboItems(vnl::forms::_qs));
        box->wid(119);
        box->_rowNum = 8;
        box->selectedIdx(15);
        return box;
    };
    ok &= shoot(dir, "combo-closed.png", 140, 40, termBox);
    ok &= shoot(dir, "combo-open.png", 240, 200, [&](surface::DisplayObject& r) { termBox(r)->openList(); });
    // The rate table views as the rate buttons open them, with the built-in rate lists.
    const auto tables = classes::Lv::getLv2();
    ok &= shoot(dir, "lvtable.png", 271, 223, [&](surface::DisplayObject& r) {
        r.createChild("win", vnl::StageLayers::kWinDepth);
        vnl::LvTable::open(*r.stage(), {10, 10}, rates::reArrayLv(tables[0]), nullptr);
    });
    ok &= shoot(dir, "lvtable3.png", 230, 223, [&](surface::DisplayObject& r) {
        r.createChild("win", vnl::StageLayers::kWinDepth);
        vnl::LvTable3::open(*r.stage(), {10, 10}, rates::reArrayLv(tables[1]), nullptr);
    });
    // 1,000,000 yuan at 4.9 % over 240 months, shown by equal installment.
    ok &= shoot(dir, "result-sy.png", 440, 412, [](surface::DisplayObject& r) {
        resultPanel(r, 1, [](vnl::Session& session) {
            assign<std::array<classes::Schedule, 2>>(
                session, vnl::keys::syOut,
                {classes::Cal::debj(1000000, 0.049, 240), classes::Cal::debx(1000000, 0.049, 240)});
            session.registry.withAs<vnl::MethodChoice>(vnl::keys::syOut, [](vnl::MethodChoice& p) { p.setSelect(1); });
        });
    });
    // 700,000 yuan at 4.9 % and 500,000 yuan at 3.25 %, both over 240 months.
    ok &= shoot(dir, "result-zh.png", 440, 412, [](surface::DisplayObject& r) {
        resultPanel(r, 3, [](vnl::Session& session) {
            auto mix = [&session](int style) {
                return classes::Counter::mixCount(700000, 0.049, 240, 500000, 0.0325, 240, style,
                                                  session.numberFormat());
            };
            assign<std::array<classes::Combination, 2>>(session, vnl::keys::zhOut, {mix(0), mix(1)});
        });
    });
    // The detail table of that combination by equal principal, its first month opened.
    ok &= shoot(
        dir, "result-mx.png", 440, 412,
        [](surface::DisplayObject& r) {
            resultPanel(r, 3, [](vnl::Session& session) {
                auto mix = [&session](int style) {
                    return classes::Counter::mixCount(700000, 0.049, 240, 500000, 0.0325, 240, style,
                                                      session.numberFormat());
                };
                session.ff = 0;
                assign<vnl::DetailSchedules>(session, vnl::keys::mxTable, {mix(0).months, mix(1).months});
                session.events.broadcastEvent(vnl::events::HandleTHead{1});
                session.registry.with(vnl::keys::tabB,
                                      [](vnl::ResultTabs& t) { t.setSelect(vnl::ResultTabs::kDetailTab); });
            });
        },
        [](surface::Stage& stage) {
            auto* table = vnl::Session::of(stage).registry.getAs<vnl::mxTable>(vnl::keys::mxTable);
            if (!table || !table->list() || !table->list()->item(0)) return;
            const QPointF month = table->list()->item(0)->localToGlobal({120, 12});
            stage.pointerMove(month);
            stage.tick();
            stage.pointerPress(month);
            stage.pointerRelease(month);
            stage.pointerLeave();
            stage.tick();
        });
    return ok ? 0 : 1;
}
