#include "stage/calculator_stage.h"

#include "components/busy_indicator.h"
#include "components/panel_registry.h"
#include "components/stage_layers.h"
#include "forms/calculator_state.h"
#include "stage/loading_box.h"
#include "stage/main_ui.h"
#include "surface/font_warm_up.h"
#include "surface/stage.h"
#include "surface/weak.h"
#include "ui/shell_command.h"
#include "ui/tween.h"

namespace vnl {

CalculatorStage::CalculatorStage(surface::Stage& stage, RatesRequest requestRates, QString homePage)
    : stage_(stage), requestRates_(std::move(requestRates)), homePage_(std::move(homePage)) {}

void CalculatorStage::start() {
    Tween::setup(stage_);
    stage_.root()->createChild<LoadingBox>("loader", kLoaderDepth);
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

void CalculatorStage::alignLoader() {
    if (auto* loader = stage_.root()->child("loader")) {
        loader->setPosition(surface::Stage::kSurfaceWidth / 2.0 - 90, surface::Stage::kSurfaceHeight / 2.0 - 15);
    }
}

void CalculatorStage::enterCalculatorStep(rates::RateData settled) {
    if (calculatorStep_) return;
    calculatorStep_ = true;

    // The input tab bar builds its first form from the state: settle it first.
    calculatorState().initialise(std::move(settled));
    // mainUI takes the loading box's depth, which removes the box.
    auto* root = stage_.root();
    auto* mainUI = root->createChild<MainUI>("mainUI", kMainUIDepth, homePage_);
    // The result panel waits until the input panel is on the screen, or until something
    // asks for a part of it sooner (a calculation, the input tabs). A live mainUI
    // means a live stage.
    PanelRegistry::instance().setLateBuilder([stage = &stage_, ui = surface::Weak<MainUI>(mainUI)] {
        if (MainUI* built = ui.get()) stage->run([built] { built->buildResultPanel(); });
    });
    stage_.deferPastFrame([] { PanelRegistry::instance().completeLateBuilds(); });
    root->createChild("win", StageLayers::kWinDepth);
    auto* calLoader = root->createChild<BusyIndicator>("calLoader", StageLayers::kCalLoaderDepth);
    calLoader->setPosition(kCalLoaderX, kCalLoaderY);

    sendShellCommand(*root, QStringLiteral("loadEnd"));
    calLoader->setVisible(false);
    mainUI->align(surface::Stage::kSurfaceWidth, surface::Stage::kSurfaceHeight);
}

}  // namespace vnl
