// The display list: depths, names, death, weak handles, load steps, ticks, dump.
#include "surface/stage.h"
#include "surface/text_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using surface::DisplayObject;
using surface::Stage;
using surface::Weak;

namespace {

// A component that builds children in its own constructor and records its steps.
class Recorder : public DisplayObject {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {
        log_->push_back("construct " + name());
        createChild("inner", 1);
    }
    ~Recorder() override { log_->push_back("free " + name()); }

protected:
    void onLoad() override { log_->push_back("load " + name()); }

private:
    std::vector<std::string>* log_;
};

}  // namespace

TEST(Tree, ChildrenAreKeyedByDepthAndFoundByNameAndPath) {
    Stage stage;
    DisplayObject* ui = stage.root()->createChild("mainUI", 1);
    DisplayObject* a = ui->createChild("panelA", 27);
    DisplayObject* b = ui->createChild("panelB", 1);
    EXPECT_EQ(ui->child("panelA"), a);
    EXPECT_EQ(ui->childAt(1), b);
    EXPECT_EQ(stage.find("mainUI.panelA"), a);
    EXPECT_EQ(stage.find("mainUI.nothing"), nullptr);
    EXPECT_EQ(a->path(), "mainUI.panelA");
    ASSERT_EQ(ui->children().size(), 2u);
    EXPECT_EQ(ui->children()[0], b);  // lower depth first
    EXPECT_EQ(ui->nextHighestDepth(), 28);
}

TEST(Tree, PlacingAtAnOccupiedDepthKillsTheOldObjectWithItsTickListenersAndChildren) {
    Stage stage;
    int ticks = 0, wheels = 0, hooks = 0;
    DisplayObject* old = stage.root()->createChild("list", 999999);
    DisplayObject* oldChild = old->createChild("row", 0);
    Weak<DisplayObject> weakOld = old;
    Weak<DisplayObject> weakChild = oldChild;
    oldChild->setOnTick([&] { ++ticks; });
    old->addDestroyHook([&] { ++hooks; });
    stage.addMouseListener({.onMouseWheel = [&](int) { ++wheels; }}, oldChild);

    stage.tick();
    stage.wheel({1, 1}, 3);
    ASSERT_EQ(ticks, 1);
    ASSERT_EQ(wheels, 1);

    DisplayObject* fresh = stage.root()->createChild("list", 999999);
    EXPECT_FALSE(weakOld);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(stage.root()->childAt(999999), fresh);
    stage.tick();
    stage.wheel({1, 1}, 3);
    EXPECT_EQ(ticks, 1) << "the dead child's tick must not run";
    EXPECT_EQ(wheels, 1) << "the dead child's wheel listener must not run";
}

TEST(Tree, AHandlerMayRemoveItsOwnAncestor) {
    Stage stage;
    DisplayObject* layer = stage.root()->createChild("layer", 5);
    DisplayObject* row = layer->createChild("row", 0);
    row->graphics().beginFill(0xFF0000);
    row->graphics().drawRect(0, 0, 50, 20);
    row->graphics().endFill();
    bool after = false;
    row->setOnRelease([&] {
        layer->remove();
        after = row->name() == "row";  // memory still valid during the event
    });
    stage.pointerPress({10, 10});
    stage.pointerRelease({10, 10});
    EXPECT_TRUE(after);
    EXPECT_EQ(stage.root()->childAt(5), nullptr);
}

TEST(Tree, LoadStepRunsAfterTheCreatingHandlerReturnsInCreationOrder) {
    std::vector<std::string> log;  // outlives the stage: its objects log when freed
    Stage stage;
    DisplayObject* button = stage.root()->createChild("button", 1);
    button->graphics().beginFill(0);
    button->graphics().drawRect(0, 0, 10, 10);
    button->graphics().endFill();
    button->setOnPress([&] {
        stage.root()->createChild<Recorder>("first", 2, &log);
        stage.root()->createChild<Recorder>("second", 3, &log);
        log.push_back("handler returns");
    });
    stage.pointerPress({5, 5});
    std::vector<std::string> want = {"construct first", "construct second", "handler returns", "load first",
                                     "load second"};
    EXPECT_EQ(log, want);
    EXPECT_TRUE(stage.find("first")->loaded());
    EXPECT_NE(stage.find("first.inner"), nullptr) << "children made in a constructor";
}

TEST(Tree, LoadStepOfAnObjectThatDiedBeforeItRanNeverRuns) {
    Stage stage;
    int loads = 0;
    stage.run([&] {
        DisplayObject* o = stage.root()->createChild("a", 1);
        o->setOnLoad([&] { ++loads; });
        stage.root()->createChild("b", 1);  // replaces it
    });
    EXPECT_EQ(loads, 0);
}

