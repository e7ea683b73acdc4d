#pragma once
// The sub-form of a single loan by area and unit price (`sy1`, `gjj1`): area, unit
// price, loan ratio, term and rate. Every edit goes to the calculator state at once, and
// the loan total `zj` follows area, price and ratio; a term change puts its band rate
// into the rate field. Building it reads the state and changes nothing in it.

#include <memory>
#include <optional>
#include <string>

#include "components/combo_box.h"
#include "components/panel_registry.h"
#include "components/text_input.h"
#include "engine/requests.h"
#include "forms/form_parts.h"
#include "forms/loan_kind.h"
#include "forms/rate_field.h"
#include "surface/display_object.h"

namespace vnl::forms {

class AreaPriceForm : public surface::DisplayObject {
public:
    struct Layout {
        PanelKey<AreaPriceForm> key;  // its panel-registry entry
        QPointF rateHelpOffset, rateViewOffset;
    };

    components::textInput& t1() const { return *t1_; }  // area
    components::textInput& t2() const { return *t2_; }  // unit price
    components::textInput& t3() const { return rate_->field(); }
    components::comboBox& cb1() const { return *cb1_; }  // ratio
    components::comboBox& cb2() const { return *cb2_; }  // term
    RateField& rate() const { return *rate_; }

    // The loan as the calculate action reads it: area x price x ratio, term, rate.
    classes::LoanRequest request() const;

protected:
    AreaPriceForm(const LoanKind& kind, const Layout& layout);

private:
    void recomputeTotal();

    components::textInput* t1_;
    components::textInput* t2_;
    components::comboBox* cb1_ = nullptr;
    components::comboBox* cb2_ = nullptr;
    std::unique_ptr<RateField> rate_;
    std::optional<ComboChange> onRatio_, onTerm_;
};

}  // namespace vnl::forms
