// Scrolling the detail table: the scroll range from the stacked rows, a twelve-month
// list that only scrolls once opened rows make it taller than its window, the wheel and
// when it must not act, and the thumb's drag.
#include <gtest/gtest.h>

#include <cmath>

#include "components/list_scroll_bar.h"
#include "components/message_window.h"
#include "components/session.h"
#include "detail_stage.h"

namespace {

using DetailScroll = resultstest::DetailStage;

// The list is where the thumb says, and the number is a number.
void expectFollowsThumb(const vnl::components::table& t) {
    const double y = t.listItems()->y();
    ASSERT_TRUE(std::isfinite(y));
    const vnl::components::listScrollBar* bar = t.scrollBar();
    const double range = t.contentHeight() - 288;
    if (!bar) {
        EXPECT_DOUBLE_EQ(y, 0);
        return;
    }
    const double fraction = std::ceil(100 * bar->thumbY() / (bar->track() - bar->thumbHeight())) / 100;
    EXPECT_NEAR(y, -range * std::min(fraction, 1.0), 1e-9);
}

TEST_F(DetailScroll, AListThatFitsHasNoRangeWhateverTheWheelDoes) {
    // The empty table at start, then exactly twelve months.
    for (int step = 0; step < 2; ++step) {
        if (step == 1) combination(120000, 0.06, 12, 60000, 0.045, 12);
        EXPECT_EQ(table().scrollBar(), nullptr);
        wheel(-30);
        wheel(30);
        EXPECT_DOUBLE_EQ(listY(), 0);
    }
    stage.run([&] { session().events.broadcastEvent(vnl::events::SetHeight{}); });
    EXPECT_DOUBLE_EQ(listY(), 0);
}

TEST_F(DetailScroll, OpenedRowsMakeATwelveMonthListScroll) {
    combination(120000, 0.06, 12, 60000, 0.045, 12);
    clickOn(row(10), QPointF(200, 12));
    ASSERT_TRUE(item(10).isOpen());
    EXPECT_DOUBLE_EQ(table().contentHeight(), 12 * 24 + 48);
    const vnl::components::listScrollBar* bar = table().scrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->thumbHeight(), bar->track() * 288 / (12 * 24 + 48));

    wheel(-1000);
    EXPECT_DOUBLE_EQ(listY(), -48) << "down to the last part row";
    expectFollowsThumb(table());

    collapseAll();  // month 10 stays open, all others open too
    EXPECT_DOUBLE_EQ(table().contentHeight(), 12 * 72);
    bar = table().scrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->thumbHeight(), bar->track() * 288 / (12 * 72));
    expectFollowsThumb(table());
    wheel(-1000);
    EXPECT_DOUBLE_EQ(listY(), -(12 * 72 - 288));

    collapseAll();
    EXPECT_EQ(table().scrollBar(), nullptr);
    EXPECT_DOUBLE_EQ(listY(), 0);
}

TEST_F(DetailScroll, WheelArrowsAndDragMoveTheListInStep) {
    oneLoan(1000000, 0.049, 360);
    const vnl::components::listScrollBar& bar = *table().scrollBar();
    const double range = bar.track() - bar.thumbHeight();
    wheel(-7);
    EXPECT_DOUBLE_EQ(bar.thumbY(), 7);
    EXPECT_DOUBLE_EQ(listY(), -(360 * 24 - 288) * (std::ceil(100 * 7 / range) / 100));

    // An arrow steps one month's share of the track and scrolls without rounding.
    clickOn(*bar.downbtn(), QPointF(6, 6));
    const double stepped = 7 + bar.track() / 360;
    EXPECT_DOUBLE_EQ(bar.thumbY(), stepped);
    EXPECT_NEAR(listY(), -(360 * 24 - 288) * stepped / range, 1e-9);

    const QPointF thumb = bar.drager()->localToGlobal(QPointF(6, 2));
    drag(thumb, thumb + QPointF(0, 50));
    EXPECT_NEAR(bar.thumbY(), stepped + 50, 1e-9);
    expectFollowsThumb(table());
    wheel(10000);
    EXPECT_DOUBLE_EQ(listY(), 0);
}

TEST_F(DetailScroll, TheWheelIsIgnoredWhenSwitchedOffHiddenOrUnderAMessage) {
    oneLoan(1000000, 0.049, 240);
    session().tableWheelEnabled = false;
    wheel(-20);
    EXPECT_DOUBLE_EQ(listY(), 0) << "a rate table view is open";
    session().tableWheelEnabled = true;

    stage.run([&] { slot->setVisible(false); });
    wheel(-20);
    EXPECT_DOUBLE_EQ(listY(), 0) << "another result tab shows";
    stage.run([&] { slot->setVisible(true); });

    vnl::components::window* message = nullptr;
    stage.run([&] { message = vnl::components::window::show(stage, QStringLiteral("请填写完整信息!")); });
    ASSERT_NE(message, nullptr);
    wheel(-20);
    EXPECT_DOUBLE_EQ(listY(), 0) << "the modal area is under the pointer";
    stage.run([&] { message->destory(); });

    // Anywhere else the table follows the wheel, also with the pointer off the table.
    stage.wheel(QPointF(20, 20), -20);
    EXPECT_LT(listY(), 0);
    expectFollowsThumb(table());
}

}  // namespace
