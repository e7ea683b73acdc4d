// The rate table views: their layout, picking a rate into the form's field, the wide
// cell, inert cells without a rate, closing, the wheel and the keys.
#include "components/lv_table.h"
#include "components/list_scroll_bar.h"
#include "components/lv_table3.h"
#include "components/message_window.h"
#include "components/panel_keys.h"
#include "components/rate_cell.h"
#include "components/rate_list.h"
#include "components/session.h"
#include "components/table_item2.h"
#include "components/table_item3.h"
#include "components/text_input.h"
#include "components/title_button.h"
#include "overlay_stage.h"
#include "rates/lv.h"
#include "rates/rate_lists.h"
#include "support/pixels.h"
#include "surface/text_field.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using vnl::components::rateCell;
using vnl::components::tableItem2;
using vnl::components::tableItem3;
using Rates = std::vector<std::string>;

rates::RateList builtIn(int which) { return rates::reArrayLv(classes::Lv::getLv2()[which]); }
rates::RateList commercial() { return builtIn(0); }
rates::RateList providentFund() { return builtIn(1); }

// Where the rate buttons open the views, on the stage.
constexpr QPointF kAt{150, 100};

struct RateViews : uitest::OverlayStage {
    vnl::components::textInput* field = nullptr;
    // Something beneath the view's area, outside its hit area, and something under its body.
    surface::DisplayObject* beyond = nullptr;
    surface::DisplayObject* underBody = nullptr;
    int beyondPresses = 0, underBodyPresses = 0;

    void SetUp() override {
        OverlayStage::SetUp();
        stage.run([&] {
            field = panel->createChild<vnl::components::textInput>("t3", 30);
            field->setPosition(20, 300);
            field->setText(QStringLiteral("7.20"));
            field->lvData({"7.20", "7.56", "7.38"});
            beyond = stage.root()->createChild("beyond", 2);
            vnl::Dessin::arrondisPlace(*beyond, 640, 20, 40, 20, 0, 0x3366CC, 100);
            beyond->setOnPress([this] { ++beyondPresses; });
            underBody = stage.root()->createChild("underBody", 3);
            vnl::Dessin::arrondisPlace(*underBody, 250, 125, 40, 20, 0, 0x3366CC, 100);
            underBody->setOnPress([this] { ++underBodyPresses; });
        });
    }

    template <class V>
    V* open(rates::RateList list) {
        V* view = nullptr;
        stage.run([&] { view = V::open(stage, kAt, std::move(list), field); });
        return view;
    }
    vnl::LvTable* openCommercial(rates::RateList list = commercial()) { return open<vnl::LvTable>(std::move(list)); }
    vnl::LvTable3* openProvidentFund(rates::RateList list = providentFund()) {
        return open<vnl::LvTable3>(std::move(list));
    }
    vnl::RateView* shown() const { return dynamic_cast<vnl::RateView*>(win->childAt(vnl::RateView::kDepth)); }

    template <class Row>
    Row* row(vnl::RateView& view, int i) const {
        return dynamic_cast<Row*>(view.table()->row(i));
    }
    // Takes the view's list to its bottom at one go, as the End key does.
    void scrollToBottom(vnl::RateView& view) {
        stage.run([&] { ASSERT_TRUE(view.scrollForKey(Qt::Key_End)); });
    }
    void expectField(const QString& text, const Rates& lvData) {
        EXPECT_EQ(field->text(), text);
        EXPECT_EQ(field->lvData(), lvData);
    }
};

// ---- layout ---------------------------------------------------------------------------

struct Caption {
    const char* text;
    double x;
};
struct LayoutCase {
    const char* what;
    bool commercial;
    double closeX, listWidth, hitWidth;
    std::vector<Caption> captions;
    std::vector<double> cellXs;  // lv1, (lv35,) lv2
};

