// Where the panels find the stage's shared layers.
#include <gtest/gtest.h>

#include "components/busy_indicator.h"
#include "components/stage_layers.h"
#include "surface/stage.h"

using vnl::StageLayers;

TEST(StageLayers, AbsentUntilMadeThenFoundAtTheirDepths) {
    surface::Stage stage;
    // The lookups create nothing: both give nullptr until the test itself has put the children on
    // the root.
    EXPECT_EQ(StageLayers::win(stage), nullptr);
    EXPECT_EQ(StageLayers::calLoader(stage), nullptr);

    auto* win = stage.root()->createChild("win", StageLayers::kWinDepth);
    auto* calLoader = stage.root()->createChild<vnl::BusyIndicator>("calLoader", StageLayers::kCalLoaderDepth);
    EXPECT_EQ(StageLayers::win(stage), win);
    EXPECT_EQ(StageLayers::calLoader(stage), calLoader);
}

TEST(StageLayers, EachDropDownGetsAFreshLayerAboveEverything) {
    surface::Stage stage;
    auto* layer = StageLayers::openDropDownLayer(stage);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->depth(), 999999);
    EXPECT_EQ(layer->name(), "list");
    // The weak handle shows when the child is destroyed without keeping it alive or leaving a
    // dangling pointer to read.
    auto open = layer->createChild("list", 1)->weak();
    auto* again = StageLayers::openDropDownLayer(stage);
    EXPECT_TRUE(open.expired()) << "the drop-down open in the old layer goes with it";
    // The second layer takes the same depth as the first, so it replaces it and the two never
    // stack up.
    EXPECT_EQ(stage.root()->childAt(999999), again);
}
