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

TEST(PanelRegistry, ALateBuilderRunsOnceAtTheFirstMissOrWhenCompleted) {
    surface::Stage stage;
    auto& registry = PanelRegistry::instance();
    registry.clear();
    auto* present = stage.root()->createChild("present", 1);
    registry.set("present", present);
    int builds = 0;
    auto builder = [&] {
        ++builds;
        registry.set("late", stage.root()->createChild("late", 2));
        // A lookup from inside the builder must not start it again.
        EXPECT_EQ(registry.get("unknown"), nullptr);
    };

    registry.setLateBuilder(builder);
    EXPECT_EQ(registry.get("present"), present);  // a hit leaves the builder waiting
    EXPECT_EQ(builds, 0);
    surface::DisplayObject* late = registry.get("late");
    EXPECT_NE(late, nullptr);
    EXPECT_EQ(late, stage.root()->child("late"));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(registry.get("unknown"), nullptr);
    registry.completeLateBuilds();
    EXPECT_EQ(builds, 1);

    registry.setLateBuilder(builder);
    registry.completeLateBuilds();
    EXPECT_EQ(builds, 2);
    registry.clear();  // also forgets a builder that has not run
    registry.setLateBuilder(builder);
    registry.clear();
    EXPECT_EQ(registry.get("late"), nullptr);
    EXPECT_EQ(builds, 2);
}