TEST_F(RateViews, LayoutOfBothViews) {
    const std::vector<LayoutCase> cases = {
        {"commercial",
         true,
         236.2,
         242,
         466,
         {{"年 限 ", 28}, {"1-3年", 113.7}, {"3-5年", 157.1}, {"5-30年", 197.9}},
         {101.05, 144.7, 188.4}},
        {"provident fund",
         false,
         196.2,
         200,
         391,
         {{"年 限 ", 28}, {"1-5年", 114.2}, {"5-30年", 159.1}},
         {101.05, 144.7}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        vnl::RateView* view = c.commercial ? static_cast<vnl::RateView*>(openCommercial())
                                           : static_cast<vnl::RateView*>(openProvidentFund());
        ASSERT_EQ(view, shown());
        EXPECT_EQ(view->name(), "LvTable");
        EXPECT_EQ(view->localToGlobal({0, 0}), kAt);
        EXPECT_EQ(session().registry.get(vnl::keys::lvTable), view);

        auto* caption = view->childAs<surface::TextField>("caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), "年利率");
        EXPECT_EQ(QPointF(caption->x(), caption->y()), QPointF(7.5, 7));
        EXPECT_EQ(QPointF(view->closeButton()->x(), view->closeButton()->y()), QPointF(c.closeX, 12.9));
        for (std::size_t i = 0; i < c.captions.size(); ++i) {
            auto* column = view->childAs<surface::TextField>("column" + std::to_string(i));
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(column->text(), QString::fromUtf8(c.captions[i].text));
            EXPECT_EQ(QPointF(column->x(), column->y()), QPointF(c.captions[i].x, 30));
        }
        EXPECT_EQ(view->hitAreas()->bounds(view), QRectF(0, 0, c.hitWidth, 356));

        auto* list = view->table();
        EXPECT_EQ(QPointF(list->x(), list->y()), QPointF(5, 46.2));
        EXPECT_EQ(list->listMask()->bounds(list), QRectF(0, 0, c.listWidth + 1, 150));
        EXPECT_EQ(list->bg()->bounds(list), QRectF(0, 0, c.listWidth, 150));
        ASSERT_NE(list->scrollBar(), nullptr) << "more than five periods scroll";
        EXPECT_EQ(QPointF(list->scrollBar()->x(), list->scrollBar()->y()),
                  QPointF(c.listWidth - vnl::components::listScrollBar::kWidth + 2, 0.5));
        EXPECT_DOUBLE_EQ(list->scrollBar()->thumbHeight(), list->scrollBar()->track() * 5 / (c.commercial ? 16 : 8));

        for (int i : {0, 1, 4}) {
            auto* r = list->row(i);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(QPointF(r->x(), r->y()), QPointF(1, i * 30));
        }
        std::vector<rateCell*> cells;
        if (auto* r = row<tableItem2>(*view, 0)) cells = {r->lv1(), r->lv35(), r->lv2()};
        if (auto* r = row<tableItem3>(*view, 0)) cells = {r->lv1(), r->lv2()};
        ASSERT_EQ(cells.size(), c.cellXs.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_DOUBLE_EQ(cells[i]->x(), c.cellXs[i]);
            EXPECT_EQ(cells[i]->bg()->width(), rateCell::kWidth);
        }
        if (auto* r = row<tableItem2>(*view, 0)) {
            EXPECT_EQ(r->lv1()->txt()->text(), "7.20%");
            EXPECT_EQ(r->lv35()->txt()->text(), "7.38%");
            EXPECT_EQ(r->lv2()->txt()->text(), "7.56%");
            EXPECT_TRUE(r->line()->visible());
        } else {
            EXPECT_EQ(row<tableItem3>(*view, 0)->lv1()->txt()->text(), "4.59%");
            EXPECT_EQ(row<tableItem3>(*view, 0)->lv2()->txt()->text(), "5.04%");
        }
    }
}

TEST_F(RateViews, DrawsGreenFrameWhiteBodyAndLightsTheHoveredCell) {
    vnl::LvTable* view = openCommercial();
    rateCell* cell = row<tableItem2>(*view, 1)->lv35();
    const QPointF inCell = cell->localToGlobal({30, 3});
    QImage img = stage.renderFull();
    // The title bar's edge lies on whole pixels of a view at a whole position; the body's
    // is a hairline from 0.5 to 1.5, half of pixel 1 green and half white.
    const QPointF titleEdge = view->localToGlobal({0.5, 12});
    const QPointF bodyEdge = view->localToGlobal({1.5, 100});
    const QPointF inside = view->localToGlobal({30, 200});
    uitest::expectPixels(img,
                         {
                             {"title bar's left edge", int(titleEdge.x()), int(titleEdge.y()), vnl::palette::kGreen},
                             {"inside the body", int(inside.x()), int(inside.y()), vnl::palette::kWhite},
                             {"a cell not hovered", int(inCell.x()), int(inCell.y()), vnl::palette::kWhite},
                         });
    EXPECT_LE(uitest::channelDistance(uitest::rgbAt(img, int(bodyEdge.x()), int(bodyEdge.y())), 0xC4DD80), 2)
        << "half green, half white";
    stage.pointerMove(inCell);
    stage.tick();
    img = stage.renderFull();
    uitest::expectPixels(img, {{"hovered cell", int(inCell.x()), int(inCell.y()), rateCell::kOver}});
    stage.pointerMove(view->localToGlobal({30, 100}));
    stage.tick();
    img = stage.renderFull();
    uitest::expectPixels(img, {{"the cell left", int(inCell.x()), int(inCell.y()), vnl::palette::kWhite}});
}

TEST_F(RateViews, ShortLabelsSitOnOneLineLongOnesWrapFromTheTop) {
    vnl::LvTable* view = openCommercial();
    scrollToBottom(*view);
    // Item 0 "2007.8.22上限" (11 characters); item 12 "2005.3.17-2006.4.27上限" (21).
    surface::TextField* shortLabel = row<tableItem2>(*view, 0)->yearLmt();
    surface::TextField* longLabel = row<tableItem2>(*view, 12)->yearLmt();
    EXPECT_EQ(shortLabel->text(), "2007.8.22上限");
    EXPECT_EQ(shortLabel->y(), 7);
    EXPECT_EQ(longLabel->text(), "2005.3.17-2006.4.27上限");
    EXPECT_EQ(longLabel->y(), 2);
    EXPECT_EQ(longLabel->fieldWidth(), 94.5);
    EXPECT_LT(shortLabel->textHeight(), 1.5 * shortLabel->lineHeight());
    EXPECT_GT(longLabel->textHeight(), 1.5 * longLabel->lineHeight()) << "wraps onto a second line";
    // Exactly sixteen characters is still one line.
    vnl::LvTable3* pf = openProvidentFund(
        {{QStringLiteral("4.59"), QStringLiteral("5.04"), std::nullopt, QStringLiteral("2005.3.17-2006.5")}});
    EXPECT_EQ(row<tableItem3>(*pf, 0)->yearLmt()->y(), 7);
}

// ---- picking ----------------------------------------------------------------------------

struct PickCase {
    const char* what;
    bool commercial;
    int row;
    const char* cell;
    QString text;
    Rates lvData;
};

TEST_F(RateViews, APickFillsTheFieldAndItsBandRatesAndCloses) {
    const std::vector<PickCase> cases = {
        {"7.20% enters 7.2", true, 0, "lv1", "7.2", {"7.20", "7.56", "7.38"}},
        {"3-5 years", true, 1, "lv35", "6.27", {"6.12", "6.43", "6.27"}},
        {"5-30 years", true, 4, "lv2", "7.2", {"6.75", "7.20", "6.93"}},
        {"provident fund, 4.50% enters 4.5", false, 1, "lv1", "4.5", {"4.50", "4.95"}},
        {"provident fund, long band", false, 3, "lv2", "4.77", {"4.32", "4.77"}},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText(QStringLiteral("1"));
        field->lvData({});
        vnl::RateView* view = c.commercial ? static_cast<vnl::RateView*>(openCommercial())
                                           : static_cast<vnl::RateView*>(openProvidentFund());
        auto* cell = view->table()->row(c.row)->childAs<rateCell>(c.cell);
        ASSERT_NE(cell, nullptr);
        clickOn(*cell->bg());
        expectField(c.text, c.lvData);
        EXPECT_EQ(field->oldVal(), c.text) << "the program's text, as if the form had set it";
        EXPECT_FALSE(view->isAlive());
        EXPECT_EQ(win->childAt(0), nullptr);
    }
}

TEST_F(RateViews, APeriodWithoutMiddleBandHasOneWideCellThatServesBothBands) {
    vnl::LvTable* view = openCommercial();
    // Items 14 and 15: "2005.1.1-3.16" (4.95 / 5.31) and "2005.1.1日前" (4.77 / 5.04),
    // made once they come into sight.
    scrollToBottom(*view);
    auto* wide = row<tableItem2>(*view, 14);
    auto* full = row<tableItem2>(*view, 13);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->yearLmt()->text(), "2005.1.1-3.16");
    EXPECT_EQ(wide->lv1()->bg()->width(), tableItem2::kWideCell);
    EXPECT_EQ(wide->lv1()->txt()->fieldWidth(), tableItem2::kWideCell);
    EXPECT_EQ(wide->lv1()->txt()->text(), "4.95%");
    EXPECT_FALSE(wide->lv35()->visible());
    EXPECT_FALSE(wide->line()->visible());
    EXPECT_TRUE(full->lv35()->visible());
    EXPECT_TRUE(full->line()->visible());

    // A click under the "3-5年" column lands on the wide cell.
    click(wide->localToGlobal({tableItem2::kCellX2 + 20, 15}));
    expectField("4.95", {"4.95", "5.31", "4.95"});
    EXPECT_FALSE(view->isAlive());
}

TEST_F(RateViews, CellsWithoutARateShowNothingAndDoNotReact) {
    using R = rates::RateText;
    const R none;
    const rates::RateList sy = {
        {none, none, none, QStringLiteral("2008.1.1")},  // a feed period without levels
        {QStringLiteral("6.00"), none, QStringLiteral("6.10"), QStringLiteral("2008.2.1")},
        {QStringLiteral("abc"), QStringLiteral("6.20"), QStringLiteral("6.30"), QStringLiteral("2008.3.1")},
    };
    struct InertCase {
        int row;
        const char* cell;
        const char* shows;
    };
    const std::vector<InertCase> cases = {{0, "lv1", ""}, {0, "lv2", ""}, {1, "lv2", ""}, {2, "lv1", "abc%"}};
    for (const InertCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + c.cell);
        vnl::LvTable* view = openCommercial(sy);
        auto* cell = view->table()->row(c.row)->childAs<rateCell>(c.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->txt()->text(), QString::fromUtf8(c.shows));
        EXPECT_FALSE(cell->reacts());
        const QImage before = stage.renderFull();
        stage.pointerMove(cell->localToGlobal({20, 3}));
        stage.tick();
        EXPECT_EQ(stage.renderFull(), before) << "no hover light";
        clickOn(*cell->bg());
        EXPECT_TRUE(view->isAlive()) << "the click did nothing";
        expectField("7.20", {"7.20", "7.56", "7.38"});
    }
    // The rates that are there still pick, the absent one stored as nothing.
    clickOn(*row<tableItem2>(*shown(), 1)->lv1()->bg());
    expectField("6", {"6.00", "", "6.10"});

    vnl::LvTable3* pf = openProvidentFund({{none, none, none, QStringLiteral("2008.1.1")}});
    EXPECT_EQ(row<tableItem3>(*pf, 0)->lv1()->txt()->text(), "");
    clickOn(*row<tableItem3>(*pf, 0)->lv1()->bg());
    EXPECT_TRUE(pf->isAlive());
}

