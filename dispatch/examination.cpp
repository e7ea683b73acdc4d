#include "dispatch/examination.h"

#include <QString>
#include <array>
#include <utility>

#include "components/busy_indicator.h"
#include "components/calculator_events.h"
#include "components/detail_schedule.h"
#include "components/out_data.h"
#include "components/panel_registry.h"
#include "components/result_flags.h"
#include "components/stage_layers.h"
#include "dispatch/error_report.h"
#include "engine/counter.h"
#include "events/event_broadcaster.h"
#include "surface/stage.h"
#include "ui/shell_command.h"

namespace classes {

namespace {

// Where the slide takes the panels, and how.
constexpr double kPanelAOpenX = 120, kPanelBOpenX = 384;
constexpr double kSlideSeconds = 0.6, kPanelBDelaySeconds = 0.1;
constexpr char kSlideEasing[] = "easeOutCubic";

surface::DisplayObject* mainUI() { return vnl::PanelRegistry::instance().get("mainUI"); }

void tellTableHead(int id) { vnl::EventBroadcaster::getInstance().broadcastEvent(vnl::events::HandleTHead{id}); }

}  // namespace

void examination::showBusy() {
    surface::DisplayObject* ui = mainUI();
    surface::Stage* stage = ui ? ui->stage() : nullptr;
    if (!stage) return;
    if (vnl::BusyIndicator* loader = vnl::StageLayers::calLoader(*stage)) loader->play();
}

void examination::setTween(vnl::TweenCallback run) {
    // The result panel may not be built yet when the first request comes early.
    vnl::PanelRegistry::instance().completeLateBuilds();
    surface::DisplayObject* ui = vnl::f ? mainUI() : nullptr;
    surface::DisplayObject* panelA = ui ? ui->child("panelA") : nullptr;
    surface::DisplayObject* panelB = ui ? ui->child("panelB") : nullptr;
    if (!panelA || !panelB) return run();

    vnl::sendShellCommand(*ui, QStringLiteral("open"));
    vnl::tween(*panelA, "_x", kPanelAOpenX, kSlideSeconds, kSlideEasing);
    // Without a tween engine nothing would ever call back: calculate at once rather
    // than lose the request.
    if (!vnl::tween(*panelB, "_x", kPanelBOpenX, kSlideSeconds, kSlideEasing, kPanelBDelaySeconds, run)) run();
}

void examination::openEnd() {
    if (!vnl::f) return;
    if (surface::DisplayObject* ui = mainUI()) vnl::sendShellCommand(*ui, QStringLiteral("openEnd"));
    vnl::f = false;
}

void examination::calA(const LoanRequest& r) {
    std::array<Schedule, 2> results{Cal::debj(r.loan, r.rate / 100, r.months),
                                    Cal::debx(r.loan, r.rate / 100, r.months)};
    handOver("syOut", results);
    handOver("mxTable", vnl::DetailSchedules{std::move(results[0].rows), std::move(results[1].rows)});
    tellTableHead(0);
}

void examination::calB(const ComboRequest& r) {
    const LoanRequest &sy = r.commercial, &gjj = r.providentFund;
    auto mix = [&](int method) {
        return Counter::mixCount(sy.loan, sy.rate / 100, sy.months, gjj.loan, gjj.rate / 100, gjj.months, method);
    };
    std::array<Combination, 2> results{mix(0), mix(1)};
    handOver("zhOut", results);
    handOver("mxTable", vnl::DetailSchedules{std::move(results[0].months), std::move(results[1].months)});
    tellTableHead(1);
}

void examination::calC(const TaxRequest& r) { handOver("sfOut", Counter::sfCount(r.area, r.price)); }

void examination::calD(const PrepayRequest& r) {
    // The engine's own refusal (dates that do not fit, an amount that pays everything
    // off) is reported, and its nine empty texts still reach the panel.
    handOver("tqOut", reportRefusal(Counter::tqCount(r.loan, r.months, r.rate / 100, r.firstYear, r.firstMonth,
                                                     r.prepayYear, r.prepayMonth, r.kind, r.part, r.handling)));
}

}  // namespace classes
