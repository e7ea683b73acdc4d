// The tween facility on the stage: frame ticks, the stage's clock, display objects.
#include "surface/display_object.h"
#include "surface/stage.h"
#include "ui/panel_a.h"
#include "ui/panel_b.h"
#include "ui/tween.h"

#include <gtest/gtest.h>

namespace {

// Runs tweens on real display objects, with a hand-moved clock feeding the stage. Setting up the
// facility gives the stage an engine; each later tick makes that engine read the clock and write
// the properties, and callbacks run within that tick. The tests follow the engine through its
// life: absent before setup, replaced by a second setup, even from inside a callback, and gone
// after cleanup. They also check that the stage asks for ticks only while a tween is pending.
class StageTween : public ::testing::Test {
protected:
    surface::Stage stage;
    surface::ManualClock clock;
    surface::DisplayObject* mainUI = nullptr;
    surface::DisplayObject* panelA = nullptr;
    surface::DisplayObject* panelB = nullptr;

    void SetUp() override {
        // From here on stage time moves only when a test advances the clock, so the expected
        // positions can be calculated exactly.
        stage.setClock(clock.source());
        stage.run([&] {
            mainUI = stage.root()->createChild("mainUI", 1);
            panelB = mainUI->createChild<vnl::panelB>("panelB", 1);
            panelB->setPosition(0, 18.15);
            // The name and the depth of 27 matter later: the replacement test creates another
            // child at this depth to remove this one.
            panelA = mainUI->createChild<vnl::panelA>("panelA", 27);
            panelA->setPosition(329, 0);
        });
    }