TEST_F(RateViews, ATargetFieldThatDiedIsNotWrittenTo) {
    vnl::LvTable* view = openCommercial();
    auto gone = field->weak<vnl::components::textInput>();
    stage.run([&] { field->remove(); });
    ASSERT_FALSE(session().lvInput);
    // A new field at the same place is not the target either.
    stage.run([&] { field = panel->createChild<vnl::components::textInput>("t3", 30); });
    clickOn(*row<tableItem2>(*view, 0)->lv1()->bg());
    EXPECT_FALSE(gone);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->lvData().empty());
    EXPECT_FALSE(view->isAlive()) << "the pick still closes the view";
}

// ---- closing ----------------------------------------------------------------------------

TEST_F(RateViews, PressesInsideTheHitAreaKeepItOpenOutsideCloseAndReachBeneath) {
    vnl::LvTable* view = openCommercial();
    // On the body, between the cells: the view takes it, nothing beneath reacts.
    click(underBody->bounds(stage.root()).center());
    EXPECT_TRUE(view->isAlive());
    EXPECT_EQ(underBodyPresses, 0);
    EXPECT_EQ(stage.cursor(), surface::Cursor::Arrow) << "the body is no button";
    EXPECT_FALSE(view->isAddListener());
    // 100 to the right of the view, inside its hit area.
    click(view->localToGlobal({251 + 100, 100}));
    EXPECT_TRUE(view->isAlive());
    // Out of the hit area the watch arms; back in, it disarms.
    stage.pointerMove(beyond->bounds(stage.root()).center());
    stage.tick();
    EXPECT_TRUE(view->isAddListener());
    stage.pointerMove(view->localToGlobal({300, 300}));
    stage.tick();
    EXPECT_FALSE(view->isAddListener());
    // Outside the hit area, on something beneath.
    click(beyond->bounds(stage.root()).center());
    EXPECT_FALSE(view->isAlive());
    EXPECT_EQ(beyondPresses, 1);
    // Once closed, presses outside do nothing more.
    click(beyond->bounds(stage.root()).center());
    EXPECT_EQ(beyondPresses, 2);
}

