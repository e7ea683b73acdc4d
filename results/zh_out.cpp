#include "results/zh_out.h"

#include "components/calculator_state.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "results/add_zero.h"
#include "results/result_text.h"
#include "surface/text_field.h"
#include "ui/palette.h"

namespace vnl {

namespace {

// A total: its main line, and for all but the loan amount the parts beneath it.
struct Total {
    const char* label;
    double y;
    int element;
};

constexpr Total kTotals[] = {
    {"贷款总额", 76, 0},    {"还款总额", 100.5, 1}, {"支付利息款", 148.6, 2},
    {"首期付款", 196.6, 3}, {"月均还款", 244.1, 4},
};

constexpr double kLabelX = 15.9;
constexpr double kCombinedRight = 195;
constexpr double kUnitX = 200.9;
// The parts' line: "（ 商业:" [commercial] "元  公积金:" [provident fund] "元 ）".
constexpr double kPartsStep = 24;
constexpr double kPartsX = 10;
constexpr double kCommercialRight = 150;
constexpr double kProvidentRight = 304;
constexpr double kPartUnitGap = kUnitX - kCombinedRight;
constexpr double kRuleX0 = 10, kRuleX1 = 337;

}  // namespace

zhOut::zhOut() : LoanSummary(kFiguresHeight, kFiguresHeight - 2, QStringLiteral(")")) {
    std::size_t f = 0;
    for (const Total& total : kTotals) {
        const std::string n = std::to_string(f + 1);
        results::addLabel(*this, ("label" + n).c_str(), nextDepth(), kLabelX, total.y, QString::fromUtf8(total.label));
        const QString label = QString::fromUtf8(total.label);
        fields_[f] = &results::addFigure(*this, ("t" + n).c_str(), nextDepth(), kCombinedRight, total.y);
        copy_.figure(label, *fields_[f], QStringLiteral("元"));
        results::addLabel(*this, ("unit" + n).c_str(), nextDepth(), kUnitX, total.y, QStringLiteral("元"));
        ++f;
        if (total.element == 0) {
            fields_[0]->setColor(palette::kLabelInk);
            results::drawDottedRule(rules(), kRuleX0, kRuleX1, total.y + 21);
            continue;
        }
        const double y = total.y + kPartsStep;
        const std::string sy = std::to_string(f + 1), gjj = std::to_string(f + 2);
        results::addLabel(*this, ("open" + sy).c_str(), nextDepth(), kPartsX, y, QStringLiteral("（ 商业:"));
        fields_[f] = &results::addFigure(*this, ("t" + sy).c_str(), nextDepth(), kCommercialRight, y);
        results::addLabel(*this, ("unit" + sy).c_str(), nextDepth(), kCommercialRight + kPartUnitGap, y,
                          QStringLiteral("元  公积金:"));
        fields_[f + 1] = &results::addFigure(*this, ("t" + gjj).c_str(), nextDepth(), kProvidentRight, y);
        // The parts' line, a row each: the part's name beside the total's.
        copy_.figure(label + QStringLiteral("（商业）"), *fields_[f], QStringLiteral("元"));
        copy_.figure(label + QStringLiteral("（公积金）"), *fields_[f + 1], QStringLiteral("元"));
        results::addLabel(*this, ("unit" + gjj).c_str(), nextDepth(), kProvidentRight + kPartUnitGap, y,
                          QStringLiteral("元 ）"));
        f += 2;
        if (total.element < 4) results::drawDottedRule(rules(), kRuleX0, kRuleX1, y + 21);
    }
    results::addHelpButton(*this, "help1", nextDepth(), kHelp1X, kHelp1Y, kHelp1Text, tip_, Help::kLeft);
    panelRegistry(*this).set(keys::zhOut, this);
}

void zhOut::outData(std::array<classes::Combination, 2> value) {
    _outData = std::move(value);
    showResult(_id);
}

void zhOut::showResult(int val) {
    const auto& texts = _outData[val == 0 ? 0 : 1].texts;
    // t1: the loan amount alone; then per total the combined figure and its two parts.
    fields_[0]->setText(addZero(QString::fromStdString(texts[0][0])));
    std::size_t f = 1;
    for (std::size_t e = 1; e < texts.size(); ++e)
        for (const std::string& item : texts[e]) fields_[f++]->setText(addZero(QString::fromStdString(item)));
}

void zhOut::methodChosen(int val) { calculatorState(*this)._debj_ = val; }

}  // namespace vnl
