#include "stage/start_up.h"

#include "components/busy_indicator.h"
#include "components/calculator_state.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "stage/loading_box.h"
#include "stage/main_ui.h"
#include "surface/font_warm_up.h"
#include "surface/stage.h"
#include "surface/weak.h"
#include "ui/shell_command.h"
#include "ui/tween.h"

namespace vnl {

CalculatorStartUp::CalculatorStartUp(surface::Stage& stage, RatesRequest requestRates, QString homePage)
    : stage_(stage), requestRates_(std::move(requestRates)), homePage_(std::move(homePage)) {}

void CalculatorStartUp::start() {
    Tween::setup(stage_);
    stage_.root()->createChild<LoadingBox>(kLoaderName, kLoaderDepth);
    alignLoader();
    sendShellCommand(*stage_.root(), QStringLiteral("load"));
    requestRates_([this](rates::RateData settled) {
        stage_.run([this, settled = std::move(settled)]() mutable { enterCalculatorStep(std::move(settled)); });
    });
    // While the rates are on their way, open the faces the calculator's screens set
    // their texts in; the input panel would otherwise wait for them once they are here.
    surface::preloadFaces({{QStringLiteral("SimSun"), 12},
                           {QStringLiteral("Microsoft YaHei"), 12},
                           {QStringLiteral("Microsoft YaHei"), 16, true},
                           {QStringLiteral("Arial"), 12}});
}

void CalculatorStartUp::alignLoader() {
    if (auto* loader = stage_.root()->child(kLoaderName)) {
        loader->setPosition(surface::Stage::kSurfaceWidth / 2.0 - 90, surface::Stage::kSurfaceHeight / 2.0 - 15);
    }
}

void CalculatorStartUp::enterCalculatorStep(rates::RateData settled) {
    if (calculatorStep_) return;
    calculatorStep_ = true;

    // The input tab bar builds its first form from the state: settle it first.
    Session& session = Session::of(stage_);
    session.state.initialise(std::move(settled));
    // mainUI takes the loading box's depth, which removes the box.
    auto* root = stage_.root();
    auto* mainUI = root->createChild<MainUI>("mainUI", kMainUIDepth, homePage_);
    // The result panel waits until the input panel is on the screen, or until something
    // asks for a part of it sooner (a calculation, the input tabs). A live mainUI
    // means a live stage.
    session.registry.setLateBuilder([stage = &stage_, ui = surface::Weak<MainUI>(mainUI)] {
        if (MainUI* built = ui.get()) stage->run([built] { built->buildResultPanel(); });
    });
    stage_.deferPastFrame([&session] { session.registry.completeLateBuilds(); });
    root->createChild("win", StageLayers::kWinDepth);
    auto* calLoader = root->createChild<BusyIndicator>("calLoader", StageLayers::kCalLoaderDepth);
    calLoader->setPosition(kCalLoaderX, kCalLoaderY);

    sendShellCommand(*root, QStringLiteral("loadEnd"));
    calLoader->setVisible(false);
    mainUI->align(surface::Stage::kSurfaceWidth, surface::Stage::kSurfaceHeight);
}

}  // namespace vnl
