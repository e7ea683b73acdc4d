#pragma once
// The combination loan form (tab "组合贷款"): a commercial part and a provident-fund
// part, each with its amount, term and rate. The amounts and terms live in state
// variables of their own (`syzj`, `syqs`, `gjjzj`, `gjjqs`), apart from the single
// loans' `zj` and `qs`; the rates start from the same `sylv` and `gjjlv`. With two rate
// fields, no field is `lvInput` until one of the rate buttons is released.

#include <memory>
#include <optional>

#include "components/combo_box.h"
#include "components/text_input.h"
#include "engine/requests.h"
#include "forms/form_parts.h"
#include "forms/rate_field.h"
#include "surface/display_object.h"

namespace vnl {

class zh : public surface::DisplayObject {
public:
    // Enters the panel registry as "zh". The input tab bar places it in its content
    // layer (depth 1, named "panel") at (28, 40).
    zh();

    components::textInput& t1() const { return *t1_; }  // commercial amount
    components::textInput& t2() const { return sy_->field(); }
    components::textInput& t3() const { return *t3_; }  // provident-fund amount
    components::textInput& t4() const { return gjj_->field(); }
    components::comboBox& cb1() const { return *cb1_; }  // commercial term
    components::comboBox& cb2() const { return *cb2_; }  // provident-fund term
    forms::RateField& syRate() const { return *sy_; }
    forms::RateField& gjjRate() const { return *gjj_; }

    // Both parts as the calculate action reads them.
    classes::ComboRequest request() const;

private:
    components::textInput* t1_;
    components::textInput* t3_;
    components::comboBox* cb1_ = nullptr;
    components::comboBox* cb2_ = nullptr;
    std::unique_ptr<forms::RateField> sy_, gjj_;
    std::optional<forms::ComboChange> onSyTerm_, onGjjTerm_;
};

}  // namespace vnl
