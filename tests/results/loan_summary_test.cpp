// The loan summaries: empty fields before a result, the engine's figures under either
// method, the amount and term texts, switching without recalculation, which of the two
// shares the method with the detail table, whole figures, the link to the detail tab,
// the help tips and the registry entries.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "components/calculator_state.h"
#include "components/method_choice.h"
#include "components/out_data.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/radio_option.h"
#include "components/result_tabs.h"
#include "components/session.h"
#include "engine/cal.h"
#include "engine/counter.h"
#include "engine/number_format.h"
#include "engine/locale.h"
#include "figures.h"
#include "results/result_text.h"
#include "results/sy_out.h"
#include "results/zh_out.h"
#include "support/pixels.h"
#include "surface/stage.h"

namespace {

using resultstest::fen;
using resultstest::text;
using Schedules = std::array<classes::Schedule, 2>;
using Combinations = std::array<classes::Combination, 2>;
using vnl::components::RadioOption;

// Closed forms of a loan of P yuan at annual rate r over n months.
struct Expected {
    double total, interest, first, average;
};
Expected equalPrincipal(double P, double r, int n) {
    const double m = r / 12, interest = P * m * (n + 1) / 2;
    return {P + interest, interest, P / n + P * m, (P + interest) / n};
}
Expected equalInstallment(double P, double r, int n) {
    const double m = r / 12, a = P * m * std::pow(1 + m, n) / (std::pow(1 + m, n) - 1);
    return {a * n, a * n - P, a, a};
}

// The result tab bar, as far as the link reaches it.
struct FakeTabs : surface::DisplayObject, vnl::ResultTabs {
    int selected = 0;
    void setSelect(int val) override { selected = val; }
    void prepareFor(int) override {}
};

class LoanSummary : public ::testing::Test {
protected:
    surface::Stage stage;
    surface::DisplayObject* slot = nullptr;

    void SetUp() override {
        stage.run([&] { slot = stage.root()->createChild("container_mc", 1); });
    }
    vnl::Session& session() { return vnl::Session::of(stage); }

    // As the result tab bar makes them: in slot Out1, hidden until their tab shows.
    template <class Panel>
    Panel& make(double y) {
        Panel* panel = nullptr;
        stage.run([&] {
            panel = slot->createChild<Panel>("Out1", 1);
            panel->setPosition(55, y);
        });
        return *panel;
    }
    vnl::syOut& makeSy() { return make<vnl::syOut>(82); }
    vnl::zhOut& makeZh() { return make<vnl::zhOut>(60); }

    // The dispatcher's way in.
    template <class T>
    void assign(vnl::PanelKey<vnl::OutData<T>> key, T value) {
        stage.run([&] {
            EXPECT_TRUE(session().registry.with(key, [&](vnl::OutData<T>& p) { p.outData(std::move(value)); }));
        });
    }