TEST_F(RateViews, OneViewAtATime) {
    vnl::LvTable* sy = openCommercial();
    vnl::LvTable3* gjj = openProvidentFund();
    EXPECT_FALSE(sy->isAlive());
    EXPECT_EQ(shown(), gjj);
    EXPECT_EQ(session().registry.get(vnl::keys::lvTable), gjj);
    // The replaced view's outside watch went with it: a press outside closes the new one once.
    stage.tick();
    click({690, 440});
    EXPECT_FALSE(gjj->isAlive());
}

// ---- the wheel --------------------------------------------------------------------------

TEST_F(RateViews, TheWheelOverTheViewScrollsItsListByWholeRows) {
    vnl::LvTable* view = openCommercial();
    auto* list = view->table();
    auto* bar = list->scrollBar();
    const double d = bar->track() - bar->thumbHeight();
    const double end = 16 * 30 - 150;
    // Far from the view: nothing scrolls.
    stage.pointerMove({690, 440});
    stage.tick();
    stage.wheel(stage.pointer(), -3);
    EXPECT_EQ(list->offset(), 0);

    // A notch over the view: three rows, and the thumb follows. Notch by notch every
    // period comes into the window, and the last notch ends on the last row.
    std::vector<bool> seen(16, false);
    auto look = [&] {
        for (int i = 0; i < 16; ++i)
            if (i * 30 >= list->offset() - 1e-9 && i * 30 + 30 <= list->offset() + 150 + 1e-9) {
                EXPECT_NE(list->row(i), nullptr) << i;
                seen[static_cast<std::size_t>(i)] = true;
            }
    };
    look();
    const double offsets[] = {90, 180, 270, end, end};
    for (double want : offsets) {
        stage.wheel(view->localToGlobal({100, 100}), -3);
        EXPECT_DOUBLE_EQ(list->offset(), want);
        EXPECT_DOUBLE_EQ(bar->thumbY(), d * want / end);
        look();
    }
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(seen[static_cast<std::size_t>(i)]) << "period " << i << " never showed";

    // Off the view, in its hit area or beyond it, the wheel leaves it alone.
    stage.wheel(view->localToGlobal({251 + 100, 100}), 3);
    stage.wheel({690, 440}, 3);
    EXPECT_DOUBLE_EQ(list->offset(), end);
    stage.wheel(view->localToGlobal({100, 10}), 1000);
    EXPECT_EQ(list->offset(), 0) << "over the title, up to the first row";
    EXPECT_EQ(bar->thumbY(), 0);
}

