#include "results/tq_out.h"

#include "components/panel_keys.h"
#include "components/session.h"
#include "results/add_zero.h"
#include "results/result_text.h"
#include "results/tab_titles.h"
#include "surface/text_field.h"

namespace vnl {

namespace {

struct Row {
    const char* label;
    const char* field;
    int element;  // index into the prepayment texts
    bool month;   // a month text, shown as delivered
};

// Top to bottom, 24 pixels apart from y 28.
constexpr Row kRows[] = {
    {"原月还款额 ", "t1", 0, false},    {"该月一次还款额", "t2", 3, false}, {"原最后还款期", "t3", 6, true},
    {"下月起月还款额", "t4", 4, false}, {"已还款总额", "t5", 1, false},     {"已还利息额", "t6", 2, false},
    {"新的最后还款期", "t7", 7, true},  {"节省利息支出", "t8", 5, false},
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
        if (!row.month)
            results::addLabel(*this, (std::string("unit") + row.field).c_str(), depth++, kUnitX, y,
                              QStringLiteral("元"));
        if (i + 1 < std::size(kRows)) results::drawDottedRule(rules, 40, 307, y + 21);
    }
    panelRegistry(*this).set(keys::tqOut, this);
    results::offerCopy(*this, [this] { return copy_.text(results::kPrepaymentTitle); });
    results::describePanel(*this, [] { return results::kPrepaymentTitle; });
}

void tqOut::outData(classes::Prepayment value) {
    _outData = std::move(value);
    showResult();
}

void tqOut::showResult() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const QString text = QString::fromStdString(_outData[static_cast<std::size_t>(kRows[i].element)]);
        fields_[i]->setText(kRows[i].month ? text : addZero(text));
    }
}

}  // namespace vnl
