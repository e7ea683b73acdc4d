// Scrolling the detail table: the scroll range from the stacked rows, a twelve-month
// list that only scrolls once opened rows make it taller than its window, the wheel by
// whole rows and only over the table, the keys, and the thumb's drag.
#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <vector>

#include "components/list_scroll_bar.h"
#include "components/lv_table.h"
#include "components/message_window.h"
#include "components/rate_list.h"
#include "components/session.h"
#include "components/title_button.h"
#include "detail_stage.h"
#include "rates/lv.h"
#include "rates/rate_lists.h"

namespace {

using DetailScroll = resultstest::DetailStage;

// One notch of a mouse wheel, as the host hands it on: three lines.
constexpr int kNotch = 3;

// The list is where the thumb says (after a drag or a restack, which scroll to the
// thumb's fraction in hundredths), and the number is a number.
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

// The thumb stands where the list is (after the wheel or a key, which move the list by
// rows and the thumb after it).
void expectThumbFollows(const vnl::components::table& t) {
    const vnl::components::listScrollBar* bar = t.scrollBar();
    ASSERT_NE(bar, nullptr);
    const double range = t.contentHeight() - t.windowHeight();
    EXPECT_NEAR(bar->thumbY(), (bar->track() - bar->thumbHeight()) * t.offset() / range, 1e-9);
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
    wheel(-kNotch);
    EXPECT_DOUBLE_EQ(listY(), -3 * 24) << "a notch is three rows";
    expectThumbFollows(table());
    wheel(-1);
    EXPECT_DOUBLE_EQ(listY(), -4 * 24) << "a line is one row";

    // An arrow steps one month's share of the track and scrolls without rounding.
    const double before = bar.thumbY();
    clickOn(*bar.downbtn(), QPointF(6, 6));
    const double stepped = before + bar.track() / 360;
    EXPECT_DOUBLE_EQ(bar.thumbY(), stepped);
    EXPECT_NEAR(listY(), -(360 * 24 - 288) * stepped / range, 1e-9);

    const QPointF thumb = bar.drager()->localToGlobal(QPointF(6, 2));
    drag(thumb, thumb + QPointF(0, 50));
    EXPECT_NEAR(bar.thumbY(), stepped + 50, 1e-9);
    expectFollowsThumb(table());
    // The drag left the list between two rows: a notch still moves by whole rows, from
    // the row cut by the window's top edge.
    const double top = std::floor(table().offset() / 24);
    ASSERT_NE(top * 24, table().offset());
    wheel(-kNotch);
    EXPECT_DOUBLE_EQ(table().offset(), (top + 3) * 24);
    wheel(kNotch);
    EXPECT_DOUBLE_EQ(table().offset(), top * 24);
    wheel(10000);
    EXPECT_DOUBLE_EQ(listY(), 0);
    EXPECT_DOUBLE_EQ(bar.thumbY(), 0);
}

// Rows a wheel notch shows, by where they stand in the window on the stage.
struct Seen {
    std::vector<bool> rows;
    // Marks the rows of the opened combination months that lie wholly inside the window
    // and have been made (a month makes its rows only once it shows).
    void look(const resultstest::DetailStage& t) {
        const QRectF window = t.table().listMask()->bounds(t.stage.root());
        for (std::size_t m = 0; m < t.table().items().size(); ++m) {
            const vnl::components::tableItem& month = *t.table().items()[m];
            const vnl::components::listItem* parts[] = {month.hjItem(), month.syItem(), month.gjjItem()};
            for (std::size_t k = 0; k < 3; ++k) {
                const double y = month.localToGlobal(QPointF(0, 24.0 * k)).y();
                if (y < window.top() - 1e-6 || y + 24 > window.bottom() + 1e-6) continue;
                EXPECT_NE(parts[k], nullptr) << "month " << m << " row " << k << " shows unmade";
                if (parts[k]) rows[3 * m + k] = true;
            }
        }
    }
};

TEST_F(DetailScroll, NotchByNotchTheWheelShowsEveryRowOfAnOpenedThirtyYearCombination) {
    combination(700000, 0.049, 360, 500000, 0.031, 360);
    collapseAll();
    ASSERT_DOUBLE_EQ(table().contentHeight(), 360 * 72);
    ASSERT_DOUBLE_EQ(table().windowHeight(), 288);
    const double range = 360 * 72 - 288;

    Seen seen{std::vector<bool>(3 * 360, false)};
    seen.look(*this);
    int notches = 0;
    for (double before = table().offset(); notches < 1000; ++notches) {
        wheel(-kNotch);
        const double moved = table().offset() - before;
        if (moved == 0) break;
        EXPECT_LE(moved, 3 * 24) << "notch " << notches;
        if (table().offset() < range) {
            EXPECT_DOUBLE_EQ(moved, 3 * 24) << "notch " << notches;
        }
        expectThumbFollows(table());
        seen.look(*this);
        before = table().offset();
    }
    EXPECT_EQ(notches, static_cast<int>(std::ceil(range / 72)));
    EXPECT_DOUBLE_EQ(table().offset(), range) << "the last notch ends on the last row";
    for (std::size_t r = 0; r < seen.rows.size(); ++r)
        EXPECT_TRUE(seen.rows[r]) << "month " << r / 3 << " row " << r % 3 << " never showed";
    ASSERT_NE(item(359).gjjItem(), nullptr);
    EXPECT_DOUBLE_EQ(item(359).gjjItem()->localToGlobal(QPointF(0, 24)).y(),
                     table().listMask()->bounds(stage.root()).bottom())
        << "the last month's last row stands at the window's foot";

    // And back up, notch by notch, to the first row.
    Seen back{std::vector<bool>(3 * 360, false)};
    back.look(*this);
    for (int n = 0; n < notches; ++n) {
        wheel(kNotch);
        back.look(*this);
    }
    EXPECT_DOUBLE_EQ(table().offset(), 0);
    for (std::size_t r = 0; r < back.rows.size(); ++r)
        EXPECT_TRUE(back.rows[r]) << "going up, month " << r / 3 << " row " << r % 3 << " never showed";
}

TEST_F(DetailScroll, KeysScrollByARowAWindowOrToEitherEnd) {
    oneLoan(1000000, 0.049, 360);
    const double end = 360 * 24 - 288;
    struct Step {
        int key;
        double offset;
    };
    const Step steps[] = {
        {Qt::Key_Down, 24}, {Qt::Key_Down, 48},  {Qt::Key_PageDown, 48 + 288}, {Qt::Key_Up, 312},
        {Qt::Key_End, end}, {Qt::Key_Down, end}, {Qt::Key_PageDown, end},      {Qt::Key_PageUp, end - 288},
        {Qt::Key_Home, 0},  {Qt::Key_Up, 0},     {Qt::Key_PageUp, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(table().scrollForKey(s.key)) << "a scroll key is the list's, also at its end";
        EXPECT_DOUBLE_EQ(table().offset(), s.offset);
        expectThumbFollows(table());
        const int top = static_cast<int>(s.offset / 24);
        EXPECT_TRUE(item(top).revealed() && item(top + 11).revealed()) << "the rows in the window are made";
    }
    for (int other : {Qt::Key_Left, Qt::Key_Return, Qt::Key_A, Qt::Key_Tab})
        EXPECT_FALSE(table().scrollForKey(other)) << other;

    // Between two rows after a drag: a row down is the next row boundary, a row up the one above.
    stage.run([&] { table().scrollList(0.3); });
    const double at = table().offset();
    ASSERT_NE(std::floor(at / 24) * 24, at);
    EXPECT_TRUE(table().scrollForKey(Qt::Key_Down));
    EXPECT_DOUBLE_EQ(table().offset(), (std::floor(at / 24) + 1) * 24);
    stage.run([&] { table().scrollList(0.3); });
    EXPECT_TRUE(table().scrollForKey(Qt::Key_Up));
    EXPECT_DOUBLE_EQ(table().offset(), std::floor(at / 24) * 24);

    // Twelve months all show: the keys are free for something else.
    oneLoan(120000, 0.049, 12);
    for (int key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) EXPECT_FALSE(table().scrollForKey(key)) << key;
    EXPECT_DOUBLE_EQ(listY(), 0);
}

TEST_F(DetailScroll, TheWheelGoesOnlyToTheTableUnderThePointer) {
    oneLoan(1000000, 0.049, 240);
    const QPointF beside[] = {head().localToGlobal(QPointF(200, 8)), panel->rbn1()->localToGlobal(QPointF(5, 5)),
                              QPointF(20, 20), QPointF(kSlotX + 200, kSlotY + 400)};
    for (QPointF p : beside) {
        stage.wheel(p, -kNotch);
        EXPECT_DOUBLE_EQ(listY(), 0) << "off the table at " << p.x() << ", " << p.y();
    }
    // On the scroll bar's bare track, too.
    const vnl::components::listScrollBar& bar = *table().scrollBar();
    stage.wheel(bar.localToGlobal(QPointF(6, bar.track() / 2 + 12)), -kNotch);
    EXPECT_DOUBLE_EQ(listY(), -72);

    stage.run([&] { slot->setVisible(false); });
    wheel(-kNotch);
    EXPECT_DOUBLE_EQ(listY(), -72) << "another result tab shows";
    stage.run([&] { slot->setVisible(true); });

    vnl::components::window* message = nullptr;
    stage.run([&] { message = vnl::components::window::show(stage, QStringLiteral("请填写完整信息!")); });
    ASSERT_NE(message, nullptr);
    wheel(-kNotch);
    EXPECT_DOUBLE_EQ(listY(), -72) << "the modal area is under the pointer";
    stage.run([&] { message->destory(); });
    wheel(-kNotch);
    EXPECT_DOUBLE_EQ(listY(), -144);
}

TEST_F(DetailScroll, WithARateViewOpenEachTakesTheWheelOverItself) {
    oneLoan(1000000, 0.049, 240);
    // A commercial rate view over the table's left half.
    vnl::LvTable* view = nullptr;
    stage.run([&] {
        view = vnl::LvTable::open(stage, QPointF(290, 100), rates::reArrayLv(classes::Lv::getLv2()[0]), nullptr);
    });
    ASSERT_NE(view, nullptr);
    stage.tick();
    const vnl::components::rateList& rates = *view->table();
    ASSERT_NE(rates.scrollBar(), nullptr);

    const QPointF overView = view->localToGlobal(QPointF(120, 100));
    const QPointF overTable = table().localToGlobal(QPointF(330, 250));
    ASSERT_GT(overTable.x(), view->localToGlobal(QPointF(252, 0)).x()) << "beside the view (in its hit area)";
    stage.wheel(overView, -kNotch);
    EXPECT_DOUBLE_EQ(rates.offset(), 3 * 30) << "the view's list, three rows";
    EXPECT_DOUBLE_EQ(listY(), 0) << "not the table beneath";
    stage.wheel(view->localToGlobal(QPointF(60, 10)), -1);
    EXPECT_DOUBLE_EQ(rates.offset(), 4 * 30) << "over the view's title";

    stage.wheel(overTable, -kNotch);
    EXPECT_DOUBLE_EQ(listY(), -72) << "the table beside the view";
    EXPECT_DOUBLE_EQ(rates.offset(), 4 * 30);

    // Closed (without a pick), the view no longer stands between the wheel and the table.
    clickOn(*view->closeButton());
    ASSERT_FALSE(view->isAlive());
    stage.wheel(overView, -kNotch);
    EXPECT_DOUBLE_EQ(listY(), -144);
}

}  // namespace
