#pragma once
// The outer form of a single loan (`sy`, `gjj`): the heading "计算方式", the two-way
// mode switch (by area and unit price, by loan total) over a rule, and the content
// area where the sub-form of the chosen mode is built. It is built in the mode the
// calculator state holds; switching writes the mode back.

#include "components/radio_option.h"
#include "engine/requests.h"
#include "surface/display_object.h"

namespace vnl::forms {

class LoanForm : public surface::DisplayObject {
public:
    static constexpr double kRbn1X = 77.5, kRbn2X = 199.5, kRbnY = 38.8;
    static constexpr double kRuleY = 50, kRuleWidth = 271;

    // Shows mode `val` (0: by area and unit price, 1: by loan total): marks the option,
    // builds that mode's sub-form in place of the other and stores the mode as `style`.
    // Only the other option takes clicks; a click also closes an open drop-down.
    void setSelect(int val);

    components::RadioOption& rbn1() const { return *rbn1_; }
    components::RadioOption& rbn2() const { return *rbn2_; }
    surface::DisplayObject& content() const { return *content_; }
    // The sub-form shown now.
    surface::DisplayObject* subForm() const;
    // The loan as the sub-form shown now reads it.
    classes::LoanRequest request() const;

protected:
    // Builds the sub-form of mode 0 or 1 in `into` at `depth`.
    using MakeSubForm = surface::DisplayObject* (*)(surface::DisplayObject& into, int depth, int mode);

    explicit LoanForm(MakeSubForm makeSubForm);

private:
    MakeSubForm makeSubForm_;
    components::RadioOption* rbn1_;
    components::RadioOption* rbn2_;
    surface::DisplayObject* content_;
};

}  // namespace vnl::forms
