#include "forms/loan_form.h"

#include <limits>

#include "components/calculator_state.h"
#include "components/drop_down_list.h"
#include "components/option_group.h"
#include "components/session.h"
#include "forms/area_price_form.h"
#include "forms/loan_total_form.h"
#include "surface/text_field.h"
#include "ui/dessin.h"

namespace vnl::forms {

namespace {
constexpr int kSubFormDepth = 1;
constexpr surface::Rgb kHeadingColor = 0x5C5C5C;
constexpr surface::Rgb kRuleColor = 0xE4E4E4;
// The mode options' click areas end where their marks and labels do.
const components::RadioOption::Layout kModeOptionLayout{.hitHeight = std::nullopt};
}  // namespace

LoanForm::LoanForm(MakeSubForm makeSubForm) : makeSubForm_(makeSubForm) {
    surface::TextField& heading = *createTextField("heading", 1, 18.2, 7.7, 0, 0);
    heading.setKind(surface::TextField::Kind::Static);
    heading.setFont(QStringLiteral("Microsoft YaHei"), 12);
    heading.setColor(kHeadingColor);
    heading.setAutoSize(surface::TextField::AutoSize::Left);
    heading.setText(QStringLiteral("计算方式"));

    rbn1_ = createChild<components::RadioOption>("rbn1", 2, QStringLiteral("根据面积单价计算"), kModeOptionLayout);
    rbn1_->setPosition(kRbn1X, kRbnY);
    rbn2_ = createChild<components::RadioOption>("rbn2", 3, QStringLiteral("根据贷款总额计算"), kModeOptionLayout);
    rbn2_->setPosition(kRbn2X, kRbnY);
    // First in the tab order, above the sub-form's fields.
    components::OptionGroup::link({rbn1_, rbn2_}, 0);
    Dessin::arrondisPlace(*createChild("rule", 4), 0, kRuleY, kRuleWidth, 1, 0, kRuleColor, 100);

    // Above the rest, so that the sub-form's help tips cover what they reach.
    content_ = createChild("content", 100);
}

void LoanForm::setSelect(int val) {
    const int mode = val == 1 ? 1 : 0;
    components::RadioOption& chosen = mode == 0 ? *rbn1_ : *rbn2_;
    components::RadioOption& other = mode == 0 ? *rbn2_ : *rbn1_;
    chosen.setSelected(true);
    other.setSelected(false);
    makeSubForm_(*content_, kSubFormDepth, mode);
    chosen.setOnClick({});
    other.setOnClick([this, mode] {
        setSelect(1 - mode);
        components::closeDropDown(*this);
    });
    calculatorState(*this).style = mode;
}

surface::DisplayObject* LoanForm::subForm() const { return content_->childAt(kSubFormDepth); }

classes::LoanRequest LoanForm::request() const {
    surface::DisplayObject* shown = subForm();
    if (auto* byArea = dynamic_cast<AreaPriceForm*>(shown)) return byArea->request();
    if (auto* byTotal = dynamic_cast<LoanTotalForm*>(shown)) return byTotal->request();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    return {NaN, NaN, NaN};
}

}  // namespace vnl::forms
