#include "dispatch/examination.h"

#include <QString>
#include <array>
#include <utility>

#include "components/busy_indicator.h"
#include "components/calculator_events.h"
#include "components/detail_schedule.h"
#include "components/panel_keys.h"
#include "components/stage_layers.h"
#include "engine/counter.h"
#include "surface/stage.h"
#include "ui/shell_command.h"

namespace classes {

namespace {

// Where the slide takes the panels, and how.
constexpr double kPanelAOpenX = 120, kPanelBOpenX = 384;
constexpr double kSlideSeconds = 0.6, kPanelBDelaySeconds = 0.1;
constexpr char kSlideEasing[] = "easeOutCubic";

void tellTableHead(vnl::Session& session, int id) { session.events.broadcastEvent(vnl::events::HandleTHead{id}); }

}  // namespace

void examination::showBusy(vnl::Session& session) {
    if (vnl::BusyIndicator* loader = vnl::StageLayers::calLoader(session.stage())) loader->play();
}

void examination::setTween(vnl::Session& session, vnl::TweenCallback run) {
    // The result panel may not be built yet when the first request comes early.
    session.registry.completeLateBuilds();
    vnl::SlidingPanels* ui = session.state.f ? session.registry.get(vnl::keys::mainUI) : nullptr;
    surface::DisplayObject* panelA = ui ? ui->panelA() : nullptr;
    surface::DisplayObject* panelB = ui ? ui->panelB() : nullptr;
    if (!panelA || !panelB) return run();

    vnl::sendShellCommand(*panelA, QStringLiteral("open"));
    vnl::tween(*panelA, "_x", kPanelAOpenX, kSlideSeconds, kSlideEasing);
    // Without a tween engine nothing would ever call back: calculate at once rather
    // than lose the request.
    if (!vnl::tween(*panelB, "_x", kPanelBOpenX, kSlideSeconds, kSlideEasing, kPanelBDelaySeconds, run)) run();
}

void examination::openEnd(vnl::Session& session) {
    if (!session.state.f) return;
    vnl::sendShellCommand(*session.stage().root(), QStringLiteral("openEnd"));
    session.state.f = false;
}

void examination::calA(vnl::Session& session, const LoanRequest& r) {
    std::array<Schedule, 2> results{Cal::debj(r.loan, r.rate / 100, r.months),
                                    Cal::debx(r.loan, r.rate / 100, r.months)};
    handOver(session, vnl::keys::syOut, results);
    handOver(session, vnl::keys::mxTable, vnl::DetailSchedules{std::move(results[0].rows), std::move(results[1].rows)});
    tellTableHead(session, 0);
}

void examination::calB(vnl::Session& session, const ComboRequest& r) {
    const LoanRequest &sy = r.commercial, &gjj = r.providentFund;
    auto mix = [&](int method) {
        return Counter::mixCount(sy.loan, sy.rate / 100, sy.months, gjj.loan, gjj.rate / 100, gjj.months, method);
    };
    std::array<Combination, 2> results{mix(0), mix(1)};
    handOver(session, vnl::keys::zhOut, results);
    handOver(session, vnl::keys::mxTable,
             vnl::DetailSchedules{std::move(results[0].months), std::move(results[1].months)});
    tellTableHead(session, 1);
}

void examination::calC(vnl::Session& session, const TaxRequest& r) {
    handOver(session, vnl::keys::sfOut, Counter::sfCount(r.area, r.price));
}

void examination::calD(vnl::Session& session, const PrepayRequest& r) {
    // The engine's own refusal (dates that do not fit, an amount that pays everything
    // off) is reported, and its nine empty texts still reach the panel.
    handOver(session, vnl::keys::tqOut,
             reportRefusal(session.events, Counter::tqCount(r.loan, r.months, r.rate / 100, r.firstYear, r.firstMonth,
                                                            r.prepayYear, r.prepayMonth, r.kind, r.part, r.handling)));
}

}  // namespace classes
