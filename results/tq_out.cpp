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

// Below the eight rows, closer together so that the panel stays inside the result frame.
constexpr double kOtherY = 221, kOtherStep = 22;
const char* const kOtherLabels[] = {"下月起月还款额", "新的最后还款期", "节省利息支出"};
const char* const kOtherFields[] = {"o4", "o7", "o8"};
const QString kOtherTitle = QStringLiteral("另一种处理方式");
constexpr double kPenaltyY = kOtherY + 4 * kOtherStep;
// The penalty row holds two figures side by side: the penalty follows its label, its unit
// and the net saving's label follow it, and the net saving stands where every figure does.
constexpr double kPenaltyLeft = kLabelX + 40, kPenaltyRight = 146, kUnitGap = 2, kNetLabelGap = 10;
constexpr double kNetLabelX = 168, kNetRight = kFigureRight;

QString handlingName(classes::Handling h) {
    return h == classes::Handling::ShortenTerm ? QStringLiteral("缩短还款年限") : QStringLiteral("减少月还款额");
}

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
    buildOtherHandling(rules, depth);
    showOtherHandling();
    panelRegistry(*this).set(keys::tqOut, this);
    results::offerCopy(*this, [this] { return copy_.text(results::kPrepaymentTitle); });
    results::describePanel(*this, [] { return results::kPrepaymentTitle; });
}

void tqOut::buildOtherHandling(surface::DisplayObject& rules, int depth) {
    // A full rule sets the comparison apart from the figures of the handling chosen; the
    // comparison's rules go and come with its rows.
    surface::DisplayObject& otherRules = *rules.createChild("other", 1);
    otherRows_.push_back(&otherRules);
    results::drawDottedRule(otherRules, 40, 307, kOtherY - 5);
    otherRows_.push_back(&results::addLabel(*this, "labelOther", depth++, kLabelX, kOtherY, kOtherTitle));
    otherName_ = &results::addFigure(*this, "oName", depth++, kFigureRight, kOtherY);
    otherRows_.push_back(otherName_);
    otherName_->setColor(palette::kLabelInk);
    copy_.figure(kOtherTitle, *otherName_);
    for (std::size_t i = 0; i < other_.size(); ++i) {
        const double y = kOtherY + kOtherStep * static_cast<double>(i + 1);
        const bool month = i == 1;
        otherRows_.push_back(&results::addLabel(*this, (std::string("label") + kOtherFields[i]).c_str(), depth++,
                                                kLabelX, y, QString::fromUtf8(kOtherLabels[i])));
        other_[i] = &results::addFigure(*this, kOtherFields[i], depth++, kFigureRight, y);
        otherRows_.push_back(other_[i]);
        copy_.figure(kOtherTitle + QStringLiteral("：") + QString::fromUtf8(kOtherLabels[i]), *other_[i],
                     month ? QString() : QStringLiteral("元"));
        if (!month)
            otherRows_.push_back(&results::addLabel(*this, (std::string("unit") + kOtherFields[i]).c_str(), depth++,
                                                    kUnitX, y, QStringLiteral("元")));
        results::drawDottedRule(otherRules, 40, 307, y - 3);
    }
    surface::DisplayObject& penaltyRule = *rules.createChild("penalty", 2);
    results::drawDottedRule(penaltyRule, 40, 307, kPenaltyY - 3);
    penaltyRow_ = {
        &penaltyRule,
        &results::addLabel(*this, "labelP1", depth++, kLabelX, kPenaltyY, QStringLiteral("违约金")),
        penalty_ = &results::addFigure(*this, "p1", depth++, kPenaltyRight, kPenaltyY),
        penaltyUnit_ = &results::addLabel(*this, "unitP1", depth++, kPenaltyRight, kPenaltyY, QStringLiteral("元")),
        netLabel_ = &results::addLabel(*this, "labelP2", depth++, kNetLabelX, kPenaltyY, QStringLiteral("净节省")),
        net_ = &results::addFigure(*this, "p2", depth++, kNetRight, kPenaltyY),
        &results::addLabel(*this, "unitP2", depth++, kUnitX, kPenaltyY, QStringLiteral("元")),
    };
    copy_.figure(QStringLiteral("违约金"), *penalty_, QStringLiteral("元"));
    copy_.figure(QStringLiteral("扣除违约金后节省利息"), *net_, QStringLiteral("元"));
}

void tqOut::showOtherHandling() {
    const classes::NumberFormat format = numberFormat(*this);
    const bool other = _outData && _outData->other;
    const classes::PlanOutcome* o = other ? &*_outData->other : nullptr;
    // Before a result, and where the other handling cannot be planned, the rows are
    // hidden: an empty comparison would read as one that saves nothing.
    for (surface::DisplayObject* part : otherRows_) part->setVisible(other);
    otherName_->setText(other ? handlingName(o->handling) : QString());
    other_[0]->setText(other ? results::amountText(o->paymentAfter.front(), format) : QString());
    other_[1]->setText(other ? results::monthText(o->newLast) : QString());
    other_[2]->setText(other ? results::amountText(o->interestSaved, format) : QString());
    const bool penalised = _outData && _outData->chosen.penalty != 0;
    for (surface::DisplayObject* part : penaltyRow_) part->setVisible(penalised);
    penalty_->setText(penalised ? results::amountText(_outData->chosen.penalty, format) : QString());
    net_->setText(penalised ? results::amountText(_outData->chosen.savedNetOfPenalty, format) : QString());
    penalty_->setX(kPenaltyLeft);
    penaltyUnit_->setX(penalty_->x() + penalty_->textWidth() + kUnitGap);
    netLabel_->setX(penaltyUnit_->x() + penaltyUnit_->textWidth() + kNetLabelGap);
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
    showOtherHandling();
}

}  // namespace vnl
