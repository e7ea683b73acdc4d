#include "results/tq_out.h"

#include "components/panel_keys.h"
#include "components/session.h"
#include "engine/number_format.h"
#include "results/add_zero.h"
#include "results/figure_text.h"
#include "results/result_text.h"
#include "results/tab_titles.h"
#include "surface/text_field.h"

namespace vnl {

namespace {

using Figures = classes::PrepaymentPlanFigures;

struct Row {
    const char* label;
    const char* field;
    double (*amount)(const Figures&);         // yuan; none for a month
    classes::CalendarMonth (*month)(const Figures&);
};

// Top to bottom, 24 pixels apart from y 28.
const Row kRows[] = {
    {"原月还款额 ", "t1", [](const Figures& f) { return f.scheduledPayment; }, nullptr},
    {"该月一次还款额", "t2", [](const Figures& f) { return f.paidThisMonth; }, nullptr},
    {"原最后还款期", "t3", nullptr, [](const Figures& f) { return f.scheduledLast; }},
    {"下月起月还款额", "t4", [](const Figures& f) { return f.chosen.paymentAfter.front(); }, nullptr},
    {"已还款总额", "t5", [](const Figures& f) { return f.paidBefore; }, nullptr},
    {"已还利息额", "t6", [](const Figures& f) { return f.interestBefore; }, nullptr},
    {"新的最后还款期", "t7", nullptr, [](const Figures& f) { return f.chosen.newLast; }},
    {"节省利息支出", "t8", [](const Figures& f) { return f.chosen.interestSaved; }, nullptr},
};

constexpr double kFirstRowY = 28;
constexpr double kRowStep = 24;
constexpr double kLabelX = 52.5;
constexpr double kFigureRight = 266;  // a 120-wide field from x 146
constexpr double kUnitX = 273.5;

}  // namespace

tqOut::tqOut() {
    results::drawPanelBackground(*this, 0, kWidth, kHeight);
    surface::DisplayObject& rules = *createChild("rules", 1);
    int depth = 10;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        const double y = kFirstRowY + kRowStep * static_cast<double>(i);
        results::addLabel(*this, (std::string("label") + row.field).c_str(), depth++, kLabelX, y,
                          QString::fromUtf8(row.label));
        fields_[i] = &results::addFigure(*this, row.field, depth++, kFigureRight, y);
        copy_.figure(QString::fromUtf8(row.label).trimmed(), *fields_[i], row.month ? QString() : QStringLiteral("元"));
        if (row.amount)
            results::addLabel(*this, (std::string("unit") + row.field).c_str(), depth++, kUnitX, y,
                              QStringLiteral("元"));
        if (i + 1 < std::size(kRows)) results::drawDottedRule(rules, 40, 307, y + 21);
    }
    panelRegistry(*this).set(keys::tqOut, this);
    results::offerCopy(*this, [this] { return copy_.text(results::kPrepaymentTitle); });
    results::describePanel(*this, [] { return results::kPrepaymentTitle; });
}

void tqOut::outData(keys::PrepaymentResult value) {
    _outData = std::move(value);
    showResult();
}

void tqOut::showResult() {
    const classes::NumberFormat format = numberFormat(*this);
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        if (!_outData)
            fields_[i]->setText({});
        else
            fields_[i]->setText(row.amount ? results::amountText(row.amount(*_outData), format)
                                           : results::monthText(row.month(*_outData)));
    }
}

}  // namespace vnl