TEST_F(RateViews, KeysScrollTheListByARowAWindowOrToEitherEnd) {
    vnl::LvTable* view = openCommercial();
    const double end = 16 * 30 - 150;
    struct Step {
        int key;
        double offset;
    };
    const Step steps[] = {{Qt::Key_Down, 30},      {Qt::Key_PageDown, 180},     {Qt::Key_Up, 150}, {Qt::Key_End, end},
                          {Qt::Key_PageDown, end}, {Qt::Key_PageUp, end - 150}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(view->scrollForKey(s.key));
        EXPECT_DOUBLE_EQ(view->table()->offset(), s.offset);
    }
    EXPECT_FALSE(view->scrollForKey(Qt::Key_Right));
    EXPECT_FALSE(view->scrollForKey(Qt::Key_Space));

    rates::RateList five = commercial();
    five.resize(5);
    vnl::LvTable* small = openCommercial(five);
    EXPECT_FALSE(small->scrollForKey(Qt::Key_Down)) << "every row shows";
    EXPECT_FALSE(small->scrollForKey(Qt::Key_End));
}

// Enter is not for the form beneath while the view covers it (there it calculates).
TEST_F(RateViews, EnterGoesNoFurtherThanAnOpenView) {
    int beneath = 0;
    stage.run([&] {
        stage.root()->setOnKey([&](int key, int, const QString&) { return key == Qt::Key_Return && ++beneath; });
    });
    stage.setFocus(field->input());
    openCommercial();
    EXPECT_TRUE(stage.keyPress(Qt::Key_Return));
    EXPECT_EQ(beneath, 0);
    stage.keyPress(Qt::Key_Escape);
    stage.keyPress(Qt::Key_Return);
    EXPECT_EQ(beneath, 1) << "closed, Enter is the form's again";
}