    void click(const surface::DisplayObject& object, QPointF local) {
        const QPointF p = object.localToGlobal(local);
        stage.pointerMove(p);
        stage.tick();
        stage.pointerPress(p);
        stage.pointerRelease(p);
    }
    // On an option's label.
    void clickOption(const RadioOption& option) {
        click(option, {vnl::results::kMethodOptionLayout.label.x() + 20, 2});
    }
};

const char* const kSyFields[] = {"t1", "t2", "t3", "t4", "t5", "t6"};

void expectSchedule(const vnl::syOut& panel, double P, int n, const Expected& e) {
    EXPECT_EQ(text(panel, "t1"), fen(P));
    EXPECT_EQ(text(panel, "t2"), std::to_string(n) + ".00");
    EXPECT_EQ(text(panel, "t3"), fen(e.total));
    EXPECT_EQ(text(panel, "t4"), fen(e.interest));
    EXPECT_EQ(text(panel, "t5"), fen(e.first));
    EXPECT_EQ(text(panel, "t6"), fen(e.average));
}

TEST_F(LoanSummary, StartsEmptyOnEqualPrincipalWithItsRows) {
    session().state._debj_ = 1;  // a fresh panel shows the empty figures whatever was chosen before
    vnl::syOut& panel = makeSy();
    for (const char* f : kSyFields) EXPECT_EQ(text(panel, f), "") << f;
    EXPECT_EQ(panel.id(), 0);
    EXPECT_EQ(panel.rbn(1).state(), RadioOption::kSelected);
    EXPECT_EQ(panel.rbn(2).state(), RadioOption::kNotSelected);

    struct Row {
        const char* label;
        double y;
        const char* field;
        const char* unit;
        std::uint32_t ink;
    };
    const Row rows[] = {
        {"贷款总额", 81, "t1", "元", 0x828282},    {"贷款期数", 105, "t2", "月", 0x828282},
        {"还款总额", 129.6, "t3", "元", 0xFF6600}, {"支付利息款", 153.6, "t4", "元", 0xFF6600},
        {"首期付款", 177.6, "t5", "元", 0xFF6600}, {"月均还款", 201.6, "t6", "元", 0xFF6600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        const surface::TextField* label = resultstest::labelWithText(panel, QString::fromUtf8(row.label));
        ASSERT_NE(label, nullptr);
        EXPECT_DOUBLE_EQ(label->x(), 56.5);
        EXPECT_DOUBLE_EQ(label->y(), row.y);
        const surface::TextField& figure = *resultstest::field(panel, row.field);
        EXPECT_DOUBLE_EQ(figure.y(), row.y);
        EXPECT_EQ(figure.align(), surface::TextField::Align::Right);
        EXPECT_EQ(figure.color(), row.ink);
        EXPECT_NEAR(resultstest::rightEdge(figure), 127.5 + 130, 0.01);
        const surface::TextField& unit = *resultstest::field(panel, (std::string("unit") + row.field).c_str());
        EXPECT_EQ(unit.text(), QString::fromUtf8(row.unit));
        EXPECT_DOUBLE_EQ(unit.x(), 270);
    }
    EXPECT_NE(resultstest::labelWithText(panel, QStringLiteral("还款方式")), nullptr);
    EXPECT_NE(resultstest::labelWithText(panel, QStringLiteral("（详情请参见")), nullptr);
    EXPECT_NE(resultstest::labelWithText(panel, QStringLiteral("）")), nullptr);
    EXPECT_EQ(text(panel, "item"), "每月本息");
    EXPECT_DOUBLE_EQ(panel.rbn(1).x(), 84.5);
    EXPECT_DOUBLE_EQ(panel.rbn(2).x(), 159.5);
    EXPECT_DOUBLE_EQ(panel.rbn(1).y(), 32.8);
}

TEST_F(LoanSummary, ShowsTheEngineScheduleAndSwitchesWithoutRecalculation) {
    const double P = 1000000, r = 0.049;
    const int n = 240;
    vnl::syOut& panel = makeSy();
    assign<Schedules>(vnl::keys::syOut, {classes::Cal::debj(P, r, n), classes::Cal::debx(P, r, n)});
    expectSchedule(panel, P, n, equalPrincipal(P, r, n));

    clickOption(panel.rbn(2));
    EXPECT_EQ(panel.id(), 1);
    EXPECT_EQ(session().state._debj_, 1) << "the loan summary shares its choice with the detail table";
    expectSchedule(panel, P, n, equalInstallment(P, r, n));
    EXPECT_EQ(panel.rbn(1).state(), RadioOption::kNotSelected);
    EXPECT_EQ(panel.rbn(2).state(), RadioOption::kSelected);

    // The chosen option is inert: clicking it neither switches nor records anything.
    session().state._debj_ = 0;
    clickOption(panel.rbn(2));
    EXPECT_EQ(panel.id(), 1);
    EXPECT_EQ(session().state._debj_, 0);
    EXPECT_EQ(panel.rbn(2).state(), RadioOption::kSelected);
    EXPECT_FALSE(panel.rbn(2).clickable());
    EXPECT_TRUE(panel.rbn(1).clickable());

    // A new result is shown under the method chosen in the panel.
    const double P2 = 300000, r2 = 0.0325;
    const int n2 = 120;
    assign<Schedules>(vnl::keys::syOut, {classes::Cal::debj(P2, r2, n2), classes::Cal::debx(P2, r2, n2)});
    expectSchedule(panel, P2, n2, equalInstallment(P2, r2, n2));

    clickOption(panel.rbn(1));
    EXPECT_EQ(panel.id(), 0);
    EXPECT_EQ(session().state._debj_, 0);
    expectSchedule(panel, P2, n2, equalPrincipal(P2, r2, n2));
}

TEST_F(LoanSummary, AmountsGetTwoDecimalsAndTheTermIsNotGrouped) {
    vnl::syOut& panel = makeSy();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {1234.5, "1,234.50"},          {1234, "1,234.00"}, {0, "0.00"},
        {1234.565, "1,234.57"},        {0.004, "0.00"},    {nan, ""},
        {1234567.891, "1,234,567.89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        classes::Schedule s{c.value, 240, c.value, c.value, c.value, c.value, {}};
        assign<Schedules>(vnl::keys::syOut, {s, s});
        for (const char* f : {"t1", "t3", "t4", "t5", "t6"}) EXPECT_EQ(text(panel, f), c.shown) << f;
        EXPECT_EQ(text(panel, "t2"), "240.00");
    }
    classes::Schedule longTerm{1, 1200, 1, 1, 1, 1, {}};
    assign<Schedules>(vnl::keys::syOut, {longTerm, longTerm});
    EXPECT_EQ(text(panel, "t2"), "1200.00");
}

TEST_F(LoanSummary, AmountsAreWrittenInTheRunsLanguageNotTheDesktops) {
    // A desktop in French writes 1.234,5; the forms and the copy read "," and "." only.
    const char* const was = std::getenv("LC_ALL");
    const std::string saved = was ? was : "";
    setenv("LC_ALL", "fr", 1);
    vnl::syOut& panel = makeSy();
    classes::Schedule s{1234567.891, 240, 1234.5, 0, 0, 0, {}};
    assign<Schedules>(vnl::keys::syOut, {s, s});
    EXPECT_EQ(text(panel, "t1"), "1,234,567.89");
    EXPECT_EQ(text(panel, "t3"), "1,234.50");
    // A run given another language writes its figures in that one's symbols.
    session().languageCode = "sv";
    assign<Schedules>(vnl::keys::syOut, {s, s});
    EXPECT_EQ(text(panel, "t1"), "1 234 567.89");
    if (was)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(LoanSummary, CombinationShowsCombinedFiguresWithTheirParts) {
    vnl::zhOut& panel = makeZh();
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(text(panel, ("t" + std::to_string(i)).c_str()), "") << i;

    // 120,000 yuan at 6 % over 12 months and 60,000 yuan at 4.5 % over 6 months.
    auto mix = [format = session().numberFormat()](int style) {
        return classes::Counter::mixCount(120000, 0.06, 12, 60000, 0.045, 6, style, format);
    };
    assign<Combinations>(vnl::keys::zhOut, {mix(0), mix(1)});
    struct Shown {
        const char* field;
        std::string text;
    };
    // Equal principal, worked by hand: interest P·m·(n+1)/2, first P/n + P·m, average
    // total/n per part.
    const std::vector<Shown> principal = {
        {"t1", "180,000.00"},                                              // no parts shown
        {"t2", "184,687.50"}, {"t3", "123,900.00"}, {"t4", "60,787.50"},   // total
        {"t5", "4,687.50"},   {"t6", "3,900.00"},   {"t7", "787.50"},      // interest
        {"t8", "20,825.00"},  {"t9", "10,600.00"},  {"t10", "10,225.00"},  // first
        {"t11", "20,456.25"}, {"t12", "10,325.00"}, {"t13", "10,131.25"},  // average
    };
    for (const Shown& s : principal) EXPECT_EQ(text(panel, s.field), s.text) << s.field;

    // Equal installment, each part rounded to fen before the two are added.
    const Expected sy = equalInstallment(120000, 0.06, 12), gjj = equalInstallment(60000, 0.045, 6);
    auto sum = [](double a, double b) { return fen(classes::Counter::toFen(a) + classes::Counter::toFen(b)); };
    session().state._debj_ = 0;
    clickOption(panel.rbn(2));
    EXPECT_EQ(panel.id(), 1);
    const std::vector<Shown> installment = {
        {"t1", "180,000.00"},      {"t2", sum(sy.total, gjj.total)},       {"t3", fen(sy.total)},
        {"t4", fen(gjj.total)},    {"t5", sum(sy.interest, gjj.interest)}, {"t6", fen(sy.interest)},
        {"t7", fen(gjj.interest)}, {"t8", sum(sy.first, gjj.first)},       {"t9", fen(sy.first)},
        {"t10", fen(gjj.first)},   {"t11", sum(sy.average, gjj.average)},  {"t12", fen(sy.average)},
        {"t13", fen(gjj.average)},
    };
    for (const Shown& s : installment) EXPECT_EQ(text(panel, s.field), s.text) << s.field;
    EXPECT_EQ(session().state._debj_, 1) << "the combination summary and the detail table share one method";

    // Orange figures, all but the loan amount; the closing bracket is the ASCII one.
    EXPECT_EQ(resultstest::field(panel, "t1")->color(), 0x828282u);
    for (int i = 2; i <= 13; ++i)
        EXPECT_EQ(resultstest::field(panel, ("t" + std::to_string(i)).c_str())->color(), 0xFF6600u);
    EXPECT_NE(resultstest::labelWithText(panel, QStringLiteral(")")), nullptr);
    EXPECT_EQ(resultstest::labelWithText(panel, QStringLiteral("）")), nullptr);
}

// One loan, one method: what the combination summary switches to is what the detail
// table shows. Building the panel writes nothing; the tab bar gives it the shared choice.
TEST_F(LoanSummary, TheCombinationSummarySwitchesTheSharedMethod) {
    session().state._debj_ = 1;
    vnl::zhOut& panel = makeZh();
    EXPECT_EQ(panel.id(), 0);
    EXPECT_EQ(panel.rbn(1).state(), RadioOption::kSelected);
    EXPECT_EQ(session().state._debj_, 1) << "building the panel wrote the shared choice";

    session().state._debj_ = 0;
    clickOption(panel.rbn(2));
    EXPECT_EQ(panel.id(), 1);
    EXPECT_EQ(session().state._debj_, 1);
    clickOption(panel.rbn(1));
    EXPECT_EQ(panel.id(), 0);
    EXPECT_EQ(session().state._debj_, 0);
}

TEST_F(LoanSummary, TheCombinationReplacesTheLoanSummaryInTheRegistry) {
    auto& registry = session().registry;
    vnl::syOut& sy = makeSy();
    EXPECT_EQ(registry.get(vnl::keys::syOut), &sy);
    vnl::zhOut& zh = makeZh();
    EXPECT_EQ(registry.get(vnl::keys::zhOut), &zh);
    EXPECT_EQ(registry.get(vnl::keys::syOut), nullptr);
    // The result tab bar re-applying the shared method now reaches nothing.
    session().state._debj_ = 1;
    EXPECT_FALSE(registry.withAs<vnl::MethodChoice>(vnl::keys::syOut, [](vnl::MethodChoice& p) { p.setSelect(1); }));
    EXPECT_EQ(zh.id(), 0);

    vnl::syOut& again = makeSy();
    EXPECT_EQ(registry.get(vnl::keys::zhOut), nullptr);
    EXPECT_EQ(registry.get(vnl::keys::syOut), &again);
}

TEST_F(LoanSummary, LongFiguresGrowLeftAndStayWhole) {
    const std::string big = "99,999,999.99";
    const double bigYuan = 99999999.99;
    vnl::syOut& sy = makeSy();
    classes::Schedule s{bigYuan, 240, bigYuan, bigYuan, bigYuan, bigYuan, {}};
    assign<Schedules>(vnl::keys::syOut, {s, s});
    for (const char* f : {"t1", "t3", "t4", "t5", "t6"}) {
        const surface::TextField& figure = *resultstest::field(sy, f);
        EXPECT_EQ(figure.text().toStdString(), big) << f;
        resultstest::expectWhole(figure, f);
        EXPECT_NEAR(resultstest::rightEdge(figure), 257.5, 0.01) << f;
        const surface::TextField& label = *resultstest::field(sy, (std::string("label") + f).c_str());
        EXPECT_GE(figure.x(), label.x() + label.fieldWidth() - 4) << f << " runs into its label";
    }

    vnl::zhOut& zh = makeZh();
    classes::Combination c;
    for (auto& triple : c.texts) triple = {big, big, big};
    assign<Combinations>(vnl::keys::zhOut, {c, c});
    // Each figure and what stands left of it on its line.
    struct Line {
        const char* figure;
        const char* before;
    };
    const Line lines[] = {
        {"t1", "label1"},   {"t2", "label2"},  {"t3", "open3"},   {"t4", "unit3"}, {"t5", "label5"},
        {"t6", "open6"},    {"t7", "unit6"},   {"t8", "label8"},  {"t9", "open9"}, {"t10", "unit9"},
        {"t11", "label11"}, {"t12", "open12"}, {"t13", "unit12"},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.figure);
        const surface::TextField& figure = *resultstest::field(zh, l.figure);
        EXPECT_EQ(figure.text().toStdString(), big);
        resultstest::expectWhole(figure, l.figure);
        const surface::TextField* before = resultstest::field(zh, l.before);
        ASSERT_NE(before, nullptr);
        EXPECT_DOUBLE_EQ(before->y(), figure.y());
        // Text against text: the gutters of the two fields may overlap.
        EXPECT_GE(figure.x() + 2 + figure.fieldWidth() - 4 - figure.textWidth(), before->x() + 2 + before->textWidth())
            << "runs into " << l.before;
        EXPECT_LE(figure.x() + figure.fieldWidth(), vnl::zhOut::kWidth);
    }
    // The units after the provident-fund parts stay inside the panel.
    for (const char* unit : {"unit4", "unit7", "unit10", "unit13"}) {
        const surface::TextField& u = *resultstest::field(zh, unit);
        EXPECT_LE(u.x() + 2 + u.textWidth(), vnl::zhOut::kWidth - 1) << unit;
    }
}

TEST_F(LoanSummary, TheLinkOpensTheDetailTabAndUnderlinesUnderThePointer) {
    FakeTabs* tabs = nullptr;
    stage.run([&] {
        tabs = stage.root()->createChild<FakeTabs>("tabB", 2);
        session().registry.set(vnl::keys::tabB, tabs);
    });
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        tabs->selected = 0;
        surface::DisplayObject& panel = kind == 0 ? static_cast<surface::DisplayObject&>(makeSy()) : makeZh();
        auto& item = *resultstest::field(panel, "item");
        EXPECT_EQ(item.color(), 0x88BB00u);
        const QPointF on = item.localToGlobal({10, 8});
        stage.pointerMove(on);
        EXPECT_TRUE(item.underline());
        stage.pointerMove(on + QPointF(0, 40));
        EXPECT_FALSE(item.underline());
        click(item, {10, 8});
        EXPECT_EQ(tabs->selected, 2);
    }
    // Without a tab bar the link does nothing.
    stage.run([&] { tabs->remove(); });
    vnl::syOut& panel = makeSy();
    click(*resultstest::field(panel, "item"), {10, 8});
    EXPECT_EQ(session().registry.get(vnl::keys::tabB), nullptr);
    EXPECT_EQ(panel.id(), 0);
}

TEST_F(LoanSummary, HelpButtonsOpenTheirTips) {
    vnl::zhOut& panel = makeZh();
    struct Case {
        const char* button;
        double x, y;
        QString text;
        bool left;
    };
    const Case cases[] = {
        {"help", 177, 26,
         QStringLiteral(
             "简单的说，等额本金就是每月还贷的本金相同，利息不同；等额本息就是每月还贷的本金利息之和是一样的。"),
         false},
        {"help1", 223, 244, QStringLiteral("如果选择等额本金的贷款方式，每月还款额是不一样的，见每月本息。"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const surface::DisplayObject* help = panel.child(c.button);
        ASSERT_NE(help, nullptr);
        EXPECT_DOUBLE_EQ(help->x(), c.x);
        EXPECT_DOUBLE_EQ(help->y(), c.y);
        const QPointF on = help->localToGlobal({5, 5});
        stage.pointerMove(on);
        ASSERT_TRUE(panel.tip().has_value());
        const surface::DisplayObject* tip = panel.tip()->tip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(panel.tip()->string(), c.text);
        const QRectF box = tip->bounds(&panel);
        if (c.left) {
            EXPECT_NEAR(box.right(), c.x, 1);
            EXPECT_NEAR(box.bottom(), c.y, 1);
        } else {
            EXPECT_NEAR(box.left(), c.x + 16, 1);
            EXPECT_NEAR(box.top(), c.y + 16, 1);
        }
        stage.pointerMove(on + QPointF(60, 100));
        EXPECT_FALSE(panel.tip().has_value() && panel.tip()->tip());
    }
}

TEST_F(LoanSummary, BoxesAreGreyEdgedWhite) {
    makeSy().setVisible(true);
    QImage img = stage.renderFull();
    // The loan summary at (55, 82): method box 347 x 48, figures box from y 53, 188 high.
    uitest::expectPixels(img, {{"method face", 55 + 300, 82 + 10, 0xFFFFFF},
                               {"gap between the boxes", 55 + 300, 82 + 50, 0x00FF00},
                               {"figures face", 55 + 300, 82 + 230, 0xFFFFFF},
                               {"below the figures", 55 + 300, 82 + 243, 0x00FF00}});
    EXPECT_LT(uitest::channelDistance(uitest::rgbAt(img, 55 + 300, 82 + 53), 0xD2D2D2), 40);
    stage.run([&] { slot->child("Out1")->remove(); });
    makeZh().setVisible(true);
    img = stage.renderFull();
    uitest::expectPixels(
        img, {{"figures face", 55 + 300, 60 + 300, 0xFFFFFF}, {"below the figures", 55 + 300, 60 + 307, 0x00FF00}});
}

}  // namespace
