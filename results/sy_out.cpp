#include "results/sy_out.h"

#include <QLocale>
#include <cmath>

#include "components/calculator_state.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "engine/counter.h"
#include "engine/number_format.h"
#include "results/add_zero.h"
#include "results/result_text.h"
#include "surface/text_field.h"
#include "ui/palette.h"

namespace vnl {

namespace {

struct Row {
    const char* label;
    const char* field;
    double y;
    const char* unit;
    bool orange;
};

constexpr Row kRows[] = {
    {"贷款总额", "t1", 81, "元", false},   {"贷款期数", "t2", 105, "月", false},
    {"还款总额", "t3", 129.6, "元", true}, {"支付利息款", "t4", 153.6, "元", true},
    {"首期付款", "t5", 177.6, "元", true}, {"月均还款", "t6", 201.6, "元", true},
};

constexpr double kLabelX = 56.5;
constexpr double kFigureRight = 127.5 + 130;
constexpr double kUnitX = 270;
constexpr double kRuleX0 = 40, kRuleX1 = 307;

// Fixed notation: the two-decimal completion would cut an exponent off.
QString months(double n) {
    return std::isnan(n) ? QString() : addZero(QString::number(n, 'f', QLocale::FloatingPointShortest));
}

}  // namespace

syOut::syOut() : LoanSummary(kFiguresHeight, kFiguresHeight - 1, QStringLiteral("）")) {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        results::addLabel(*this, (std::string("label") + row.field).c_str(), nextDepth(), kLabelX, row.y,
                          QString::fromUtf8(row.label));
        fields_[i] = &results::addFigure(*this, row.field, nextDepth(), kFigureRight, row.y);
        copy_.figure(QString::fromUtf8(row.label), *fields_[i], QString::fromUtf8(row.unit));
        if (!row.orange) fields_[i]->setColor(palette::kLabelInk);
        results::addLabel(*this, (std::string("unit") + row.field).c_str(), nextDepth(), kUnitX, row.y,
                          QString::fromUtf8(row.unit));
        if (i + 1 < std::size(kRows)) results::drawDottedRule(rules(), kRuleX0, kRuleX1, row.y + 21);
    }
    panelRegistry(*this).set(keys::syOut, this);
}

QString syOut::amount(double yuan, const classes::NumberFormat& format) {
    if (std::isnan(yuan)) return {};
    return addZero(QString::fromStdString(format.format(classes::Counter::toFen(yuan))));
}

void syOut::outData(std::array<classes::Schedule, 2> value) {
    _outData = std::move(value);
    hasResult_ = true;
    showResult(_id);
}

void syOut::showResult(int val) {
    if (!hasResult_) {
        for (surface::TextField* f : fields_) f->setText({});
        return;
    }
    const classes::Schedule& s = _outData[val == 0 ? 0 : 1];
    const classes::NumberFormat format = numberFormat(*this);
    fields_[0]->setText(amount(s.loan, format));
    fields_[1]->setText(months(s.months));
    fields_[2]->setText(amount(s.total, format));
    fields_[3]->setText(amount(s.interest, format));
    fields_[4]->setText(amount(s.first, format));
    fields_[5]->setText(amount(s.average, format));
}

void syOut::methodChosen(int val) { calculatorState(*this)._debj_ = val; }

}  // namespace vnl