TEST(Tree, SetupOutsideAnEventLoadsAtTheNextEntryPoint) {
    Stage stage;
    int loads = 0;
    stage.root()->createChild("a", 1)->setOnLoad([&] { ++loads; });
    EXPECT_EQ(loads, 0);
    stage.tick();
    EXPECT_EQ(loads, 1);
    stage.tick();
    EXPECT_EQ(loads, 1);
}

TEST(Tree, DeadObjectsAreFreedAfterTheEventNotDuringIt) {
    Stage stage;
    std::vector<std::string> log;
    stage.root()->createChild<Recorder>("r", 1, &log);
    stage.run([&] {
        stage.root()->removeChild(1);
        log.push_back("still in the event");
    });
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "still in the event");
    EXPECT_EQ(log.back(), "free r");
}

TEST(Tree, TicksRunOncePerFrameAndStopWhenCleared) {
    Stage stage;
    DisplayObject* spinner = stage.root()->createChild("spinner", 31);
    int frames = 0;
    spinner->setOnTick([&] {
        ++frames;
        spinner->setRotation(spinner->rotation() + 30);
        if (frames == 13) spinner->setOnTick(nullptr);  // a tick that ends itself
    });
    for (int i = 0; i < 20; ++i) stage.tick();
    EXPECT_EQ(frames, 13);
    EXPECT_DOUBLE_EQ(spinner->rotation(), 390);
    EXPECT_EQ(stage.frameCount(), 20u);
}

TEST(Tree, ObjectMadeDuringATickTicksFromTheNextFrame) {
    Stage stage;
    int childTicks = 0;
    DisplayObject* parent = stage.root()->createChild("p", 1);
    parent->setOnTick([&] {
        if (!parent->child("c")) parent->createChild("c", 1)->setOnTick([&] { ++childTicks; });
    });
    stage.tick();
    EXPECT_EQ(childTicks, 0);
    stage.tick();
    EXPECT_EQ(childTicks, 1);
}

TEST(Tree, FrameListenersRunBeforeObjectTicksAndCanBeRemoved) {
    Stage stage;
    std::string order;
    stage.root()->createChild("o", 1)->setOnTick([&] { order += "o"; });
    auto id = stage.addFrameListener([&] { order += "f"; });
    stage.tick();
    stage.removeFrameListener(id);
    stage.tick();
    EXPECT_EQ(order, "foo");
}

TEST(Tree, ManualClockDrivesTheStageClock) {
    Stage stage;
    surface::ManualClock clock;
    stage.setClock(clock.source());
    EXPECT_EQ(stage.nowMs(), 0);
    clock.advance(600);
    EXPECT_EQ(stage.nowMs(), 600);
}

