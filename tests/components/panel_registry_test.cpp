// The panel registry holds references, never ownership.
#include <gtest/gtest.h>

#include "components/panel_registry.h"
#include "surface/stage.h"

using vnl::PanelRegistry;

TEST(PanelRegistry, NeverHandsOutARemovedComponent) {
    surface::Stage stage;
    auto& registry = PanelRegistry::instance();
    auto* first = stage.root()->createChild("slot", 1);
    registry.set("syOut", first);
    EXPECT_EQ(registry.get("syOut"), first);
    // A new panel in the same slot replaces (and kills) the old one.
    auto* second = stage.root()->createChild("slot", 1);
    EXPECT_EQ(registry.get("syOut"), nullptr);
    registry.set("syOut", second);
    EXPECT_EQ(registry.get("syOut"), second);
    registry.remove("syOut", first);  // only the entry's own component removes it
    EXPECT_EQ(registry.get("syOut"), second);
    registry.remove("syOut");
    EXPECT_EQ(registry.get("syOut"), nullptr);
    EXPECT_EQ(registry.get("never"), nullptr);
}

// A panel that counts the calls it takes.
struct CountingPanel : surface::DisplayObject {
    int calls = 0;
};

TEST(PanelRegistry, CallsReachOnlyTheLivePanelOfTheRightKind) {
    surface::Stage stage;
    auto& registry = PanelRegistry::instance();
    CountingPanel* old = nullptr;
    int reached = 0;
    stage.run([&] {
        old = stage.root()->createChild<CountingPanel>("slot", 1);
        registry.set("tqOut", old);
        EXPECT_TRUE(registry.with<CountingPanel>("tqOut", [](CountingPanel& p) { ++p.calls; }));
        EXPECT_EQ(old->calls, 1);

        // Refilling the slot in the same handler: the old panel's memory lives on until
        // the handler returns, but the registry no longer reaches it.
        stage.root()->createChild("slot", 1);
        EXPECT_FALSE(registry.with<CountingPanel>("tqOut", [&](CountingPanel&) { ++reached; }));
        EXPECT_EQ(old->calls, 1);
    });
    EXPECT_EQ(reached, 0);

    auto* plain = stage.root()->createChild("other", 2);
    registry.set("tqOut", plain);
    EXPECT_FALSE(registry.with<CountingPanel>("tqOut", [&](CountingPanel&) { ++reached; }));
    EXPECT_EQ(reached, 0);
    registry.clear();
}
