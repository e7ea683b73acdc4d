// Where the panels find the stage's shared layers.
#include <gtest/gtest.h>

#include "components/busy_indicator.h"
#include "components/stage_layers.h"
#include "surface/stage.h"

using vnl::StageLayers;

TEST(StageLayers, AbsentUntilMadeThenFoundAtTheirDepths) {
    surface::Stage stage;
    EXPECT_EQ(StageLayers::win(stage), nullptr);
    EXPECT_EQ(StageLayers::calLoader(stage), nullptr);

    auto* win = stage.root()->createChild("win", StageLayers::kWinDepth);
    auto* calLoader = stage.root()->createChild<vnl::BusyIndicator>("calLoader", StageLayers::kCalLoaderDepth);
    EXPECT_EQ(StageLayers::win(stage), win);
    EXPECT_EQ(StageLayers::calLoader(stage), calLoader);
}

TEST(StageLayers, TheDropDownLayerIsMadeOnceAboveEverything) {
    surface::Stage stage;
    auto* layer = StageLayers::dropDownLayer(stage);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->depth(), 999999);
    EXPECT_EQ(StageLayers::dropDownLayer(stage), layer);
}