TEST(Tree, PropertiesByAnimationName) {
    Stage stage;
    DisplayObject* o = stage.root()->createChild("o", 1);
    struct Case {
        const char* name;
        double value;
    };
    for (Case c : {Case{"_x", 120}, Case{"_y", 18.15}, Case{"_alpha", 60}, Case{"_xscale", 113.5}, Case{"_yscale", 50},
                   Case{"_rotation", 30}, Case{"_visible", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(o->setProperty(c.name, c.value));
        EXPECT_DOUBLE_EQ(o->property(c.name), c.value);
    }
    EXPECT_DOUBLE_EQ(o->scaleX(), 1.135);
    EXPECT_FALSE(o->visible());
    EXPECT_FALSE(o->setProperty("_nothing", 1));
    EXPECT_TRUE(std::isnan(o->property("_nothing")));
}

TEST(Tree, CoordinatesAndBoundsFollowPositionAndScale) {
    Stage stage;
    DisplayObject* ui = stage.root()->createChild("mainUI", 1);
    ui->setPosition(-118.5, 0);
    DisplayObject* panel = ui->createChild("panelB", 1);
    panel->setPosition(0, 18.15);
    panel->setScale(2, 0.5);
    panel->graphics().beginFill(0x88BB00);
    panel->graphics().drawRect(0, 0, 440, 412);
    panel->graphics().endFill();
    QPointF g = panel->localToGlobal({10, 10});
    EXPECT_DOUBLE_EQ(g.x(), -118.5 + 20);
    EXPECT_DOUBLE_EQ(g.y(), 18.15 + 5);
    QPointF back = panel->globalToLocal(g);
    EXPECT_NEAR(back.x(), 10, 1e-9);
    EXPECT_NEAR(back.y(), 10, 1e-9);
    EXPECT_EQ(panel->bounds(), QRectF(0, 0, 440, 412));
    EXPECT_EQ(panel->bounds(ui), QRectF(0, 18.15, 880, 206));
    EXPECT_DOUBLE_EQ(panel->width(), 880);
    EXPECT_DOUBLE_EQ(ui->height(), 206);
    panel->setVisible(false);
    EXPECT_DOUBLE_EQ(ui->height(), 0) << "hidden children do not count";
}

TEST(Tree, SwapDepthsExchangesWithoutKilling) {
    Stage stage;
    DisplayObject* a = stage.root()->createChild("a", 1);
    DisplayObject* b = stage.root()->createChild("b", 2);
    a->swapDepths(2);
    EXPECT_EQ(stage.root()->childAt(2), a);
    EXPECT_EQ(stage.root()->childAt(1), b);
    EXPECT_TRUE(a->isAlive());
    EXPECT_TRUE(b->isAlive());
}

TEST(Tree, DumpShowsNamesPositionsVisibilityAndTexts) {
    Stage stage;
    DisplayObject* ui = stage.root()->createChild("mainUI", 1);
    ui->setPosition(-118.5, 0);
    DisplayObject* mask = ui->createChild("mask", 25);
    mask->setPosition(333.95, 9.15);
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 536.9, 431.95);
    mask->graphics().endFill();
    DisplayObject* b = ui->createChild("panelB", 1);
    b->setPosition(0, 18.15);
    b->setMask(mask);
    stage.root()->createChild("calLoader", 31)->setVisible(false);
    stage.root()->createTextField("t1", 2, 3.15, 3.45, 116.5, 16)->setText("1,234");
    EXPECT_EQ(stage.dump().toStdString(),
              "root@0 (0, 0)\n"
              "  mainUI@1 (-118.5, 0)\n"
              "    panelB@1 (0, 18.15)\n"
              "    mask@25 (333.95, 9.15) mask\n"
              "  t1@2 (3.15, 3.45) text=\"1,234\"\n"
              "  calLoader@31 (0, 0) hidden\n");
}

TEST(Tree, HostChannelsReachTheirHandlers) {
    Stage stage;
    QString cmd, arg, url, window;
    stage.setShellCommandHandler([&](const QString& c, const QString& a) { cmd = c, arg = a; });
    stage.setOpenUrlHandler([&](const QString& u, const QString& w, std::function<void()>) { url = u, window = w; });
    stage.shellCommand("ffish_run", "loadEnd");
    stage.openUrl("http://example.org/");
    EXPECT_EQ(cmd, "ffish_run");
    EXPECT_EQ(arg, "loadEnd");
    EXPECT_EQ(url, "http://example.org/");
    EXPECT_EQ(window, "_blank");
}

// The host's "could not open it" reaches the caller once, as an event of its own (its load
// steps run), whenever it comes while the stage lives; never when the address was opened.
TEST(Tree, AnAddressNothingCouldOpenIsToldToTheCallerOnce) {
    enum class Host { Opens, FailsAtOnce, FailsLater, FailsTwice, FailsAfterTheStageIsGone, None };
    for (Host host : {Host::Opens, Host::FailsAtOnce, Host::FailsLater, Host::FailsTwice,
                      Host::FailsAfterTheStageIsGone, Host::None}) {
        SCOPED_TRACE(static_cast<int>(host));
        auto stage = std::make_unique<Stage>();
        std::function<void()> answer;
        if (host != Host::None)
            stage->setOpenUrlHandler([&](const QString&, const QString&, std::function<void()> failed) {
                if (host == Host::FailsAtOnce) failed();
                answer = std::move(failed);
            });
        int told = 0;
        bool loaded = false;
        stage->openUrl("http://example.org/", "_blank", [&] {
            ++told;
            stage->root()->createChild("message", 1)->setOnLoad([&] { loaded = true; });
        });
        switch (host) {
            case Host::FailsLater: answer(); break;
            case Host::FailsTwice: answer(), answer(); break;
            case Host::FailsAfterTheStageIsGone: stage.reset(), answer(); break;
            default: break;
        }
        const bool fails = host != Host::Opens && host != Host::FailsAfterTheStageIsGone;
        EXPECT_EQ(told, fails ? 1 : 0);
        EXPECT_EQ(loaded, fails);
    }
}

TEST(Tree, TearingDownTheStageEndsEveryObjectAndRunsItsDestroyHooks) {
    int hooks = 0;
    Weak<DisplayObject> deep;
    {
        Stage stage;
        DisplayObject* a = stage.root()->createChild("a", 1);
        deep = a->createChild("b", 1);
        a->addDestroyHook([&] { ++hooks; });
        deep->addDestroyHook([&] { ++hooks; });
    }
    EXPECT_EQ(hooks, 2);
    EXPECT_FALSE(deep);
}
