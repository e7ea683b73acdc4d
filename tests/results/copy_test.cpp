// Copying from the result side: each panel's figures under its title, one "label<TAB>value
// unit" line per row in screen order, the detail table as tab-separated rows under its
// column titles (every month, as the table shows it); nothing before a result; only the
// panel on show; and the right-click item 复制 that puts the same text on the clipboard.
#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "components/out_data.h"
#include "components/panel_keys.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "detail_stage.h"
#include "engine/cal.h"
#include "engine/counter.h"
#include "engine/locale.h"
#include "engine/number_format.h"
#include "figures.h"
#include "results/panel_copy.h"
#include "results/result_text.h"
#include "results/sf1.h"
#include "results/sf2.h"
#include "results/sf4.h"
#include "results/sf_layout.h"
#include "results/sy_out.h"
#include "results/tq_out.h"
#include "results/zh_out.h"
#include "surface/stage.h"

namespace {

using resultstest::cut;
using resultstest::fen;
using resultstest::text;

QString q(const std::string& s) { return QString::fromStdString(s); }
QString lines(const std::vector<std::string>& ls) {
    QStringList out;
    for (const std::string& l : ls) out << q(l);
    return out.join(QLatin1Char('\n'));
}

// What a right click on `panel` offers, and what its one item puts on the clipboard ("" when
// the item is greyed).
QString copyByMenu(surface::Stage& stage, const surface::DisplayObject& panel) {
    const surface::MenuItems items = stage.contextMenuAt(panel.localToGlobal(QPointF(20, 20)));
    EXPECT_EQ(items.size(), 1u);
    if (items.size() != 1) return QStringLiteral("<no menu>");
    EXPECT_EQ(items[0].label, QStringLiteral("复制"));
    if (!items[0].enabled) return {};
    stage.setClipboardText(QStringLiteral("<untouched>"));
    stage.run(items[0].run);
    return stage.clipboardText();
}

class PanelCopy : public ::testing::Test {
protected:
    surface::Stage stage;
    surface::DisplayObject* area = nullptr;
    int depth_ = 1;

    void SetUp() override {
        stage.run([&] { area = stage.root()->createChild("container_mc", 1); });
    }

