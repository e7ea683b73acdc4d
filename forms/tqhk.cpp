#include "forms/tqhk.h"

#include "components/calculator_state.h"
#include "components/combo_box.h"
#include "components/drop_down_list.h"
#include "components/lv_table.h"
#include "components/option_group.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "components/small_button.h"
#include "components/text_input.h"
#include "components/this_month.h"
#include "engine/number_format.h"
#include "forms/combo_items.h"
#include "forms/date_table.h"
#include "forms/form_keys.h"
#include "forms/form_layout.h"
#include "forms/form_parts.h"
#include "forms/month_field.h"
#include "forms/month_rate.h"
#include "forms/prepayment_list.h"
#include "forms/rate_field.h"
#include "forms/rules/options.h"
#include "surface/stage.h"
#include "ui/palette.h"

namespace vnl {

namespace {

constexpr int kLabelDepth = 10;  // labels and units from here
constexpr int kT2Depth = 40, kCb1Depth = 41, kDateSel1Depth = 42, kT3Depth = 43, kDateSel2Depth = 44, kT1Depth = 45;
constexpr int kRuleDepth = 50, kRbnDepth = 60, kBlockDepth = 70, kBtnDepth = 80, kHelpDepth = 81, kHelp1Depth = 82;
constexpr double kAmountWidthScale = 0.919;
// The handling options' cover: white at 120 of 255.
constexpr double kBlockAlpha = 120.0 / 255.0 * 100.0;
const QPointF kRateTableOffset{-220, -80};
const QPointF kRateButtonAt{220, 81};
const QPointF kHelpTipOffset{-145, 0}, kHelp1TipOffset{-42, 0};
constexpr int kYearsOn = 10;
constexpr int kPartTab = 1, kLoanTab = 2, kTermTab = 3, kFirstMonthTab = 4, kRateTab = 5, kPrepayMonthTab = 6,
              kMethodTab = 7, kKindTab = 8, kPlanTab = 9, kPenaltyTab = 10, kHandlingTab = 11;
constexpr int kMethodDepth = 46;
// The running loan's method, in the free room right of the first heading: the loan's
// own rows have none left.
constexpr QPointF kMethodAt{170, 136.5}, kMethodLabelAt{106, 138.5};
constexpr double kMethodWidth = 88;
constexpr int kMethodRows = 2;
// The penalty, a percentage of the amount prepaid, right of the note under the amount.
constexpr int kPenaltyDepth = 47;
constexpr QPointF kPenaltyAt{196, 201}, kPenaltyLabelAt{152, 205.1}, kPenaltyUnitAt{251, 205.1};
constexpr double kPenaltyWidth = 52;
// The plan's further prepayments: a button that opens their list, and how many the plan
// has, in the free room right of the one-time option.
constexpr int kPlanDepth = 48, kPlanCountDepth = 49;
constexpr QPointF kPlanAt{126, 162}, kPlanCountAt{214, 160.5};
constexpr double kPlanWidth = 68;
// Where the list opens from the form's corner: over the form, inside the input panel.
constexpr QPointF kPlanListOffset{-9, 8};
}  // namespace

// The tip beside the commercial rate field.
const QString tqhk::kRateHelp = QStringLiteral(
    "优惠利率指首套房贷执行基准利率下浮15％，最低利率指90平米以下首套购房可执行标准利率的七折，上浮利率指二套以上房贷"
    "执行基准利率上浮10％，系统为默认优惠利率，可自行修改。");

namespace {

QString str(const rates::RateText& t) { return t.value_or(QString()); }

}  // namespace

tqhk::tqhk() {
    panelRegistry(*this).set(keys::tqhk, this);
    buildLabels();

    t2_ = createChild<components::textInput>("t2", kT2Depth);
    t2_->setPosition(79.7, 5.5);
    t3_ = createChild<components::textInput>("t3", kT3Depth);
    t3_->setPosition(79.7, 79.5);
    t1_ = createChild<components::textInput>("t1", kT1Depth);
    t1_->setPosition(95.8, 179.5);
    t1_->setScaleX(kAmountWidthScale);
    // It stands beside the partial-prepayment option, with only "元" printed by it.
    t1_->accessibleName(QStringLiteral("部分提前还款额"));

    const struct {
        const char* name;
        double x, y;
        QString label;
    } options[] = {
        {"rbn1", 60.9, 168.3, QStringLiteral("一次提前还款")},
        {"rbn2", 60.9, 190.3, QStringLiteral("部分提前还款")},
        {"rbn3", 119.5, 233.3, QStringLiteral("缩短还款年限，月还款额基本不变")},
        {"rbn4", 119.5, 256.3, QStringLiteral("减少月还款额，还款期不变")},
    };
    for (int i = 0; i < 4; ++i) {
        rbn_[i] = createChild<components::RadioOption>(options[i].name, kRbnDepth + i, options[i].label);
        rbn_[i]->setPosition(options[i].x, options[i].y);
    }
    // The tab order follows the reading order, but for the partial amount, which comes
    // first while it counts.
    components::OptionGroup::link({rbn_[0], rbn_[1]}, kKindTab);
    handling_ = components::OptionGroup::link({rbn_[2], rbn_[3]}, kHandlingTab);
    block_ = createChild("block", kBlockDepth);
    block_->setPosition(61, 226);
    block_->graphics().beginFill(palette::kWhite, kBlockAlpha);
    block_->graphics().drawRect(0, 0, 198.9, 36);
    block_->graphics().endFill();

    CalculatorState& s = calculatorState(*this);
    setSelect1(s.ychq);
    t1_->setText(forms::fieldText(s.bfzj, numberFormat(*this)));
    t2_->setText(forms::fieldText(s.zj, numberFormat(*this)));
    t3_->setText(str(s.sylv));
    const rates::RateList& list = s.rates.defaultSylvDate;
    t3_->lvData(list.size() > 2 ? forms::bandRates(list[2]) : std::vector<std::string>{});
    t2_->tabInx(kLoanTab);
    t3_->tabInx(kRateTab);
    forms::onAmountEdit(*t1_, [this](const QString& text) { calculatorState(*this).bfzj = text.toStdString(); });
    forms::onAmountEdit(*t2_, [this](const QString& text) { calculatorState(*this).zj = text.toStdString(); });
    forms::onAmountEdit(*t3_);
    setSelect2(s.clfs);
    buildMonths();
    buildTerm();
    buildMethod();
    buildPenalty();
    buildPlan();

    Session::of(*this).lvInput = t3_;
    btn_ = &forms::addRateButton(*this, "btn", kBtnDepth, kRateButtonAt.x(), kRateButtonAt.y(), [this] {
        if (surface::Stage* st = stage())
            LvTable::open(*st, btn_->localToGlobal({0, 0}) + kRateTableOffset,
                          calculatorState(*this).rates.defaultSylvDate, t3_);
    });
    forms::addHelpButton(*this, "help", kHelpDepth, 240, 82, kHelpTipOffset, kRateHelp);
    forms::addHelpButton(*this, "help1", kHelp1Depth, 205, 55, kHelp1TipOffset, QStringLiteral("指贷款的时间"));
}

tqhk::~tqhk() {
    // The list edits this form's plan: it goes with the form (a tab switch).
    if (PrepaymentList* list = planList_.get()) list->destory();
}

void tqhk::buildLabels() {
    int d = kLabelDepth;
    const struct {
        double x, y;
        QString text;
    } labels[] = {
        {25.9, 8.1, QStringLiteral("贷款总额")},
        {205.7, 8.1, QStringLiteral("元")},
        {25.9, 32.5, QStringLiteral("贷款期数")},
        {2.7, 54.5, QStringLiteral("首次还款时间")},
        {38.1, 81.4, QStringLiteral("年利率")},
        {9.8, 105.1, QStringLiteral("预计提前还款时间")},
        {208.9, 182.5, QStringLiteral("元")},
        {21.6, 205.1, QStringLiteral("(不含当月应还款额)")},
    };
    for (const auto& l : labels) forms::fieldLabel(*this, "label" + std::to_string(d), d, {l.x, l.y}, l.text), ++d;
    forms::percentSign(*this, "t3Unit", d++, {207.1, 82}, kRateButtonAt.x());
    forms::addHeading(*this, "heading1", d++, 2, 138.5, QStringLiteral("提前还款方式"));
    forms::addHeading(*this, "heading2", d++, 2.9, 223.3, QStringLiteral("处理方式"));
    forms::addRule(*this, "rule", kRuleDepth, -7.2, 130.8);
}

void tqhk::buildMonths() {
    // Read again at every build: the months are not kept between builds.
    const YearMonth now = Session::of(*this).thisMonth();
    dateSel1_ = createChild<MonthField>("dateSel1", kDateSel1Depth);
    dateSel1_->setPosition(80, 52.5);
    dateSel1_->setMonth(now.year, now.month);
    dateSel2_ = createChild<MonthField>("dateSel2", kDateSel2Depth);
    dateSel2_->setPosition(117, 103.6);
    dateSel2_->setMonth(now.year + kYearsOn, now.month);
    dateSel1_->tabInx(kFirstMonthTab);
    dateSel2_->tabInx(kPrepayMonthTab);

    dateSel1_->setOnOpen([this] { openPicker(*dateSel1_, 0, 0); });
    dateSel2_->setOnOpen([this] { openPicker(*dateSel2_, kDateSel2PickerX, kDateSel2PickerY); });
    dateSel1_->setOnChosen([this] {
        updateLV(chosenYears(), QString::number(dateSel1_->year()) + u'.' + QString::number(dateSel1_->month()) + u'.');
    });
}

void tqhk::buildTerm() {
    cb1_ = createChild<components::comboBox>("cb1", kCb1Depth);
    cb1_->setPosition(80, 30.5);
    cb1_->dataProvider(forms::comboItems(forms::_qs));
    cb1_->selectedIdx(calculatorState(*this).qs);
    cb1_->wid(119);
    cb1_->_rowNum = 8;
    cb1_->tabInx(kTermTab);
    // The term chosen here is not kept in the state.
    termChanged_ = std::make_unique<TypedListener<events::OnChanged>>(
        [this](const events::OnChanged&) { updateLV1(chosenYears()); });
    cb1_->addEventListener<events::OnChanged>(*termChanged_);
}

void tqhk::buildMethod() {
    forms::fieldLabel(*this, "cb2Label", kLabelDepth + 20, kMethodLabelAt, QStringLiteral("原还款方式"));
    cb2_ = createChild<components::comboBox>("cb2", kMethodDepth);
    cb2_->setPosition(kMethodAt.x(), kMethodAt.y());
    // 等额本息 first: the method the form has always assumed.
    cb2_->dataProvider({{kEqualInstallment, QStringLiteral("等额本息")}, {kEqualPrincipal, QStringLiteral("等额本金")}});
    cb2_->selectedIdx(calculatorState(*this).tqMethod);
    cb2_->wid(kMethodWidth);
    cb2_->_rowNum = kMethodRows;
    cb2_->tabInx(kMethodTab);
    methodChanged_ = std::make_unique<forms::ComboChange>(
        *cb2_, [this](int index) { calculatorState(*this).tqMethod = index; });
}

void tqhk::buildPenalty() {
    forms::fieldLabel(*this, "t4Label", kLabelDepth + 21, kPenaltyLabelAt, QStringLiteral("违约金"));
    forms::fieldLabel(*this, "t4Unit", kLabelDepth + 22, kPenaltyUnitAt, QStringLiteral("%"));
    t4_ = createChild<components::textInput>("t4", kPenaltyDepth);
    t4_->setPosition(kPenaltyAt.x(), kPenaltyAt.y());
    t4_->wid(kPenaltyWidth);
    // Most banks charge none: 0 until typed.
    t4_->setText(forms::fieldText(calculatorState(*this).penalty, numberFormat(*this)));
    t4_->tabInx(kPenaltyTab);
    forms::onAmountEdit(*t4_, [this](const QString& text) { calculatorState(*this).penalty = forms::stateText(text); });
}

void tqhk::buildPlan() {
    planButton_ = createChild<SmallButton>("planBtn", kPlanDepth, QStringLiteral("多次提前还款"), kPlanWidth + 14);
    planButton_->setPosition(kPlanAt.x(), kPlanAt.y());
    planButton_->tabInx(kPlanTab);
    planButton_->setAction([this] { openPlanList(); });
    planCount_ = &forms::fieldLabel(*this, "planCount", kPlanCountDepth, kPlanCountAt, {});
    showPlanCount();
}

void tqhk::showPlanCount() {
    const auto further = static_cast<int>(calculatorState(*this).furtherPrepayments.size());
    planCount_->setText(QStringLiteral("共%1笔").arg(further + 1));
    planButton_->accessibleName(QStringLiteral("多次提前还款，共%1笔").arg(further + 1));
}

void tqhk::openPlanList() {
    surface::Stage* st = stage();
    if (!st) return;
    components::closeDropDown(*this);
    auto* list = PrepaymentList::open(
        *st, localToGlobal({0, 0}) + kPlanListOffset,
        [this] {
            return PrepaymentList::NewRow{dateSel2_->year(), dateSel2_->month(), calculatorState(*this).clfs};
        },
        [this] { showPlanCount(); });
    if (!list) return;
    planList_ = list->weak<PrepaymentList>();
    // Back on the button that opened it, however it closes.
    list->addDestroyHook([button = planButton_->weak()] {
        if (surface::DisplayObject* b = button.get())
            if (surface::Stage* s = b->stage()) s->setFocusObject(b);
    });
}

void tqhk::openPicker(MonthField& field, double dx, double dy) {
    if (surface::Stage* st = stage()) dateTable::open(*st, field.localToGlobal({0, 0}) + QPointF(dx, dy), &field);
}

double tqhk::chosenYears() const { return cb1_->data().value_or(0) / 12; }

components::RadioOption* tqhk::rbn(int n) const { return n >= 1 && n <= 4 ? rbn_[n - 1] : nullptr; }

void tqhk::setSelect1(int val) {
    const bool partial = val == 1;
    rbn_[0]->setSelected(!partial);
    rbn_[1]->setSelected(partial);
    // The amount keeps showing the state's partial amount: greyed and out of reach while
    // the one-time kind makes it count for nothing.
    t1_->isEnabled(partial);
    t1_->tabInx(kPartTab);
    if (handling_) handling_->setBlocked(!partial);
    rbn_[0]->setOnClick(partial ? Callback([this] {
        setSelect1(0);
        components::closeDropDown(*this);
    })
                                : nullptr);
    rbn_[1]->setOnClick(partial ? nullptr : Callback([this] {
        setSelect1(1);
        components::closeDropDown(*this);
    }));
    block_->setVisible(!partial);
    if (partial) {
        block_->clearPointerHandlers();
    } else {
        block_->setOnRollOver([] {});
        block_->setHandCursor(false);
    }
    calculatorState(*this).ychq = val;
}

void tqhk::setSelect2(int val) {
    const bool reduce = val == 1;
    rbn_[2]->setSelected(!reduce);
    rbn_[3]->setSelected(reduce);
    rbn_[2]->setOnClick(reduce ? Callback([this] {
        setSelect2(0);
        components::closeDropDown(*this);
    })
                               : nullptr);
    rbn_[3]->setOnClick(reduce ? nullptr : Callback([this] {
        setSelect2(1);
        components::closeDropDown(*this);
    }));
    calculatorState(*this).clfs = val;
}

void tqhk::updateLV1(double years) {
    t3_->setText(QString::fromStdString(forms::commercialBandRate(years, t3_->lvData())));
}

void tqhk::updateLV(double years, const QString& date) {
    const std::optional<int> key = strToNum(date);
    if (!key) return;
    std::optional<std::vector<std::string>> rates =
        forms::monthRates(calculatorState(*this).rates.defaultSylvDate, *key);
    if (!rates) return;
    t3_->lvData(std::move(*rates));
    updateLV1(years);
}

std::optional<int> tqhk::strToNum(const QString& str) { return forms::strToNum(str); }

classes::PrepayRequest tqhk::request() const {
    using forms::comboNumber, forms::fieldNumber;
    const CalculatorState& state = calculatorState(*this);
    const int kind = state.ychq == 0 ? 0 : 1;
    // The penalty is optional: a field left empty asks for none.
    const double penalty = t4_->text().isEmpty() ? 0 : fieldNumber(*t4_);
    // A one-time prepayment has no partial amount; its field is disabled and not read.
    return {.loan = fieldNumber(*t2_) / 10000,
            .months = comboNumber(*cb1_),
            .rate = fieldNumber(*t3_),
            .firstYear = dateSel1_->year(),
            .firstMonth = dateSel1_->month(),
            .prepayYear = dateSel2_->year(),
            .prepayMonth = dateSel2_->month(),
            .kind = kind,
            .part = kind == 0 ? 0 : fieldNumber(*t1_) / 10000,
            .handling = state.clfs == 0 ? 0 : 1,
            .method = cb2_->data().value_or(kEqualInstallment) == kEqualPrincipal ? classes::Method::EqualPrincipal
                                                                                  : classes::Method::EqualInstallment,
            .penalty = penalty,
            .further = furtherPrepayments(state)};
}

std::vector<classes::PlannedPrepayment> tqhk::furtherPrepayments(const CalculatorState& state) {
    std::vector<classes::PlannedPrepayment> further;
    using Row = CalculatorState::FurtherPrepayment;
    for (const Row& p : state.furtherPrepayments) {
        const bool payoff = p.handling == Row::kPayOff;
        further.push_back({.when = {p.year, p.month},
                           .amount = payoff ? std::nullopt : std::optional<double>(forms::stateNumber(p.amount)),
                           .handling = p.handling == Row::kReduce ? classes::Handling::ReducePayment
                                                                  : classes::Handling::ShortenTerm});
    }
    return further;
}

}  // namespace vnl
