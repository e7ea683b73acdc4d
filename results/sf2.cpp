#include "results/sf2.h"

#include <cmath>

#include "results/add_zero.h"
#include "results/result_text.h"
#include "results/tax_rows.h"
#include "surface/text_field.h"

namespace vnl {

namespace {

constexpr double kLabelX = 27;
constexpr double kAmountRight = 190;
constexpr double kUnitX = 190;
constexpr double kRuleX = 100;
constexpr double kHelpX = 173;
constexpr double kHelpY = 100;

}  // namespace

sf2::sf2(bool nonOrdinary) : sfOut(kHeight, {}) {
    results::TaxRows rows(*this, copy_, kLabelX, kAmountRight, kUnitX);
    rows.label("营业税", 27.1);
    if (nonOrdinary)
        rows.text("rule1", kRuleX, 27.1, QStringLiteral("（出售价-购入价）×5.55%（满5年）"));
    else
        rows.printed(nullptr, "fee1", 27.1, QStringLiteral("0"), QStringLiteral("元（ 满5年 ）"));
    cells_[0] = &rows.cell(nullptr, "t1", 51.8, QStringLiteral("元（ 不满5年 ）"));
    rows.label("所得税", 75.7);
    rows.text("rule2", kRuleX, 75.7, QStringLiteral("1.（售价-个人所得税可扣除项目）×20%") + QChar(0x3000));
    rows.text("rule3", kRuleX, 100.3, nonOrdinary ? QStringLiteral("2.售价×2%") : QStringLiteral("2.售价×1%"));
    cells_[1] = &rows.cell("合同印花税", "t2", 123.2);
    cells_[2] = &rows.cell("交易手续费", "t3", 147.7);
    buildHelp();
}

void sf2::buildHelp() { results::addHelpButton(*this, "help", 200, kHelpX, kHelpY, kHelpText, tip_); }

void sf2::showResult() {
    const classes::TaxList& list = _outData[1];
    for (std::size_t i = 0; i < cells_.size(); ++i)
        cells_[i]->setText(cutCents(i < list.size() ? list[i] : classes::Value(std::nan(""))));
}

}  // namespace vnl