    template <class Panel, class... Args>
    Panel& make(const char* slot, Args&&... args) {
        Panel* panel = nullptr;
        stage.run([&] {
            panel = area->createChild<Panel>(slot, depth_++, std::forward<Args>(args)...);
            panel->setPosition(55, 82);
        });
        return *panel;
    }
    // Copy (Ctrl+C with no field selected) and the menu give the same text.
    void expectCopy(const surface::DisplayObject& panel, const QString& want) {
        EXPECT_EQ(stage.copySelection(), want);
        EXPECT_EQ(copyByMenu(stage, panel), want);
    }
};

// ---- the loan summaries ------------------------------------------------------------------

TEST_F(PanelCopy, TheLoanSummaryGivesItsTitleMethodAndFiguresOnceItHasAResult) {
    vnl::syOut& panel = make<vnl::syOut>("Out1");
    expectCopy(panel, {});

    // 120,000 yuan over 12 months at 6%: by equal principal 10,000 a month plus 0.5% of
    // what is still owed, 3,900 of interest in all.
    const double P = 120000, m = 0.06 / 12;
    stage.run([&] { panel.outData({classes::Cal::debj(P, 0.06, 12), classes::Cal::debx(P, 0.06, 12)}); });
    expectCopy(panel, lines({"本息总计（等额本金）", "贷款总额\t120,000.00 元", "贷款期数\t12.00 月",
                             "还款总额\t123,900.00 元", "支付利息款\t3,900.00 元", "首期付款\t10,600.00 元",
                             "月均还款\t10,325.00 元"}));

    // By equal installment, the annuity.
    const double a = P * m * std::pow(1 + m, 12) / (std::pow(1 + m, 12) - 1);
    stage.run([&] { panel.setSelect(1); });
    expectCopy(panel, lines({"本息总计（等额本息）", "贷款总额\t120,000.00 元", "贷款期数\t12.00 月",
                             "还款总额\t" + fen(12 * a) + " 元", "支付利息款\t" + fen(12 * a - P) + " 元",
                             "首期付款\t" + fen(a) + " 元", "月均还款\t" + fen(a) + " 元"}));
}

TEST_F(PanelCopy, TheCombinationSummaryGivesEveryTotalWithItsParts) {
    vnl::zhOut& panel = make<vnl::zhOut>("Out1");
    expectCopy(panel, {});
    // Commercial 120,000 at 6% and provident fund 60,000 at 3.6%, both 12 months, by equal
    // principal: interest 120,000 x 0.5% x 13/2 = 3,900 and 60,000 x 0.3% x 13/2 = 1,170.
    const auto result = [format = vnl::Session::of(stage).numberFormat()](int style) {
        return classes::Counter::mixCount(120000, 0.06, 12, 60000, 0.036, 12, style, format);
    };
    stage.run([&] { panel.outData({result(0), result(1)}); });
    expectCopy(panel,
               lines({"本息总计（等额本金）", "贷款总额\t180,000.00 元", "还款总额\t185,070.00 元",
                      "还款总额（商业）\t123,900.00 元", "还款总额（公积金）\t61,170.00 元", "支付利息款\t5,070.00 元",
                      "支付利息款（商业）\t3,900.00 元", "支付利息款（公积金）\t1,170.00 元", "首期付款\t15,780.00 元",
                      "首期付款（商业）\t10,600.00 元", "首期付款（公积金）\t5,180.00 元", "月均还款\t15,422.50 元",
                      "月均还款（商业）\t10,325.00 元", "月均还款（公积金）\t5,097.50 元"}));
}

// ---- the tax and fee panels -----------------------------------------------------------------

TEST_F(PanelCopy, TaxPanelsGiveTheirRowsPrintedFeesIncludedAndTheTotal) {
    const double mj = 100, dj = 10000, price = mj * dj;
    const classes::Taxes taxes = classes::Counter::sfCount(mj, dj);
    auto assign = [&](vnl::sfOut& panel) { stage.run([&] { panel.outData(taxes); }); };

    // The buyer of an ordinary second-hand home.
    vnl::sfOut* buyer = nullptr;
    stage.run([&] { buyer = &vnl::createSf(*area, "Out3", 1, vnl::SfLayout::sf1, [] { return 0; }); });
    expectCopy(*buyer, {});
    assign(*buyer);
    const double deed = price * 0.015, stamp = price * 0.0005, fee = mj * 2.5;
    expectCopy(*buyer, lines({"税费结果", "契税\t" + cut(deed) + " 元", "合同印花税\t" + cut(stamp) + " 元",
                              "交易手续费\t" + cut(fee) + " 元", "转移登记费\t80.00 元", "抵押登记费\t100.00 元/套",
                              "配图费\t25.00 元", "权证印花税\t5.00 元/本",
                              "合计约人民币\t" + cut(deed + stamp + fee + 80 + 100 + 25 + 5) + " 元"}));

    // The seller: rows without a label of their own go under the one above.
    vnl::sfOut* seller = nullptr;
    stage.run([&] { seller = &vnl::createSf(*area, "Out3", 1, vnl::SfLayout::sf2, {}); });
    expectCopy(*seller, {});
    assign(*seller);
    expectCopy(*seller,
               lines({"税费结果", "营业税\t0 元（ 满5年 ）", "营业税\t" + cut(price * 0.0555) + " 元（ 不满5年 ）",
                      "所得税\t1.（售价-个人所得税可扣除项目）×20%", "所得税\t2.售价×1%",
                      "合同印花税\t" + cut(stamp) + " 元", "交易手续费\t" + cut(fee) + " 元"}));

    // A new home: its printed fees wait under a cover, and give nothing to copy either.
    vnl::sfOut* newHome = nullptr;
    stage.run([&] { newHome = &vnl::createSf(*area, "Out3", 1, vnl::SfLayout::sf4, [] { return 0; }); });
    expectCopy(*newHome, {});
    assign(*newHome);
    const QString copied = stage.copySelection();
    EXPECT_TRUE(
        copied.startsWith(QStringLiteral("税费结果\n预告登记费\t50.00 元/套\n抵押贷款登记费\t200.00 元/套\n契税\t")))
        << copied.toStdString();
    EXPECT_TRUE(copied.endsWith(QStringLiteral("\n产证代办费\t200.00 元\n合计约人民币\t") +
                                QString::fromStdString(text(*newHome, "t3")).mid(7) + QStringLiteral(" 元")))
        << copied.toStdString();
}

// ---- the prepayment panel ---------------------------------------------------------------------

TEST_F(PanelCopy, ThePrepaymentPanelGivesItsEightRowsInScreenOrder) {
    vnl::tqOut& panel = make<vnl::tqOut>("Out4");
    expectCopy(panel, {});
    stage.run([&] {
        panel.outData(
            resultstest::prepaymentFigures(3990.1, 47880, 12345.674, 100000, 2100, 36000.5, {2044, 1}, {2035, 6}));
    });
    expectCopy(panel, lines({"提前还款", "原月还款额\t3,990.10 元", "该月一次还款额\t100,000.00 元",
                             "原最后还款期\t2044年1月", "下月起月还款额\t2,100.00 元", "已还款总额\t47,880.00 元",
                             "已还利息额\t12,345.67 元", "新的最后还款期\t2035年6月", "节省利息支出\t36,000.50 元"}));
    // A refused calculation empties every row: nothing to copy.
    stage.run([&] { panel.outData(std::nullopt); });
    expectCopy(panel, {});
}

// The comparison and the penalty are copied as they show: under their own labels, after the
// eight rows; the penalty row only where there is a penalty.
TEST_F(PanelCopy, ThePrepaymentPanelCopiesTheOtherHandlingAndThePenaltyItShows) {
    vnl::tqOut& panel = make<vnl::tqOut>("Out4");
    classes::PrepaymentPlanFigures f =
        resultstest::prepaymentFigures(3990.1, 47880, 12345.674, 100000, 2100, 36000.5, {2044, 1}, {2035, 6});
    classes::PlanOutcome other;
    other.handling = classes::Handling::ReducePayment;
    other.paymentAfter = {3100};
    other.newLast = {2044, 1};
    other.interestSaved = 20000;
    f.other = other;
    const std::vector<std::string> eight = {"提前还款",
                                            "原月还款额\t3,990.10 元",
                                            "该月一次还款额\t100,000.00 元",
                                            "原最后还款期\t2044年1月",
                                            "下月起月还款额\t2,100.00 元",
                                            "已还款总额\t47,880.00 元",
                                            "已还利息额\t12,345.67 元",
                                            "新的最后还款期\t2035年6月",
                                            "节省利息支出\t36,000.50 元"};
    const std::vector<std::string> comparison = {
        "另一种处理方式\t减少月还款额", "另一种处理方式：下月起月还款额\t3,100.00 元",
        "另一种处理方式：新的最后还款期\t2044年1月", "另一种处理方式：节省利息支出\t20,000.00 元"};
    stage.run([&] { panel.outData(f); });
    std::vector<std::string> all = eight;
    all.insert(all.end(), comparison.begin(), comparison.end());
    expectCopy(panel, lines(all));

    f.chosen.penalty = 1000;
    f.chosen.savedNetOfPenalty = 35000.5;
    stage.run([&] { panel.outData(f); });
    all.push_back("违约金\t1,000.00 元");
    all.push_back("扣除违约金后节省利息\t35,000.50 元");
    expectCopy(panel, lines(all));
}

// ---- only what shows ----------------------------------------------------------------------

TEST_F(PanelCopy, OnlyThePanelOnShowIsCopied) {
    vnl::syOut& summary = make<vnl::syOut>("Out1");
    vnl::tqOut& prepayment = make<vnl::tqOut>("Out4");
    stage.run([&] {
        summary.outData({classes::Cal::debj(120000, 0.06, 12), classes::Cal::debx(120000, 0.06, 12)});
        prepayment.outData(resultstest::prepaymentFigures(1, 2, 3, 4, 5, 6, {2030, 1}, {2029, 1}));
    });
    stage.run([&] { prepayment.setVisible(false); });
    EXPECT_TRUE(stage.copySelection().startsWith(QStringLiteral("本息总计（等额本金）\n")));
    stage.run([&] {
        summary.setVisible(false);
        prepayment.setVisible(true);
    });
    EXPECT_TRUE(stage.copySelection().startsWith(QStringLiteral("提前还款\n")));
    stage.run([&] { prepayment.setVisible(false); });
    EXPECT_EQ(stage.copySelection(), "");
}

// ---- the detail table -------------------------------------------------------------------------

struct TableCopy : resultstest::DetailStage {
    void SetUp() override {
        DetailStage::SetUp();
        session().fixThisMonth(vnl::YearMonth{2024, 11});
    }
    QStringList copiedLines() { return stage.copySelection().split(QLatin1Char('\n')); }
};

// "2024.11" and n months on.
std::string month(int n) {
    const int m = 11 + n, year = 2024 + (m - 1) / 12, mm = (m - 1) % 12 + 1;
    return std::to_string(year) + "." + (mm < 10 ? "0" : "") + std::to_string(mm);
}

TEST_F(TableCopy, ATwelveMonthLoanIsCopiedRowByRowUnderItsColumnTitles) {
    EXPECT_EQ(stage.copySelection(), "") << "before any calculation";
    EXPECT_EQ(copyByMenu(stage, *panel), "");

    oneLoan(120000, 0.06, 12);
    // By equal principal: 10,000 a month, interest 0.5% of what is still owed.
    std::vector<std::string> want = {"期数/月份\t本月应还\t本月本金\t本月利息\t贷款余额"};
    for (int i = 0; i < 12; ++i)
        want.push_back(month(i) + "\t" + fen(10600 - 50 * i) + "\t10,000.00\t" + fen(600 - 50 * i) + "\t" +
                       fen(110000 - 10000 * i));
    EXPECT_EQ(stage.copySelection(), lines(want));
    EXPECT_EQ(copyByMenu(stage, *panel), lines(want));
    EXPECT_EQ(want[12], "2025.10\t10,050.00\t10,000.00\t50.00\t0.00");

    // Showing periods instead of months, the copy shows them too.
    toggleDates();
    const QStringList periods = copiedLines();
    ASSERT_EQ(periods.size(), 13);
    EXPECT_EQ(periods[1], q("第1期\t10,600.00\t10,000.00\t600.00\t110,000.00"));
    EXPECT_EQ(periods[12], q("第12期\t10,050.00\t10,000.00\t50.00\t0.00"));

    // The other method: the annuity, the same every month.
    const double m = 0.005, a = 120000 * m * std::pow(1 + m, 12) / (std::pow(1 + m, 12) - 1);
    clickOn(*panel->rbn2(), QPointF(vnl::results::kMethodOptionLayout.label.x() + 20, 2));
    ASSERT_EQ(panel->id(), 1);
    const QStringList installment = copiedLines();
    ASSERT_EQ(installment.size(), 13);
    EXPECT_EQ(installment[1],
              q(month(0) + "\t" + fen(a) + "\t" + fen(a - 600) + "\t600.00\t" + fen(120000 - (a - 600))));
    EXPECT_TRUE(installment[12].endsWith(QStringLiteral("\t0.00")));
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(installment[i].split('\t')[1] == q(fen(a))) << i;
}

TEST_F(TableCopy, EveryMonthOfALongTableIsCopiedNotOnlyTheRowsInView) {
    oneLoan(1000000, 0.049, 360);
    ASSERT_FALSE(item(300).revealed());
    const QStringList copied = copiedLines();
    ASSERT_EQ(copied.size(), 361);
    EXPECT_TRUE(copied[1].startsWith(QStringLiteral("2024.11\t")));
    EXPECT_TRUE(copied[360].startsWith(QStringLiteral("2054.10\t")));
    EXPECT_TRUE(copied[360].endsWith(QStringLiteral("\t0.00")));
    // 1,000,000 / 360 of principal a month.
    for (int i = 1; i <= 360; ++i) ASSERT_EQ(copied[i].split('\t')[2], q(fen(1000000.0 / 360))) << i;
}

TEST_F(TableCopy, ACombinationIsCopiedAsTheTableShowsItsMonthsOpenOrClosed) {
    // Commercial 120,000 at 6% over 12 months, provident fund 60,000 at 3.6% over 6.
    combination(120000, 0.06, 12, 60000, 0.036, 6);
    const std::string titles = "期数/月份\t类型\t本月应还\t本月本金\t本月利息\t贷款余额";
    auto sy = [](int i) {
        return "\t商业\t" + fen(10600 - 50 * i) + "\t10,000.00\t" + fen(600 - 50 * i) + "\t" + fen(110000 - 10000 * i);
    };
    auto gjj = [](int i) {
        return i < 6 ? "\t公积金\t" + fen(10180 - 30 * i) + "\t10,000.00\t" + fen(180 - 30 * i) + "\t" +
                           fen(50000 - 10000 * i)
                     : std::string("\t公积金\t--\t--\t--\t--");
    };
    auto sum = [](int i) {
        return i < 6 ? month(i) + "\t合计\t" + fen(20780 - 80 * i) + "\t20,000.00\t" + fen(780 - 80 * i) + "\t" +
                           fen(160000 - 20000 * i)
                     : month(i) + "\t合计\t" + fen(10600 - 50 * i) + "\t10,000.00\t" + fen(600 - 50 * i) + "\t" +
                           fen(110000 - 10000 * i);
    };
    // Closed: the combined rows.
    std::vector<std::string> want = {titles};
    for (int i = 0; i < 12; ++i) want.push_back(sum(i));
    EXPECT_EQ(stage.copySelection(), lines(want));

    // One month opened: its parts follow it.
    clickOn(row(2), QPointF(200, 12));
    want.insert(want.begin() + 4, {sy(2), gjj(2)});
    EXPECT_EQ(stage.copySelection(), lines(want));

    // All open: three rows a month, the provident-fund part ended after six.
    collapseAll();
    want = {titles};
    for (int i = 0; i < 12; ++i) want.insert(want.end(), {sum(i), sy(i), gjj(i)});
    EXPECT_EQ(stage.copySelection(), lines(want));
}

TEST_F(TableCopy, ARefusedCalculationGivesNothingToCopy) {
    calculate({}, 0);
    EXPECT_EQ(table().items().size(), 12u);
    EXPECT_EQ(stage.copySelection(), "");
    EXPECT_EQ(copyByMenu(stage, *panel), "");
}

}  // namespace