// ---- a pick needs a click of its own ----------------------------------------------------

TEST_F(RateViews, TheSecondClickOfTheOpeningDoubleClickPicksNothing) {
    surface::ManualClock clock;
    stage.setClock(clock.source());
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A button beneath where a rate cell will be, opening the view on its release, as the
    // forms' rate buttons do.
    vnl::LvTable* view = nullptr;
    const QPointF onCell = kAt + QPointF(5 + tableItem2::kCellX3 + 20, 46.2 + 3 * 30 + 15);
    stage.run([&] {
        surface::DisplayObject* button = stage.root()->createChild("btn", 4);
        vnl::Dessin::arrondisPlace(*button, onCell.x() - 8, onCell.y() - 7, 16, 14, 0, 0x88BB00, 100);
        button->setOnRelease([&] { view = vnl::LvTable::open(stage, kAt, commercial(), field); });
    });
    struct Case {
        const char* what;
        int afterMs;
        QPointF moved;
        bool picks;
    };
    const Case cases[] = {
        {"a double click on the button", interval / 4, {}, false},
        {"at the very end of the interval", interval, {1, -1}, false},
        {"after the interval", interval + 1, {}, true},
        {"at once, but on another spot", 10, {-12, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText(QStringLiteral("7.20"));
        field->lvData({"7.20", "7.56", "7.38"});
        click(onCell);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isAlive());
        auto* cell = row<tableItem2>(*view, 3)->lv2();
        ASSERT_TRUE(cell->hitTest(onCell + c.moved)) << "the second click lands on a rate";
        clock.advance(c.afterMs);
        stage.pointerPress(onCell + c.moved);
        stage.pointerRelease(onCell + c.moved);
        if (c.picks) {
            EXPECT_FALSE(view->isAlive());
            EXPECT_EQ(field->text().toDouble(), cell->rate().toDouble());
            EXPECT_NE(field->lvData(), (Rates{"7.20", "7.56", "7.38"}));
            continue;
        }
        EXPECT_TRUE(view->isAlive()) << "the view stays open for a pick";
        expectField("7.20", {"7.20", "7.56", "7.38"});
        // A later click on the same rate is a pick.
        clock.advance(interval);
        click(onCell);
        EXPECT_FALSE(view->isAlive());
        EXPECT_EQ(field->text().toDouble(), cell->rate().toDouble());
    }
}

TEST_F(RateViews, ClosingWithoutAPickLeavesTheFieldAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(RateViews&, vnl::RateView&)>>> ways = {
        {"close button", [](RateViews& t, vnl::RateView& v) { t.clickOn(*v.closeButton()); }},
        {"press outside",
         [](RateViews& t, vnl::RateView&) {
             t.click({690, 440});
         }},
        {"another view in its place", [](RateViews& t, vnl::RateView&) { t.openProvidentFund(); }},
        {"a message window", [](RateViews& t, vnl::RateView&) {
             t.stage.run([&] { vnl::components::window::show(t.stage, QStringLiteral("请填写完整信息!")); });
         }}};
    for (const auto& [how, close] : ways) {
        SCOPED_TRACE(how);
        field->setText(QStringLiteral("5.5"));
        field->lvData({"5.10", "5.50", "5.30"});
        vnl::RateView* view = openCommercial();
        // Scrolled and hovered over a rate first: neither is a pick.
        stage.wheel(view->localToGlobal({100, 100}), -3);
        stage.pointerMove(row<tableItem2>(*view, 4)->lv1()->localToGlobal({20, 15}));
        stage.tick();
        close(*this, *view);
        EXPECT_FALSE(view->isAlive());
        expectField("5.5", {"5.10", "5.50", "5.30"});
    }
}

TEST_F(RateViews, TheScrollBarArrowsStepOnePeriodOfTheTrack) {
    vnl::LvTable3* view = openProvidentFund();
    auto* list = view->table();
    auto* bar = list->scrollBar();
    const double d = bar->track() - bar->thumbHeight();
    clickOn(*bar->downbtn());
    clickOn(*bar->downbtn());
    EXPECT_DOUBLE_EQ(bar->thumbY(), 2 * bar->track() / 8);
    EXPECT_DOUBLE_EQ(list->listItems()->y(), -(8 * 30 - 150) * (bar->thumbY() / d));
    clickOn(*bar->upbtn());
    EXPECT_DOUBLE_EQ(bar->thumbY(), bar->track() / 8);
    EXPECT_TRUE(view->isAlive()) << "the bar is inside the view";
}

TEST_F(RateViews, FivePeriodsOrFewerHaveNoScrollBarAndIgnoreTheWheel) {
    rates::RateList five = commercial();
    five.resize(5);
    vnl::LvTable* view = openCommercial(five);
    EXPECT_EQ(view->table()->scrollBar(), nullptr);
    rates::RateList two = providentFund();
    two.resize(2);
    vnl::LvTable3* small = openProvidentFund(two);
    EXPECT_EQ(small->table()->scrollBar(), nullptr);
    EXPECT_EQ(small->table()->bg()->bounds(small->table()), QRectF(0, 0, 200, 60));
    EXPECT_EQ(small->table()->listMask()->height(), 60);
    stage.wheel(small->localToGlobal({100, 60}), -3);
    EXPECT_EQ(small->table()->listItems()->y(), 0);
}

TEST_F(RateViews, ALongListMakesOnlyTheRowsThatComeIntoSight) {
    // Far more periods than any feed has: opening and scrolling cost a window's rows.
    rates::RateList periods(
        5000, {QStringLiteral("5.00"), QStringLiteral("5.50"), QStringLiteral("5.25"), QStringLiteral("2001.1.1")});
    periods.back() = {QStringLiteral("3.33"), QStringLiteral("3.66"), QStringLiteral("3.44"), QStringLiteral("最后")};
    vnl::LvTable* view = openCommercial(periods);
    EXPECT_LE(view->table()->rowsMade(), 7) << "five rows in the window, one beyond it";
    EXPECT_EQ(view->table()->row(4000), nullptr);

    scrollToBottom(*view);
    EXPECT_LE(view->table()->rowsMade(), 14);
    auto* last = row<tableItem2>(*view, 4999);
    ASSERT_NE(last, nullptr) << "the rows at the foot come with the scroll";
    click(last->lv1()->localToGlobal({20, 15}));
    expectField("3.33", {"3.33", "3.66", "3.44"});
}

TEST_F(RateViews, ARowScrolledOutOfTheWindowTakesNoClick) {
    vnl::LvTable* view = openCommercial();
    scrollToBottom(*view);
    // Row 10 now lies just above the window, under the column captions: a click there
    // picks nothing.
    click(row<tableItem2>(*view, 10)->lv1()->localToGlobal({20, 15}));
    EXPECT_TRUE(view->isAlive());
    expectField("7.20", {"7.20", "7.56", "7.38"});
}

}  // namespace
