// The prepayment result panel: its rows, the engine's figures in the right rows written in
// the session's number format, the emptying after a refused calculation, whole figures
// and its registry entry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/out_data.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "engine/calculations.h"
#include "engine/counter.h"
#include "engine/locale.h"
#include "engine/number_format.h"
#include "figures.h"
#include "results/tq_out.h"
#include "support/pixels.h"
#include "surface/stage.h"

namespace {

using resultstest::text;

class TqOut : public ::testing::Test {
protected:
    surface::Stage stage;
    vnl::tqOut* panel = nullptr;

    void SetUp() override {
        stage.run([&] {
            surface::DisplayObject* slot = stage.root()->createChild("Out4", 1);
            slot->setPosition(55, 82);
            panel = slot->createChild<vnl::tqOut>("tqOut", 1);
        });
    }

    void show(const vnl::keys::PrepaymentResult& result) {
        stage.run([&] { panel->outData(result); });
    }
    // A one-time prepayment of the worked example's loan (500,000 yuan over 240 months at
    // 7.56 % from January 2008), as the form asks for it.
    classes::Refusable<classes::PrepaymentPlanFigures> prepayment(int prepayYear, int prepayMonth) {
        return classes::calculatePrepaymentFigures({50, 240, 7.56, 2008, 1, prepayYear, prepayMonth, 0, 0, 0});
    }
};

// Figures as the engine could deliver them, each amount a different one.
classes::PrepaymentPlanFigures handMade(double scheduled, double paidBefore, double interestBefore,
                                        double paidThisMonth, double after, double saved) {
    return resultstest::prepaymentFigures(scheduled, paidBefore, interestBefore, paidThisMonth, after, saved, {2025, 3},
                                          {2030, 12});
}

struct RowCase {
    const char* label;
    double y;
    const char* field;
    bool unit;
};

const RowCase kRows[] = {
    {"原月还款额 ", 28, "t1", true},      {"该月一次还款额", 52, "t2", true}, {"原最后还款期", 76, "t3", false},
    {"下月起月还款额", 100, "t4", true},  {"已还款总额", 124, "t5", true},    {"已还利息额", 148, "t6", true},
    {"新的最后还款期", 172, "t7", false}, {"节省利息支出", 196, "t8", true},
};

TEST_F(TqOut, RowsSitWhereTheyBelongAndStartEmpty) {
    for (const RowCase& row : kRows) {
        SCOPED_TRACE(row.field);
        const surface::TextField* label = resultstest::labelWithText(*panel, QString::fromUtf8(row.label));
        ASSERT_NE(label, nullptr);
        EXPECT_DOUBLE_EQ(label->x(), 52.5);
        EXPECT_DOUBLE_EQ(label->y(), row.y);
        EXPECT_EQ(label->color(), 0x828282u);
        const surface::TextField* figure = resultstest::field(*panel, row.field);
        ASSERT_NE(figure, nullptr);
        EXPECT_DOUBLE_EQ(figure->y(), row.y);
        EXPECT_DOUBLE_EQ(resultstest::rightEdge(*figure), 146 + 120);
        EXPECT_EQ(figure->align(), surface::TextField::Align::Right);
        EXPECT_EQ(figure->color(), 0xFF6600u);
        EXPECT_EQ(figure->text(), QString());
        // The unit of an amount row shares its line; month rows have none.
        int units = 0;
        for (surface::DisplayObject* child : panel->children())
            if (auto* f = dynamic_cast<surface::TextField*>(child);
                f && f->text() == QStringLiteral("元") && f->y() == row.y && f->x() == 273.5)
                ++units;
        EXPECT_EQ(units, row.unit ? 1 : 0);
    }
}

// The worked one-time full prepayment: 500,000 yuan over 240 months at 7.56 %, first
// repayment January 2008, the whole rest paid in January 2013.
TEST_F(TqOut, ShowsTheEngineFiguresInTheirRows) {
    const double p0 = 50, n = 240, m = 0.0756 / 12;
    const int k = 60;
    const double a = p0 * (m * std::pow(1 + m, n)) / (std::pow(1 + m, n) - 1);
    double interest = 0, principal = 0;
    for (int i = 0; i < k; ++i) {
        interest += (p0 - principal) * m;
        principal = principal + a - (p0 - principal) * m;
    }
    const double paidThisMonth = (p0 - principal) * (1 + m);
    const double saved = a * n - a * k - paidThisMonth;
    const int lastMonth = 2008 * 12 + 1 + 240 - 2;
    const std::string scheduledLast = std::to_string(lastMonth / 12) + "年" + std::to_string(lastMonth % 12 + 1) + "月";
    auto yuan = [](double wan) { return resultstest::fen(wan * 10000); };

    auto outcome = prepayment(2013, 1);
    ASSERT_FALSE(outcome.refused());
    show(outcome.result());

    EXPECT_EQ(text(*panel, "t1"), yuan(a));
    EXPECT_EQ(text(*panel, "t2"), yuan(paidThisMonth));
    EXPECT_EQ(text(*panel, "t3"), scheduledLast);
    EXPECT_EQ(text(*panel, "t4"), "0.00");
    EXPECT_EQ(text(*panel, "t5"), yuan(a * k));
    EXPECT_EQ(text(*panel, "t6"), yuan(interest));
    EXPECT_EQ(text(*panel, "t7"), "2013年1月");
    EXPECT_EQ(text(*panel, "t8"), yuan(saved));
    EXPECT_EQ(panel->outData(), outcome.result());
}

TEST_F(TqOut, RoundsAmountsToFenButNeverTheMonths) {
    // The month texts must not gain ".00"; amounts round half a fen up.
    show(handMade(3000, 1234.5, 0, 12.346, 7, 12.344));
    EXPECT_EQ(text(*panel, "t1"), "3,000.00");
    EXPECT_EQ(text(*panel, "t5"), "1,234.50");
    EXPECT_EQ(text(*panel, "t6"), "0.00");
    EXPECT_EQ(text(*panel, "t2"), "12.35");
    EXPECT_EQ(text(*panel, "t4"), "7.00");
    EXPECT_EQ(text(*panel, "t8"), "12.34");
    EXPECT_EQ(text(*panel, "t3"), "2025年3月");
    EXPECT_EQ(text(*panel, "t7"), "2030年12月");
}

// The panel writes the figures itself: in the symbols of the session's language.
TEST_F(TqOut, WritesAmountsInTheSessionsLanguage) {
    vnl::Session::of(stage).languageCode = "fr";
    show(handMade(3000, 1234567.5, 0, 12.346, 7, 0.5));
    const std::string group = vnl::Session::of(stage).numberFormat().format(1000);
    ASSERT_NE(group, "1,000") << "French groups thousands otherwise";
    const std::string sep = group.substr(1, group.size() - 4);
    EXPECT_EQ(text(*panel, "t1"), "3" + sep + "000,00");
    EXPECT_EQ(text(*panel, "t5"), "1" + sep + "234" + sep + "567,50");
    EXPECT_EQ(text(*panel, "t8"), "0,50");
    EXPECT_EQ(text(*panel, "t7"), "2030年12月");
}

TEST_F(TqOut, AnEngineRefusalEmptiesEveryRow) {
    show(prepayment(2013, 1).result());
    // A prepayment month before the first repayment: the engine refuses, and the
    // dispatcher hands over no figures.
    auto refused = prepayment(2007, 1);
    ASSERT_TRUE(refused.refused());
    show(std::nullopt);
    for (const RowCase& row : kRows) EXPECT_EQ(text(*panel, row.field), "") << row.field;
}

TEST_F(TqOut, LongFiguresGrowLeftAndStayWhole) {
    const std::string big = "99,999,999.99";
    const double b = 99999999.99;
    show(handMade(b, b, b, b, b, b));
    for (const RowCase& row : kRows) {
        SCOPED_TRACE(row.field);
        const surface::TextField& figure = *resultstest::field(*panel, row.field);
        if (row.unit) {
            EXPECT_EQ(figure.text().toStdString(), big);
        }
        resultstest::expectWhole(figure, row.field);
        EXPECT_DOUBLE_EQ(resultstest::rightEdge(figure), 266);
        const surface::TextField& label = *resultstest::labelWithText(*panel, QString::fromUtf8(row.label));
        EXPECT_GE(figure.x(), label.x() + label.textWidth()) << "figure runs into its label";
    }
    // Painted: orange reaches the left end of the longest figure on the stage.
    const QImage img = stage.renderFull();
    const surface::TextField& t2 = *resultstest::field(*panel, "t2");
    const QPointF left = t2.localToGlobal({0, 0});
    int orange = 0;
    for (int x = static_cast<int>(left.x()); x < static_cast<int>(left.x()) + 12; ++x)
        for (int y = static_cast<int>(left.y()); y < static_cast<int>(left.y()) + 16; ++y)
            if (resultstest::orangeInk(uitest::rgbAt(img, x, y))) ++orange;
    EXPECT_GT(orange, 3) << "the first digit is not painted";
}

TEST_F(TqOut, BackgroundIsAGreyEdgedWhiteBox) {
    const QImage img = stage.renderFull();
    // The panel sits at (55, 82) of the stage, tall enough for the comparison below the
    // eight rows and still inside the result frame (which ends 438 down the window).
    const double h = vnl::tqOut::kHeight;
    EXPECT_LT(82 + h, 438 - 100 + 82 + 18) << "inside the frame";
    uitest::expectPixels(img, {{"face", 55 + 10, 82 + 10, 0xFFFFFF},
                               {"face", 55 + 340, 82 + static_cast<int>(h) - 8, 0xFFFFFF},
                               {"outside right", 55 + 349, 82 + 100, 0x00FF00},
                               {"outside below", 55 + 100, 82 + static_cast<int>(h) + 2, 0x00FF00}});
    EXPECT_LT(uitest::channelDistance(uitest::rgbAt(img, 55 + 100, 82), 0xD2D2D2), 40) << "top edge";
}

TEST_F(TqOut, RegistryReachesOnlyTheLivePanel) {
    auto& registry = vnl::Session::of(stage).registry;
    using Out = vnl::OutData<vnl::keys::PrepaymentResult>;
    classes::PrepaymentPlanFigures figures = handMade(1, 2, 3, 4, 5, 6);
    figures.chosen.newLast = {2021, 1};
    const vnl::keys::PrepaymentResult result = figures;
    EXPECT_TRUE(registry.with<Out>(vnl::keys::tqOut, [&](Out& p) { p.outData(result); }));
    EXPECT_EQ(text(*panel, "t1"), "1.00");

    vnl::tqOut* replacement = nullptr;
    stage.run([&] { replacement = panel->parent()->createChild<vnl::tqOut>("tqOut", 1); });
    EXPECT_EQ(registry.get(vnl::keys::tqOut), replacement);
    EXPECT_TRUE(registry.with<Out>(vnl::keys::tqOut, [&](Out& p) { p.outData(result); }));
    EXPECT_EQ(text(*replacement, "t7"), "2021年1月");

    stage.run([&] { replacement->remove(); });
    EXPECT_FALSE(registry.with<Out>(vnl::keys::tqOut, [&](Out& p) { p.outData(result); }));
}

// Below the chosen handling's figures, the other's: its name, payment from next month on,
// last month and saving, read from the engine's other plan; and the penalty row only
// where there is a penalty.
TEST_F(TqOut, ShowsTheOtherHandlingAndThePenaltyBelow) {
    const struct Case {
        const char* what;
        int handling;
        classes::Method method;
        double penalty;
        const char* otherName;
    } cases[] = {
        {"shorter term chosen, equal installment", 0, classes::Method::EqualInstallment, 0, "减少月还款额"},
        {"lower payment chosen, equal principal", 1, classes::Method::EqualPrincipal, 0, "缩短还款年限"},
        {"a penalty of 1 %", 0, classes::Method::EqualPrincipal, 1, "减少月还款额"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        classes::PrepayRequest r{100, 360, 3.05, 2024, 1, 2027, 2, 1, 20, c.handling};
        r.method = c.method;
        r.penalty = c.penalty;
        const auto outcome = classes::calculatePrepaymentFigures(r);
        ASSERT_FALSE(outcome.refused());
        const classes::PrepaymentPlanFigures& f = outcome.result();
        ASSERT_TRUE(f.other.has_value());
        show(f);
        EXPECT_EQ(text(*panel, "oName"), c.otherName);
        EXPECT_EQ(text(*panel, "o4"), resultstest::fen(f.other->paymentAfter.front()));
        EXPECT_EQ(text(*panel, "o7"),
                  std::to_string(f.other->newLast.year) + "年" + std::to_string(f.other->newLast.month) + "月");
        EXPECT_EQ(text(*panel, "o8"), resultstest::fen(f.other->interestSaved));
        EXPECT_NE(text(*panel, "o8"), text(*panel, "t8")) << "the two handlings save differently";
        EXPECT_TRUE(panel->child("o8")->visible());
        const bool penalised = c.penalty != 0;
        EXPECT_EQ(panel->child("p1")->visible(), penalised);
        EXPECT_EQ(panel->child("labelP2")->visible(), penalised);
        if (penalised) {
            EXPECT_EQ(text(*panel, "p1"), "2,000.00") << "1 % of 200,000 yuan";
            EXPECT_EQ(text(*panel, "p2"), resultstest::fen(f.chosen.interestSaved - 2000));
        }
    }
    // Nothing to compare after a refusal: the rows go.
    show(std::nullopt);
    EXPECT_FALSE(panel->child("o4")->visible());
    EXPECT_FALSE(panel->child("p1")->visible());
}

// The comparison rows stand below the eight, one under another, none running into the
// next, inside the panel.
TEST_F(TqOut, TheComparisonRowsStandBelowTheEightInsideThePanel) {
    double last = 196 + 18;
    for (const char* name : {"oName", "o4", "o7", "o8", "p1"}) {
        SCOPED_TRACE(name);
        const surface::TextField* f = resultstest::field(*panel, name);
        ASSERT_NE(f, nullptr);
        EXPECT_GE(f->y(), last) << "overlaps the row above";
        last = f->y() + 18;
    }
    EXPECT_LE(last, vnl::tqOut::kHeight);
    const surface::TextField& p1 = *resultstest::field(*panel, "p1");
    const surface::TextField& p2label = *resultstest::labelWithText(*panel, QStringLiteral("净节省"));
    EXPECT_LT(resultstest::rightEdge(p1) + 12, p2label.x()) << "the penalty and its unit stay left of the net saving";
}

}  // namespace
