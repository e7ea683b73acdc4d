#include "forms/sf.h"

#include "components/calculator_state.h"
#include "components/option_group.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "components/text_input.h"
#include "engine/number_format.h"
#include "forms/form_keys.h"
#include "forms/form_layout.h"
#include "forms/form_parts.h"
#include "forms/rules/amount_field.h"

namespace vnl {

namespace {

constexpr int kLabelDepth = 10, kRuleDepth = 30, kT1Depth = 40, kT2Depth = 41, kRbnDepth = 50, kLineDepth = 60,
              kHelpDepth = 70;
constexpr double kRuleX = -15.4;
const QPointF kHelpTipOffset{-140, 0};
const QString kHelpText = QStringLiteral(
    "普通住房标准：建筑面积140平米以下，内环线内的低于17500元/平方米，内外环间低于1万元/平方米，外环以外低于7000元/"
    "平方米。其余为非普通住房。");
// The buyer and seller options carry their mark and label closer to their position.
const components::RadioOption::Layout kPartyLayout{{-52.9, -6.0}, {-36.9, -6.9}};

// The purchase price, without a loan ratio.
void storePrice(CalculatorState& s, const classes::NumberFormat& format) {
    s.zj = forms::loanTotalText(s.mj, s.dj, format);
}

}  // namespace

sf::sf() {
    panelRegistry(*this).set(keys::sf, this);

    forms::fieldLabel(*this, "label1", kLabelDepth, {30.0, 52.5}, QStringLiteral("面积"));
    forms::squaredUnit(*this, "unit1", kLabelDepth + 1, {185.6, 52.5}, QStringLiteral("M"));
    forms::fieldLabel(*this, "label2", kLabelDepth + 3, {30.2, 81.2}, QStringLiteral("单价"));
    forms::squaredUnit(*this, "unit2", kLabelDepth + 4, {185.6, 81.2}, QStringLiteral("元/M"));
    forms::addRule(*this, "rule1", kRuleDepth, kRuleX, 33);
    forms::addRule(*this, "rule2", kRuleDepth + 1, kRuleX, 116);
    line_ = &forms::addRule(*this, "line", kLineDepth, kRuleX, 146.5);

    const struct {
        const char* name;
        double x, y;
        QString label;
        bool party;
    } options[] = {
        {"rbn1", 78.8, 132.8, QStringLiteral("普通居住用房"), false},
        {"rbn2", 179.8, 132.8, QStringLiteral("非普通居住用房"), false},
        {"rbn3", 76.2, 161.3, QStringLiteral("买方"), true},
        {"rbn4", 177.2, 161.3, QStringLiteral("卖方"), true},
        {"rbn5", 78.8, 17.8, QStringLiteral("一手房"), false},
        {"rbn6", 179.8, 17.8, QStringLiteral("二手房"), false},
    };
    for (int i = 0; i < 6; ++i) {
        const auto& o = options[i];
        rbn_[i] = o.party ? createChild<components::RadioOption>(o.name, kRbnDepth + i, o.label, kPartyLayout)
                          : createChild<components::RadioOption>(o.name, kRbnDepth + i, o.label);
        rbn_[i]->setPosition(o.x, o.y);
    }
    // In reading order: the kind of purchase above the fields, the rest below them.
    components::OptionGroup::link({rbn_[4], rbn_[5]}, 1);
    components::OptionGroup::link({rbn_[0], rbn_[1]}, 4);
    components::OptionGroup::link({rbn_[2], rbn_[3]}, 5);

    t1_ = createChild<components::textInput>("t1", kT1Depth);
    t1_->setPosition(59.7, 51);
    t2_ = createChild<components::textInput>("t2", kT2Depth);
    t2_->setPosition(59.7, 79);

    CalculatorState& s = calculatorState(*this);
    setSelect3(s.ys);
    setSelect1(s.pt);
    setSelect2(s.mf);
    const classes::NumberFormat format = numberFormat(*this);
    t1_->setText(forms::fieldText(s.mj, format));
    t2_->setText(forms::fieldText(s.dj, format));
    t1_->tabInx(2);
    t2_->tabInx(3);
    forms::onAmountEdit(*t1_, [&s, format](const QString& text) {
        s.mj = text.toStdString();
        storePrice(s, format);
    });
    forms::onAmountEdit(*t2_, [&s, format](const QString& text) {
        s.dj = text.toStdString();
        storePrice(s, format);
    });
    help_ = &forms::addHelpButton(*this, "help", kHelpDepth, 232, 126, kHelpTipOffset, kHelpText);
}

components::RadioOption* sf::rbn(int n) const { return n >= 1 && n <= 6 ? rbn_[n - 1] : nullptr; }

void sf::choose(components::RadioOption& chosen, components::RadioOption& unchosen, Callback other) {
    chosen.setSelected(true);
    chosen.setOnClick(nullptr);
    unchosen.setSelected(false);
    unchosen.setOnClick(std::move(other));
}

void sf::setSelect3(int val) {
    const bool secondHand = val == 1;
    if (secondHand)
        choose(*rbn_[5], *rbn_[4], [this] { setSelect3(0); });
    else
        choose(*rbn_[4], *rbn_[5], [this] { setSelect3(1); });
    // The buyer/seller choice stays in the state while its row is hidden.
    for (surface::DisplayObject* o :
         {line_, static_cast<surface::DisplayObject*>(rbn_[2]), static_cast<surface::DisplayObject*>(rbn_[3])})
        o->setVisible(secondHand);
    calculatorState(*this).ys = val;
}

void sf::setSelect1(int val) {
    if (val == 1)
        choose(*rbn_[1], *rbn_[0], [this] { setSelect1(0); });
    else
        choose(*rbn_[0], *rbn_[1], [this] { setSelect1(1); });
    calculatorState(*this).pt = val;
}

void sf::setSelect2(int val) {
    if (val == 1)
        choose(*rbn_[3], *rbn_[2], [this] { setSelect2(0); });
    else
        choose(*rbn_[2], *rbn_[3], [this] { setSelect2(1); });
    calculatorState(*this).mf = val;
}

classes::TaxRequest sf::request() const {
    return {.area = forms::fieldNumber(*t1_), .price = forms::fieldNumber(*t2_)};
}

}  // namespace vnl
