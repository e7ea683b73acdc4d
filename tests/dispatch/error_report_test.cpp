#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/calculator_events.h"
#include "dispatch/error_report.h"
#include "engine/counter.h"
#include "engine/locale.h"
#include "engine/number_format.h"
#include "events/event_broadcaster.h"

namespace {

using classes::Prepayment;

const classes::NumberFormat kZh{classes::Locale("zh", "CN")};

// Every "hanleError" text broadcast while a test runs.
class ErrorReport : public testing::Test {
protected:
    void SetUp() override { events.addEventListener<vnl::events::HanleError>(listener_); }

    vnl::EventBroadcaster events;
    std::vector<std::string> messages;

private:
    vnl::TypedListener<vnl::events::HanleError> listener_{
        [this](const vnl::events::HanleError& e) { messages.push_back(e.t); }};
};

TEST_F(ErrorReport, ARefusedPrepaymentIsBroadcastOnceAndGivesNineEmptyTexts) {
    // The prepayment month lies before the first repayment.
    const auto outcome = classes::Counter::tqCount(50, 240, 0.0756, 2008, 1, 2007, 12, 0, 0, 0, kZh);
    ASSERT_TRUE(outcome.refused());
    EXPECT_EQ(classes::reportRefusal(events, outcome), Prepayment{});
    EXPECT_EQ(messages, std::vector<std::string>{"预计提前还款时间与第一次还款时间有矛盾，请查实!"});
}

TEST_F(ErrorReport, AnAcceptedPrepaymentPassesThroughSilently) {
    const auto outcome = classes::Counter::tqCount(50, 240, 0.0756, 2008, 1, 2013, 1, 0, 0, 0, kZh);
    ASSERT_FALSE(outcome.refused());
    EXPECT_EQ(classes::reportRefusal(events, outcome), outcome.result());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ErrorReport, AMessageOfTheChecksTravelsAsItIs) {
    classes::reportError(events, "请填写完整信息!");
    EXPECT_EQ(messages, std::vector<std::string>{"请填写完整信息!"});
}

}  // namespace
