// The frame tick runs only while frames have work: objects with a tick, frame
// listeners and queued load steps start the tick source; when an entry point or a
// frame ends with none left, the source is stopped.
#include "surface/stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using surface::DisplayObject;
using surface::Stage;

namespace {

// Records what the stage asks of its source; fire() is one tick of a running source.
struct SourceLog {
    std::vector<std::string> calls;
    std::function<void()> onTick;
    bool running = false;
};

class FakeTickSource final : public surface::TickSource {
public:
    explicit FakeTickSource(SourceLog& log) : log_(log) {}
    void start(std::function<void()> onTick, int framesPerSecond) override {
        log_.calls.push_back("start " + std::to_string(framesPerSecond));
        log_.onTick = std::move(onTick);
        log_.running = true;
    }
    void stop() override {
        log_.calls.push_back("stop");
        log_.running = false;
    }

private:
    SourceLog& log_;
};

void fire(SourceLog& log) {
    ASSERT_TRUE(log.running) << "a stopped source does not tick";
    const std::function<void()> tick = log.onTick;
    tick();
}

struct TickDemand : ::testing::Test {
    SourceLog log;  // outlives the stage, which stops its source as it goes
    Stage stage;
    void SetUp() override { stage.setTickSource(std::make_unique<FakeTickSource>(log)); }
    using Calls = std::vector<std::string>;
};

TEST_F(TickDemand, AnIdleStageLeavesItsSourceStoppedAndTestsStillTick) {
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(stage.ticking());
    EXPECT_FALSE(stage.needsTicks());
    // An object without a tick, pointer events and runs ask for no frames.
    stage.run([&] { stage.root()->createChild("still", 1); });
    stage.pointerMove(QPointF(10, 10));
    EXPECT_TRUE(log.calls.empty());
    // A test's own frames run whether or not the source runs.
    stage.tick();
    stage.tick();
    EXPECT_EQ(stage.frameCount(), 2u);
    EXPECT_TRUE(log.calls.empty());
}

// Each kind of frame work: made, it starts the source at once; ended, the source
// stops when the entry point (or the frame) that ended it is over.
TEST_F(TickDemand, EachKindOfWorkStartsTheSourceAndItsEndStopsIt) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> begin;
        std::function<void(Stage&)> end;
    };
    Stage::ListenerId listener = 0;
    const std::vector<Case> cases = {
        {"an object's tick cleared by itself",
         [](Stage& s) {
             s.run([&] {
                 DisplayObject* o = s.root()->createChild("spinner", 1);
                 o->setOnTick([o] { o->setOnTick(nullptr); });
             });
         },
         [](Stage&) {}},
        {"an object's tick cleared from outside",
         [](Stage& s) { s.run([&] { s.root()->createChild("spinner", 1)->setOnTick([] {}); }); },
         [](Stage& s) { s.root()->child("spinner")->setOnTick(nullptr); }},
        {"an object with a tick removed in an event",
         [](Stage& s) { s.run([&] { s.root()->createChild("spinner", 1)->setOnTick([] {}); }); },
         [](Stage& s) { s.run([&] { s.root()->removeChild(1); }); }},
        {"a frame listener", [&listener](Stage& s) { listener = s.addFrameListener([] {}); },
         [&listener](Stage& s) { s.removeFrameListener(listener); }},
        {"a load step queued outside an event", [](Stage& s) { s.root()->createChild("fresh", 1); }, [](Stage&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.run([&] { stage.root()->removeChild(1); });
        log.calls.clear();
        c.begin(stage);
        EXPECT_EQ(log.calls, Calls{"start 30"});
        EXPECT_TRUE(stage.ticking());
        fire(log);
        c.end(stage);
        if (log.running) fire(log);  // ended outside an event: the next frame sees it
        EXPECT_EQ(log.calls, (Calls{"start 30", "stop"}));
        EXPECT_FALSE(stage.ticking());
        EXPECT_FALSE(stage.needsTicks());
    }
}

TEST_F(TickDemand, WorkThatEndsAndComesBackInOneFrameKeepsTheSourceRunning) {
    // A listener that hands over to another (as an animation followed by the next).
    Stage::ListenerId first = 0;
    int seconds = 0;
    first = stage.addFrameListener([&] {
        stage.removeFrameListener(first);
        stage.addFrameListener([&] { ++seconds; });
    });
    fire(log);
    fire(log);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(log.calls, Calls{"start 30"});
}

TEST_F(TickDemand, ASourceGivenWhileWorkWaitsStartsAtOnceAndAReplacedOneIsStopped) {
    SourceLog first, second;
    Stage bare;
    bare.root()->createChild("fresh", 1)->setOnTick([] {});
    bare.setTickSource(std::make_unique<FakeTickSource>(first));
    EXPECT_EQ(first.calls, Calls{"start 30"});
    bare.setTickSource(std::make_unique<FakeTickSource>(second));
    EXPECT_EQ(first.calls, (Calls{"start 30", "stop"}));
    EXPECT_EQ(second.calls, Calls{"start 30"});
    int ticks = 0;
    bare.root()->child("fresh")->setOnTick([&] { ++ticks; });
    fire(second);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TickDemand, EveryOutermostEntryPointReportsThatItHasSettled) {
    int settled = 0;
    stage.setSettledHandler([&] { ++settled; });
    stage.run([&] { stage.run([] {}); });  // nested: one report
    EXPECT_EQ(settled, 1);
    stage.tick();
    stage.pointerMove(QPointF(5, 5));
    EXPECT_EQ(settled, 3);
}

TEST_F(TickDemand, DeferredWorkWaitsForTheHostAndRunsInOrderAsEventsOfItsOwn) {
    int settled = 0;
    stage.setSettledHandler([&] { ++settled; });
    std::vector<std::string> ran;
    stage.deferPastFrame([&] {
        ran.push_back("first");
        // Work deferred by deferred work waits for the frame after.
        stage.deferPastFrame([&] { ran.push_back("later"); });
    });
    stage.deferPastFrame([&] { ran.push_back("second"); });
    stage.deferPastFrame(nullptr);  // nothing to keep
    stage.tick();
    stage.run([] {});
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(stage.hasDeferred());

    settled = 0;
    stage.runDeferred();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(settled, 2);
    ASSERT_TRUE(stage.hasDeferred());
    stage.runDeferred();
    EXPECT_EQ(ran.back(), "later");
    EXPECT_FALSE(stage.hasDeferred());
    stage.runDeferred();  // nothing left: nothing runs
    EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
