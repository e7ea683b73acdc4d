#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/event_broadcaster.h"

using vnl::Event;
using vnl::EventBroadcaster;
using vnl::EventDispatcher;
using vnl::FunctionListener;
using vnl::Listener;

namespace {

// A component that answers "collapse" and "updateDate" with methods of those names and
// writes down who was called, in order.
class Component : public Listener {
public:
    Component(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
        method("collapse", [this](const Event& e) { log_.push_back(name_ + ":" + e.type); });
        method("updateDate", [this](const Event& e) { log_.push_back(name_ + ":" + e.type); });
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Each test gets a dispatcher of its own, so the process-wide broadcaster stays clean.
class Dispatcher : public testing::Test {
protected:
    EventDispatcher d;
    std::vector<std::string> log;
    void send(const std::string& type) { d.dispatchEvent(Event{type, std::nullopt, nullptr}); }
};

TEST_F(Dispatcher, NewestListenerFirst) {
    // The month list registers before its rows and must restack after them.
    Component table("table", log), row1("row1", log), row2("row2", log), row3("row3", log);
    for (Component* c : {&table, &row1, &row2, &row3}) d.addEventListener("collapse", *c);
    send("collapse");
    EXPECT_EQ(log, (std::vector<std::string>{"row3:collapse", "row2:collapse", "row1:collapse", "table:collapse"}));
}

TEST_F(Dispatcher, RegisteringAgainMovesToTheEnd) {
    Component a("a", log), b("b", log);
    d.addEventListener("collapse", a);
    d.addEventListener("collapse", b);
    d.addEventListener("collapse", a);
    EXPECT_EQ(d.listenerCount("collapse"), 2u);
    send("collapse");
    EXPECT_EQ(log, (std::vector<std::string>{"a:collapse", "b:collapse"}));
}

TEST_F(Dispatcher, RemovedOrUnknownListenersAndNamesAreIgnored) {
    Component a("a", log), b("b", log);
    d.addEventListener("collapse", a);
    d.addEventListener("collapse", b);
    d.removeEventListener("collapse", a);
    d.removeEventListener("collapse", a);   // not there any more
    d.removeEventListener("setHeight", b);  // never registered under this name
    send("collapse");
    send("Collapse");  // names are case-sensitive
    send("nobody");
    EXPECT_EQ(log, std::vector<std::string>{"b:collapse"});
}

TEST_F(Dispatcher, ListenerWithoutAMatchingMethodIsSkipped) {
    Component a("a", log);
    d.addEventListener("setHeight", a);
    send("setHeight");
    EXPECT_TRUE(log.empty());
}

TEST_F(Dispatcher, HandleEventComesBeforeTheNamedMethod) {
    struct Both : Component {
        using Component::Component;
        std::vector<std::string>* seen = nullptr;
        void handleEvent(const Event& e) override { seen->push_back("handleEvent:" + e.type); }
    } both("both", log);
    both.seen = &log;
    d.addEventListener("collapse", both);
    send("collapse");
    EXPECT_EQ(log, (std::vector<std::string>{"handleEvent:collapse", "both:collapse"}));
}

TEST_F(Dispatcher, TargetIsTheDispatcherUnlessTheSenderSetOne) {
    std::vector<EventDispatcher*> targets;
    FunctionListener f([&](const Event& e) { targets.push_back(e.target); });
    d.addEventListener("onChanged", f);
    EventDispatcher other;
    d.dispatchEvent(Event{"onChanged", std::nullopt, nullptr});
    d.dispatchEvent(Event{"onChanged", std::nullopt, &other});
    EXPECT_EQ(targets, (std::vector<EventDispatcher*>{&d, &other}));
}

TEST_F(Dispatcher, ListenersOfOneDispatcherNeverHearAnother) {
    EventDispatcher comboA, comboB;
    int a = 0, b = 0;
    FunctionListener fa([&](const Event&) { ++a; }), fb([&](const Event&) { ++b; });
    comboA.addEventListener("onChanged", fa);
    comboB.addEventListener("onChanged", fb);
    comboA.dispatchEvent(Event{"onChanged", std::nullopt, nullptr});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(Dispatcher, DestroyedListenerLeavesEveryList) {
    auto rows = std::make_unique<Component>("old", log);
    d.addEventListener("updateDate", *rows);
    d.addEventListener("collapse", *rows);
    rows.reset();  // a new schedule replaces the rows
    Component fresh("new", log);
    d.addEventListener("updateDate", fresh);
    EXPECT_EQ(d.listenerCount("collapse"), 0u);
    send("updateDate");
    send("collapse");
    EXPECT_EQ(log, std::vector<std::string>{"new:updateDate"});
}

// The detail table registers a thousand rows and drops them in whatever order they die:
// the rest keep their order and every count stays right across the list's compaction.
TEST_F(Dispatcher, ManyListenersLeaveInAnyOrderAndTheRestKeepTheirOrder) {
    std::vector<std::unique_ptr<Component>> rows;
    for (int i = 0; i < 1080; ++i) {
        rows.push_back(std::make_unique<Component>("r" + std::to_string(i), log));
        d.addEventListener("updateDate", *rows.back());
        d.addEventListener("collapse", *rows.back());
    }
    std::vector<std::string> expected;
    for (int i = 1079; i >= 0; --i) {
        if (i % 3 == 0 || i > 1070) continue;
        expected.push_back("r" + std::to_string(i) + ":updateDate");
    }
    for (int i = 0; i < 1080; ++i)
        if (i % 3 == 0) rows[static_cast<std::size_t>(i)].reset();
    for (int i = 1071; i < 1080; ++i)
        if (auto& r = rows[static_cast<std::size_t>(i)]) d.removeEventListener("updateDate", *r);
    EXPECT_EQ(d.listenerCount("updateDate"), expected.size());
    EXPECT_EQ(d.listenerCount("collapse"), 720u);
    send("updateDate");
    EXPECT_EQ(log, expected);

    // Registering one again moves it to the end, counted once.
    d.addEventListener("updateDate", *rows[1]);
    d.addEventListener("updateDate", *rows[1]);
    EXPECT_EQ(d.listenerCount("updateDate"), expected.size());
    log.clear();
    send("updateDate");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "r1:updateDate");
    rows.clear();
    EXPECT_EQ(d.listenerCount("updateDate"), 0u);
    EXPECT_EQ(d.listenerCount("collapse"), 0u);
}

// A listener called first may destroy one that is still waiting for the same event.
TEST_F(Dispatcher, ListenerDestroyedDuringDeliveryIsNotCalled) {
    auto victim = std::make_unique<Component>("victim", log);
    d.addEventListener("collapse", *victim);
    FunctionListener killer([&](const Event&) {
        log.push_back("killer");
        victim.reset();
    });
    d.addEventListener("collapse", killer);
    send("collapse");
    EXPECT_EQ(log, std::vector<std::string>{"killer"});
}

TEST_F(Dispatcher, ListenerAddedDuringDeliveryWaitsForTheNextEvent) {
    Component late("late", log);
    FunctionListener adder([&](const Event&) { d.addEventListener("collapse", late); });
    d.addEventListener("collapse", adder);
    send("collapse");
    EXPECT_TRUE(log.empty());
    send("collapse");
    EXPECT_EQ(log, std::vector<std::string>{"late:collapse"});
}

TEST_F(Dispatcher, NestedEventIsDeliveredBeforeTheOuterOneContinues) {
    Component row("row", log);
    FunctionListener first([&](const Event&) { log.push_back("first"); });
    d.addEventListener("collapse", first);
    FunctionListener nested([&](const Event&) {
        log.push_back("nested:begin");
        send("updateDate");
        log.push_back("nested:end");
    });
    d.addEventListener("collapse", nested);
    d.addEventListener("updateDate", row);
    send("collapse");
    EXPECT_EQ(log, (std::vector<std::string>{"nested:begin", "row:updateDate", "nested:end", "first"}));
}

TEST_F(Dispatcher, DispatcherDyingBeforeItsListenersIsSafe) {
    auto combo = std::make_unique<EventDispatcher>();
    Component a("a", log);
    combo->addEventListener("collapse", a);
    combo.reset();
    d.addEventListener("collapse", a);  // the listener still works elsewhere
    send("collapse");
    EXPECT_EQ(log, std::vector<std::string>{"a:collapse"});
}

TEST_F(Dispatcher, DispatcherDestroyedByItsOwnListener) {
    auto combo = std::make_unique<EventDispatcher>();
    Component later("later", log);
    FunctionListener destroyer([&](const Event&) { combo.reset(); });
    combo->addEventListener("collapse", later);
    combo->addEventListener("collapse", destroyer);
    combo->dispatchEvent(Event{"collapse", std::nullopt, nullptr});
    EXPECT_EQ(combo, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(Broadcaster, CarriesThePayloadAndNamesItselfTheTarget) {
    EventBroadcaster b;

    std::vector<std::string> texts;
    std::vector<EventDispatcher*> targets;
    FunctionListener onError([&](const Event& e) {
        texts.push_back(e.text("t").value_or("?"));
        targets.push_back(e.target);
        EXPECT_FALSE(e.number("t").has_value());
    });
    b.addEventListener("hanleError", onError);
    b.broadcastEvent("hanleError", vnl::EventParams{{"t", std::string("请填写完整信息!")}});
    EXPECT_EQ(texts, std::vector<std::string>{"请填写完整信息!"});
    EXPECT_EQ(targets, std::vector<EventDispatcher*>{&b});

    std::optional<double> id;
    FunctionListener onHead([&](const Event& e) { id = e.number("id"); });
    b.addEventListener("handleTHead", onHead);
    b.broadcastEvent("handleTHead", vnl::EventParams{{"id", 1.0}});
    EXPECT_EQ(id, 1.0);
}

TEST(Broadcaster, AnEventNobodyListensToIsDroppedNotKept) {
    EventBroadcaster b;
    std::vector<std::string> heard;
    FunctionListener other([&](const Event& e) { heard.push_back(e.type); });
    b.addEventListener("updateDate", other);

    b.broadcastEvent("handleTHead", vnl::EventParams{{"id", 1.0}});
    EXPECT_TRUE(heard.empty());

    // Delivery is synchronous: a listener that comes later never hears the earlier event.
    FunctionListener late([&](const Event& e) { heard.push_back("late " + e.type); });
    b.addEventListener("handleTHead", late);
    b.broadcastEvent("updateDate");
    EXPECT_EQ(heard, std::vector<std::string>{"updateDate"});
}

}  // namespace
