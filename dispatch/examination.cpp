#include "dispatch/examination.h"

#include <QString>

#include "components/busy_indicator.h"
#include "components/calculator_events.h"
#include "components/calculator_state.h"
#include "components/panel_keys.h"
#include "components/stage_layers.h"
#include "surface/stage.h"
#include "ui/shell_command.h"

namespace classes {

namespace {

// Where the slide takes the panels, and how.
constexpr double kPanelAOpenX = 120, kPanelBOpenX = 384;
constexpr double kSlideSeconds = 0.6, kPanelBDelaySeconds = 0.1;
constexpr char kSlideEasing[] = "easeOutCubic";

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

void examination::tellTableHead(vnl::Session& session, int layout) {
    session.events.broadcastEvent(vnl::events::HandleTHead{layout});
}

}  // namespace classes
