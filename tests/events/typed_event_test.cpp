// Events named by their structs: what goes out comes back field for field, travels as
// the same record a sender by name would send, and reaches the listeners of that event
// alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "events/event_broadcaster.h"
#include "events/typed_event.h"

namespace {

using vnl::Event;
using vnl::EventDispatcher;
using vnl::FunctionListener;
using vnl::TypedListener;

struct Moved {
    static constexpr std::string_view kName = "moved";
    int x = 0;
    double share = 0;
    std::string why;
    static constexpr auto fields() {
        return std::tuple{vnl::field("x", &Moved::x), vnl::field("share", &Moved::share),
                          vnl::field("why", &Moved::why)};
    }
};
// Two events without payload: alike in every way but their names.
struct Opened {
    static constexpr std::string_view kName = "opened";
};
struct Closed {
    static constexpr std::string_view kName = "closed";
};

// A payload the record could not carry is a mistake caught where it is written.
struct Unlisted {
    static constexpr std::string_view kName = "unlisted";
    int forgotten = 0;
};
struct Unnamed {};
static_assert(vnl::TypedEvent<Moved> && vnl::TypedEvent<Opened>);
static_assert(!vnl::TypedEvent<Unlisted>, "members without fields() would be dropped silently");
static_assert(!vnl::TypedEvent<Unnamed>);
static_assert(!vnl::TypedEvent<Event>, "the record itself is not a typed event");

TEST(TypedEvents, ThePayloadComesBackFieldForFieldInTheRecordASenderByNameWouldSend) {
    EventDispatcher d;
    std::vector<Moved> heard;
    std::vector<Event> records;
    TypedListener<Moved> typed([&](const Moved& m) { heard.push_back(m); });
    FunctionListener raw([&](const Event& e) { records.push_back(e); });
    d.addEventListener<Moved>(typed);
    d.addEventListener("moved", raw);
    d.addEventListener("opened", raw);

    d.dispatchEvent(Moved{-7, 0.25, "请填写完整信息!"});
    d.dispatchEvent(Opened{});

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].x, -7);
    EXPECT_EQ(heard[0].share, 0.25);
    EXPECT_EQ(heard[0].why, "请填写完整信息!");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, "moved");
    EXPECT_EQ(records[0].target, &d);
    EXPECT_EQ(records[0].number("x"), -7.0);
    EXPECT_EQ(records[0].number("share"), 0.25);
    EXPECT_EQ(records[0].text("why"), "请填写完整信息!");
    EXPECT_EQ(records[0].params->size(), 3u);
    EXPECT_EQ(records[1].type, "opened");
    EXPECT_FALSE(records[1].params.has_value()) << "an event without payload carries no params";

    // The broadcaster sends typed events the same way.
    vnl::EventBroadcaster b;
    b.addEventListener<Moved>(typed);
    b.broadcastEvent(Moved{3, 1.5, "b"});
    b.removeEventListener<Moved>(typed);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].x, 3);
    EXPECT_EQ(heard[1].why, "b");
}

TEST(TypedEvents, AListenerOfOneEventNeverHearsAnother) {
    EventDispatcher d;
    std::vector<std::string> log;
    // An object with a method for each of two events, on both lists.
    struct Both : vnl::Listener {
        explicit Both(std::vector<std::string>& log) {
            method<Opened>([&log](const Opened&) { log.push_back("both:opened"); });
            method<Closed>([&log](const Closed&) { log.push_back("both:closed"); });
        }
    } both(log);
    d.addEventListener<Opened>(both);
    d.addEventListener<Closed>(both);
    // A typed function put on the wrong list by mistake.
    TypedListener<Opened> misplaced([&](const Opened&) { log.push_back("misplaced"); });
    d.addEventListener<Closed>(misplaced);
    EXPECT_EQ(d.listenerCount<Closed>(), 2u);

    d.dispatchEvent(Closed{});
    EXPECT_EQ(log, std::vector<std::string>{"both:closed"});
    log.clear();
    d.dispatchEvent(Opened{});
    EXPECT_EQ(log, std::vector<std::string>{"both:opened"});

    // Typed and by-name registrations share one list: removing by type removes it.
    d.removeEventListener<Opened>(both);
    EXPECT_EQ(d.listenerCount("opened"), 0u);
}

// A record sent by name may lack a field or hold something the field's type cannot
// take: the listener then sees the field's default, never a converted wreck.
TEST(TypedEvents, ARecordFromASenderByNameFillsWhatItCanAndLeavesTheRestAtDefaults) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        vnl::EventParams params;
        int x;
        double share;
        std::string why;
    };
    const Case cases[] = {
        {"all there", {{"x", 12.0}, {"share", 0.5}, {"why", std::string("w")}}, 12, 0.5, "w"},
        {"nothing there", {}, 0, 0, ""},
        {"each of the other kind", {{"x", std::string("12")}, {"share", std::string("1")}, {"why", 3.0}}, 0, 0, ""},
        {"a fraction for a whole number", {{"x", -2.75}}, -2, 0, ""},
        {"not a number", {{"x", nan}, {"share", nan}}, 0, nan, ""},
        {"beyond what the whole number holds", {{"x", 3e9}}, 0, 0, ""},
        {"keys are exact", {{"X", 1.0}, {"why ", std::string("w")}}, 0, 0, ""},
    };
    EventDispatcher d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Moved> heard;
        TypedListener<Moved> typed([&](const Moved& m) { heard.push_back(m); });
        d.addEventListener<Moved>(typed);
        d.dispatchEvent(Event{"moved", c.params, nullptr});
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].x, c.x);
        if (std::isnan(c.share))
            EXPECT_TRUE(std::isnan(heard[0].share));
        else
            EXPECT_EQ(heard[0].share, c.share);
        EXPECT_EQ(heard[0].why, c.why);
    }
}

}  // namespace
