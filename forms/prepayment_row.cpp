#include "forms/prepayment_row.h"

#include "components/combo_box.h"
#include "components/session.h"
#include "components/small_button.h"
#include "components/text_input.h"
#include "engine/number_format.h"
#include "forms/form_parts.h"
#include "forms/month_field.h"

namespace vnl {

namespace {
constexpr int kDateDepth = 1, kAmountDepth = 2, kHandlingDepth = 3, kRemoveDepth = 4;
// "2040年12月" needs the month field's whole text area.
constexpr double kDateX = 0, kDateWidth = 84;
constexpr double kAmountX = 88, kAmountWidth = 64;
constexpr double kHandlingX = 156, kHandlingWidth = 72;
constexpr double kRemoveX = 232, kRemoveY = 1.5, kRemoveWidth = 30;
}  // namespace

PrepaymentRow::PrepaymentRow(int number, int index, int firstTab) : index_(index) {
    const QString nth = QStringLiteral("第%1笔").arg(number);
    const Record& r = record();

    date_ = createChild<MonthField>("date", kDateDepth, kDateWidth);
    date_->setPosition(kDateX, 0);
    date_->setMonth(r.year, r.month);
    date_->accessibleName(nth + QStringLiteral("提前还款时间"));
    date_->tabInx(firstTab);
    date_->setOnOpen([this] {
        if (openPicker_) openPicker_(*date_);
    });
    date_->setOnChosen([this] {
        record().year = date_->year();
        record().month = date_->month();
    });

    amount_ = createChild<components::textInput>("amount", kAmountDepth);
    amount_->setPosition(kAmountX, 0);
    amount_->wid(kAmountWidth);
    amount_->setText(forms::fieldText(r.amount, numberFormat(*this)));
    amount_->accessibleName(nth + QStringLiteral("提前还款额（元）"));
    amount_->tabInx(firstTab + 1);
    forms::onAmountEdit(*amount_, [this](const QString& text) { record().amount = forms::stateText(text); });

    handling_ = createChild<components::comboBox>("handling", kHandlingDepth);
    handling_->setPosition(kHandlingX, 0);
    handling_->dataProvider({{kShorten, QStringLiteral("缩短年限")},
                             {kReduce, QStringLiteral("减少月供")},
                             {kPayOff, QStringLiteral("一次还清")}});
    handling_->selectedIdx(r.handling);
    handling_->wid(kHandlingWidth);
    handling_->_rowNum = 3;
    handling_->accessibleName(nth + QStringLiteral("处理方式"));
    handling_->tabInx(firstTab + 2);
    handlingChanged_ = std::make_unique<forms::ComboChange>(*handling_, [this](int i) {
        record().handling = i;
        showHandling(i);
    });
    showHandling(r.handling);

    removeButton_ = createChild<SmallButton>("remove", kRemoveDepth, QStringLiteral("删除"), kRemoveWidth);
    removeButton_->setPosition(kRemoveX, kRemoveY);
    removeButton_->accessibleName(QStringLiteral("删除") + nth);
    removeButton_->tabInx(firstTab + 3);
    removeButton_->setAction([this] {
        if (remove_) remove_();
    });
}

PrepaymentRow::~PrepaymentRow() = default;

PrepaymentRow::Record& PrepaymentRow::record() const {
    return calculatorState(*this).furtherPrepayments.at(static_cast<std::size_t>(index_));
}

void PrepaymentRow::showHandling(int handling) {
    // A payoff has no amount of its own: the field keeps what was typed, greyed.
    amount_->isEnabled(handling != kPayOff);
}

}  // namespace vnl