    // The clock must move before the tick; in the other order each tick would still see the
    // previous frame's time.
    void frame(std::int64_t ms = 33) {
        clock.advance(ms);
        stage.tick();
    }
};

TEST_F(StageTween, NothingAnimatesBeforeSetup) {
    // Without an engine the call reports false and leaves the object alone, so callers can tell
    // that nothing will animate and no callback will come.
    EXPECT_FALSE(vnl::tween(*panelA, "_x", 120, 0.6, "easeOutCubic"));
    EXPECT_EQ(vnl::Tween::engine(stage), nullptr);
}

TEST_F(StageTween, FirstCalculationSlideEndsWithTheCallbackOnce) {
    vnl::Tween::setup(stage);
    int runs = 0;
    double aAtRun = 0, bAtRun = 0;
    ASSERT_TRUE(vnl::tween(*panelA, "_x", 120, 0.6, "easeOutCubic"));
    ASSERT_TRUE(vnl::tween(*panelB, "_x", 384, 0.6, "easeOutCubic", 0.1, [&] {
        ++runs;
        aAtRun = panelA->x();
        bAtRun = panelB->x();
    }));
    frame(33);
    // Cubic ease-out at 33 of 600 ms: u = -0.945, and u cubed plus 1 is about 0.156. Of the 209
    // units from 329 to 120 about 32.6 are done, so x is near 296.4.
    const double u = 33.0 / 600.0 - 1.0;
    EXPECT_NEAR(panelA->x(), 329 - 209 * (u * u * u + 1), 1e-9);
    EXPECT_EQ(panelB->x(), 0.0) << "still in its delay";
    EXPECT_EQ(panelB->y(), 18.15);
    // That makes 21 frames. The first panel passed its 600 ms at frame 19, while the second began
    // after its 100 ms delay and is at 593 of 600, just short of its end.
    for (int i = 0; i < 20; ++i) frame(33);  // 693 ms
    EXPECT_EQ(panelA->x(), 120.0);
    EXPECT_GT(panelB->x(), 0.0);
    EXPECT_LT(panelB->x(), 384.0);
    EXPECT_EQ(runs, 0);
    frame(33);  // 726 ms: past 100 + 600
    EXPECT_EQ(runs, 1);
    // Both values were captured inside the callback, so they prove that the two panels already
    // stood at their targets when it ran.
    EXPECT_EQ(aAtRun, 120.0);
    EXPECT_EQ(bAtRun, 384.0);
    for (int i = 0; i < 10; ++i) frame(33);
    EXPECT_EQ(runs, 1);
}

TEST_F(StageTween, AnEngineAsksForFramesOnlyWhileItHasTweens) {
    vnl::Tween::setup(stage);
    EXPECT_FALSE(stage.needsTicks()) << "an engine without tweens keeps the window idle";
    ASSERT_TRUE(vnl::tween(*panelA, "_x", 120, 0.2, "easeOutCubic"));
    EXPECT_TRUE(stage.needsTicks());
    int chained = 0;
    // The slide's end starts another: frames go on without a gap.
    ASSERT_TRUE(vnl::tween(*panelB, "_x", 50, 0.1, "easeOutCubic", 0.0, [&] {
        ++chained;
        vnl::tween(*panelB, "_y", 0, 0.1, "easeOutCubic");
    }));
    // The 0.1 s slide ends on the fourth frame, at 132 ms, and its callback starts the one on
    // "_y". After five frames, at 165 ms, that one and the 0.2 s slide are both still running.
    for (int i = 0; i < 5; ++i) frame(33);
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(stage.needsTicks());
    // At 330 ms all three have ended, so the stage must stop asking for ticks.
    for (int i = 0; i < 5; ++i) frame(33);
    EXPECT_EQ(panelA->x(), 120.0);
    EXPECT_EQ(panelB->y(), 0.0);
    EXPECT_FALSE(stage.needsTicks()) << "the last tween ended";
    ASSERT_TRUE(vnl::tween(*panelA, "_x", 10, 0.1, "easeOutCubic"));
    EXPECT_TRUE(stage.needsTicks());
    // Four frames make 132 ms, enough for the 100 ms tween.
    for (int i = 0; i < 4; ++i) frame(33);
    EXPECT_EQ(panelA->x(), 10.0) << "an engine that went quiet animates again";
    vnl::Tween::cleanup(stage);
    EXPECT_FALSE(stage.needsTicks());
}

TEST_F(StageTween, TweenOfAReplacedObjectIsDropped) {
    vnl::Tween::setup(stage);
    int runs = 0;
    vnl::tween(*panelA, "_x", 120, 0.6, "easeOutCubic", 0.0, [&] { ++runs; });
    frame();
    // Kept as an identity only. The object is gone after the replacement, so the pointer may be
    // compared but not dereferenced.
    surface::DisplayObject* old = panelA;
    stage.run([&] { mainUI->createChild("panelA", 27); });  // same depth: the old one dies
    // Asked before another frame has run, so a dead target must not count as tweening even while
    // the engine has had no step to drop it.
    EXPECT_FALSE(vnl::Tween::engine(stage)->isTweening(old));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(vnl::Tween::engine(stage)->count(), 0u);
}

TEST_F(StageTween, SetupAgainCleansUpAndRestarts) {
    vnl::TweenEngine& first = vnl::Tween::setup(stage);
    int runs = 0;
    vnl::tween(*panelA, "_x", 120, 0.6, "easeOutCubic", 0.0, [&] { ++runs; });
    frame();
    const double stoppedAt = panelA->x();
    // The first engine goes away here together with its tween, and the reference to it must not be
    // used any more.
    vnl::TweenEngine& second = vnl::Tween::setup(stage);
    EXPECT_EQ(second.count(), 0u);
    EXPECT_EQ(vnl::Tween::engine(stage), &second);
    // These 990 ms would have carried the old tween to 120 and run its callback, had it survived.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(panelA->x(), stoppedAt) << "the old engine no longer runs";
    EXPECT_EQ(runs, 0);
    (void)first;

    // The fresh engine runs on the same frame ticks, once per frame.
    ASSERT_TRUE(vnl::tween(*panelA, "_x", 329, 0.1, "easeOutCubic"));
    frame(100);
    EXPECT_EQ(panelA->x(), 329.0);
}

TEST_F(StageTween, CallbackMayRestartTheFacility) {
    vnl::Tween::setup(stage);
    int runs = 0;
    vnl::tween(*panelA, "_x", 120, 0.1, "easeOutCubic", 0.0, [&] {
        ++runs;
        // The engine is replaced while its own step is still on the call stack, so that step has
        // to cope with its engine being gone when the callback returns. The next tween goes to the
        // new engine and moves nothing until the following frame, which is why x still reads 120
        // after this one.
        vnl::Tween::setup(stage);  // the engine running this callback goes away
        vnl::tween(*panelA, "_x", 329, 0.1, "easeOutCubic");
    });
    frame(100);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(panelA->x(), 120.0);
    frame(100);
    EXPECT_EQ(panelA->x(), 329.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(StageTween, UnknownPropertyIsRefused) {
    vnl::Tween::setup(stage);
    // An unknown name is refused at the call itself, so no tween without effect stays behind to
    // keep the frames running.
    EXPECT_FALSE(vnl::tween(*panelA, "_colour", 1, 0.5, "easeOutCubic"));
    EXPECT_TRUE(vnl::tween(*panelA, "_alpha", 0, 0.5, "easeOutCubic"));
    frame(500);
    EXPECT_EQ(panelA->alpha(), 0.0);
}

TEST(StageTweenLifetime, EachStageHasItsOwnEngine) {
    surface::Stage a, b;
    vnl::TweenEngine& ea = vnl::Tween::setup(a);
    vnl::TweenEngine& eb = vnl::Tween::setup(b);
    EXPECT_NE(&ea, &eb);
    // Cleaning up one stage must leave the other's engine in place, which rules out a single
    // shared engine.
    vnl::Tween::cleanup(a);
    EXPECT_EQ(vnl::Tween::engine(a), nullptr);
    EXPECT_EQ(vnl::Tween::engine(b), &eb);
}

}  // namespace
