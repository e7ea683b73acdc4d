#include "dispatch/examination.h"

#include <QString>
#include <algorithm>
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
#include "dispatch/request_checks.h"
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

template <class T>
void handOver(std::string_view panel, T value) {
    vnl::PanelRegistry::instance().with<vnl::OutData<T>>(panel,
                                                         [&](vnl::OutData<T>& p) { p.outData(std::move(value)); });
}

void showBusy() {
    surface::DisplayObject* ui = mainUI();
    surface::Stage* stage = ui ? ui->stage() : nullptr;
    if (!stage) return;
    if (vnl::BusyIndicator* loader = vnl::StageLayers::calLoader(*stage)) loader->play();
}

// Years, months and the two choices arrive as checked finite numbers; anything beyond
// what an int holds is clamped rather than converted with undefined results.
int whole(double v) { return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0)); }

void tellTableHead(int id) { vnl::EventBroadcaster::getInstance().broadcastEvent(vnl::events::HandleTHead{id}); }

}  // namespace

void examination::executeA(double zj, double lv, double qs) {
    if (!completeA(zj, lv, qs)) return reportError(kIncompleteMessage);
    setTween([=] { calA(zj, lv, qs); });
}

void examination::executeB(double zj1, double lv1, double qs1, double zj2, double lv2, double qs2) {
    if (!completeB(zj1, lv1, qs1, zj2, lv2, qs2)) return reportError(kIncompleteMessage);
    setTween([=] { calB(zj1, lv1, qs1, zj2, lv2, qs2); });
}

void examination::executeC(double mj, double dj) {
    if (!completeC(mj, dj)) return reportError(kIncompleteMessage);
    setTween([=] { calC(mj, dj); });
}

void examination::executeD(double a, double b, double c, double d, double e, double f, double g, double h, double i,
                           double j) {
    if (!completeD(a, b, c, d, e, f, g, h, i, j)) return reportError(kIncompleteMessage);
    setTween([=] { calD(a, b, c, d, e, f, g, h, i, j); });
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

void examination::calA(double zj, double lv, double qs) {
    openEnd();
    showBusy();
    std::array<Schedule, 2> results{Cal::debj(zj, lv / 100, qs), Cal::debx(zj, lv / 100, qs)};
    handOver("syOut", results);
    handOver("mxTable", vnl::DetailSchedules{std::move(results[0].rows), std::move(results[1].rows)});
    tellTableHead(0);
}

void examination::calB(double zj1, double lv1, double qs1, double zj2, double lv2, double qs2) {
    openEnd();
    showBusy();
    std::array<Combination, 2> results{Counter::mixCount(zj1, lv1 / 100, qs1, zj2, lv2 / 100, qs2, 0),
                                       Counter::mixCount(zj1, lv1 / 100, qs1, zj2, lv2 / 100, qs2, 1)};
    handOver("zhOut", results);
    handOver("mxTable", vnl::DetailSchedules{std::move(results[0].months), std::move(results[1].months)});
    tellTableHead(1);
}

void examination::calC(double mj, double dj) {
    openEnd();
    showBusy();
    handOver("sfOut", Counter::sfCount(mj, dj));
}

void examination::calD(double a, double b, double c, double d, double e, double f, double g, double h, double i,
                       double j) {
    openEnd();
    showBusy();
    // The engine's own refusal (dates that do not fit, an amount that pays everything
    // off) is reported, and its nine empty texts still reach the panel.
    handOver("tqOut", reportRefusal(Counter::tqCount(a, b, c / 100, whole(d), whole(e), whole(f), whole(g), whole(h), i,
                                                     whole(j))));
}

}  // namespace classes
