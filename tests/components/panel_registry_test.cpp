// The panel registry holds references, never ownership; every stage's session has one
// of its own.
#include <gtest/gtest.h>

#include <memory>

#include "components/calculator_state.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "surface/stage.h"

namespace {

using vnl::PanelKey;
using vnl::PanelRegistry;

// A panel that counts the calls it takes.
struct CountingPanel : surface::DisplayObject {
    int calls = 0;
};

// Keys of the test's own: one name seen as any component and as a counting panel.
constexpr PanelKey<surface::DisplayObject> kAny{"slot"};
constexpr PanelKey<CountingPanel> kCounting{"slot"};
constexpr PanelKey<surface::DisplayObject> kPresent{"present"}, kLate{"late"}, kUnknown{"unknown"};

TEST(PanelRegistry, NeverHandsOutARemovedComponent) {
    surface::Stage stage;
    PanelRegistry registry;
    auto* first = stage.root()->createChild("slot", 1);
    registry.set(kAny, first);
    EXPECT_EQ(registry.get(kAny), first);
    // A new panel in the same slot replaces (and kills) the old one.
    auto* second = stage.root()->createChild("slot", 1);
    EXPECT_EQ(registry.get(kAny), nullptr);
    registry.set(kAny, second);
    EXPECT_EQ(registry.get(kAny), second);
    registry.remove(kAny, first);  // only the entry's own component removes it
    EXPECT_EQ(registry.get(kAny), second);
    registry.remove(kAny);
    EXPECT_EQ(registry.get(kAny), nullptr);
    EXPECT_EQ(registry.get(kUnknown), nullptr);
}

TEST(PanelRegistry, CallsReachOnlyTheLivePanelOfTheRightKind) {
    surface::Stage stage;
    PanelRegistry registry;
    CountingPanel* old = nullptr;
    int reached = 0;
    stage.run([&] {
        old = stage.root()->createChild<CountingPanel>("slot", 1);
        registry.set(kCounting, old);
        EXPECT_TRUE(registry.with(kCounting, [](CountingPanel& p) { ++p.calls; }));
        EXPECT_EQ(old->calls, 1);

        // Refilling the slot in the same handler: the old panel's memory lives on until
        // the handler returns, but the registry no longer reaches it.
        stage.root()->createChild("slot", 1);
        EXPECT_FALSE(registry.with(kCounting, [&](CountingPanel&) { ++reached; }));
        EXPECT_EQ(old->calls, 1);
    });
    EXPECT_EQ(reached, 0);

    // An entry of another kind under the same name is no counting panel.
    auto* plain = stage.root()->createChild("other", 2);
    registry.set(kAny, plain);
    EXPECT_FALSE(registry.with(kCounting, [&](CountingPanel&) { ++reached; }));
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(registry.getAs<surface::DisplayObject>(kCounting), plain);
}

TEST(PanelRegistry, ALateBuilderRunsOnceAtTheFirstMissOrWhenCompleted) {
    surface::Stage stage;
    PanelRegistry registry;
    auto* present = stage.root()->createChild("present", 1);
    registry.set(kPresent, present);
    int builds = 0;
    auto builder = [&] {
        ++builds;
        registry.set(kLate, stage.root()->createChild("late", 2));
        // A lookup from inside the builder must not start it again.
        EXPECT_EQ(registry.get(kUnknown), nullptr);
    };

    registry.setLateBuilder(builder);
    EXPECT_EQ(registry.get(kPresent), present);  // a hit leaves the builder waiting
    EXPECT_EQ(builds, 0);
    surface::DisplayObject* late = registry.get(kLate);
    EXPECT_NE(late, nullptr);
    EXPECT_EQ(late, stage.root()->child("late"));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(registry.get(kUnknown), nullptr);
    registry.completeLateBuilds();
    EXPECT_EQ(builds, 1);

    registry.setLateBuilder(builder);
    registry.completeLateBuilds();
    EXPECT_EQ(builds, 2);
}

TEST(Session, EveryStageHasOneOfItsOwnThatOutlivesItsObjects) {
    auto first = std::make_unique<surface::Stage>();
    surface::Stage second;
    vnl::Session& a = vnl::Session::of(*first);
    EXPECT_EQ(&vnl::Session::of(*first->root()->createChild("x", 1)), &a);
    EXPECT_NE(&vnl::Session::of(second), &a);

    // What one stage's objects enter and change stays with that stage.
    a.state.f = false;
    a.state.style = 1;
    a.registry.set(kAny, first->root()->createChild("slot", 2));
    EXPECT_TRUE(vnl::Session::of(second).state.f);
    EXPECT_EQ(vnl::Session::of(second).state.style, 0);
    EXPECT_EQ(vnl::Session::of(second).registry.get(kAny), nullptr);

    // The session is still there while the stage's objects die, for whatever they undo.
    int heardAtDeath = -1;
    first->root()->createChild("dying", 3)->addDestroyHook([&, stage = first.get()] {
        heardAtDeath = vnl::Session::of(*stage).state.style;
    });
    first.reset();
    EXPECT_EQ(heardAtDeath, 1);
}

}  // namespace
