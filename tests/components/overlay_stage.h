// A stage laid out as the calculator's: an input panel standing in the middle, the
// overlay layer `win` and the busy indicator, with a person's pointer to drive it.
#pragma once

#include "components/busy_indicator.h"
#include "components/stage_layers.h"
#include "support/person_at_stage.h"
#include "surface/stage.h"
#include "ui/dessin.h"

#include <gtest/gtest.h>

namespace uitest {

struct OverlayStage : PersonAtStage {
    // The input panel before the first calculation, in stage coordinates.
    static constexpr double kPanelX = 210.5, kPanelWidth = 286, kPanelHeight = 446;

    surface::DisplayObject* panel = nullptr;
    surface::DisplayObject* win = nullptr;
    vnl::BusyIndicator* calLoader = nullptr;

    void SetUp() override {
        stage.run([&] {
            auto* root = stage.root();
            panel = root->createChild("panel", 1);
            panel->setPosition(kPanelX, 0);
            vnl::Dessin::arrondisPlace(*panel, 0, 0, kPanelWidth, kPanelHeight, 3, 0xCACACA, 100);
            win = root->createChild("win", vnl::StageLayers::kWinDepth);
            calLoader = root->createChild<vnl::BusyIndicator>("calLoader", vnl::StageLayers::kCalLoaderDepth);
            calLoader->setVisible(false);
        });
    }

    // Presses at `from`, moves to `to` in a few steps and lets go there.
    void drag(QPointF from, QPointF to) {
        stage.pointerMove(from);
        stage.tick();
        stage.pointerPress(from);
        for (int i = 1; i <= 4; ++i) stage.pointerMove(from + (to - from) * i / 4.0);
        stage.pointerRelease(to);
    }
};

}  // namespace uitest
