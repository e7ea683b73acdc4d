#pragma once
// The sub-form of a single loan by loan total (`sy2`, `gjj2`): the total as typed, the
// term and the rate. The total is the same `zj` that the area-and-price sub-form
// computes; a term change puts its band rate into the rate field. Building it reads the
// state and changes nothing in it.

#include <QPointF>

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

class LoanTotalForm : public surface::DisplayObject {
public:
    // The two calculators place a few parts a pixel apart.
    struct Layout {
        PanelKey<LoanTotalForm> key;  // its panel-registry entry
        double unitY;                 // of "元"
        double termY, termLabelY;
        double rateY, rateLabelY;
        QPointF percent, button, help;
        QPointF rateViewOffset;
    };

    components::textInput& t1() const { return *t1_; }  // loan total
    components::textInput& t2() const { return rate_->field(); }
    components::comboBox& cb1() const { return *cb1_; }  // term
    RateField& rate() const { return *rate_; }

    // The loan as the calculate action reads it: the total as typed, term, rate.
    classes::LoanRequest request() const;

protected:
    LoanTotalForm(const LoanKind& kind, const Layout& layout);

private:
    components::textInput* t1_;
    components::comboBox* cb1_ = nullptr;
    std::unique_ptr<RateField> rate_;
    std::optional<ComboChange> onTerm_;
};

}  // namespace vnl::forms
