// A pop-up undoes what it did however it goes: closing itself or replaced at its depth.
#include "components/pop_up.h"
#include "components/calculator_events.h"
#include "components/message_window.h"
#include "components/session.h"
#include "events/event_broadcaster.h"
#include "overlay_stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using vnl::events::UpdateDate;

// What a pop-up may do while it is open: switch something off and listen to an event.
struct Switches {
    bool switchOn = true;
    int heard = 0;
    int cleanUps = 0;
};

class RateViewStandIn : public vnl::PopUp {
public:
    explicit RateViewStandIn(Switches& s) {
        s.switchOn = false;
        auto listener = std::make_shared<vnl::TypedListener<UpdateDate>>([&s](const UpdateDate&) { ++s.heard; });
        vnl::EventBroadcaster& events = vnl::broadcaster(*this);
        events.addEventListener<UpdateDate>(*listener);
        addCleanUp([&s, &events, listener] {
            events.removeEventListener<UpdateDate>(*listener);
            s.switchOn = true;
            ++s.cleanUps;
        });
    }
};

struct PopUpCleanUp : uitest::OverlayStage {
    Switches switches;
    RateViewStandIn* view = nullptr;

    void open() {
        stage.run([&] { view = win->createChild<RateViewStandIn>("lvTable", 0, switches); });
    }
    // The clean-up ran at once, within the event that took the pop-up away.
    void expectUndone(const std::function<void()>& takeAway) {
        stage.run([&] {
            takeAway();
            vnl::broadcaster(*stage.root()).broadcastEvent(UpdateDate{});
            EXPECT_EQ(switches.heard, 0) << "its listener has ended";
            EXPECT_TRUE(switches.switchOn);
            EXPECT_EQ(switches.cleanUps, 1);
        });
        EXPECT_FALSE(view->isAlive());
        vnl::broadcaster(*stage.root()).broadcastEvent(UpdateDate{});
        EXPECT_EQ(switches.heard, 0);
        EXPECT_EQ(switches.cleanUps, 1) << "once, whatever follows";
    }
};

TEST_F(PopUpCleanUp, WhileOpenItHearsItsEventAndHoldsTheWheel) {
    open();
    vnl::broadcaster(*stage.root()).broadcastEvent(UpdateDate{});
    EXPECT_EQ(switches.heard, 1);
    EXPECT_FALSE(switches.switchOn);
    view->close();
    EXPECT_EQ(switches.cleanUps, 1);
}

TEST_F(PopUpCleanUp, RunsTheSameCleanUpHoweverThePopUpGoes) {
    struct Way {
        const char* what;
        std::function<void(PopUpCleanUp&)> takeAway;
    };
    const Way ways[] = {
        {"it closes itself", [](PopUpCleanUp& t) { t.view->close(); }},
        {"a message's modal area takes its depth",
         [](PopUpCleanUp& t) {
             vnl::components::window::show(t.stage, QStringLiteral("请填写完整信息!"))->createModalArea();
         }},
        {"another pop-up takes its depth", [](PopUpCleanUp& t) { t.win->createChild("dateTable", 0); }},
        {"the overlay layer goes", [](PopUpCleanUp& t) { t.win->remove(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        switches = {};
        open();
        expectUndone([&] { way.takeAway(*this); });
    }
}

TEST_F(PopUpCleanUp, AMessageOpenedOverThePopUpReplacesItWhenItLoads) {
    open();
    vnl::components::window* w = nullptr;
    stage.run([&] { w = vnl::components::window::show(stage, QStringLiteral("请填写完整信息!")); });
    EXPECT_FALSE(view->isAlive());
    EXPECT_EQ(win->childAt(0), w->modalArea());
    EXPECT_TRUE(switches.switchOn);
    EXPECT_EQ(switches.cleanUps, 1);
    vnl::broadcaster(*stage.root()).broadcastEvent(UpdateDate{});
    EXPECT_EQ(switches.heard, 0);

    // Its own area made again replaces the old one without closing the message.
    surface::Weak<surface::DisplayObject> oldModal = w->modalArea();
    stage.run([&] { w->createModalArea(); });
    EXPECT_TRUE(w->isAlive());
    EXPECT_FALSE(oldModal);
    EXPECT_EQ(win->childAt(0), w->modalArea());
}

}  // namespace
