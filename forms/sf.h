#pragma once
// The taxes and fees form `sf` (tab "税费计算"): the area and unit price of the home
// and the three choices that decide which taxes and fees apply: first- or second-hand,
// ordinary or not, and for a second-hand purchase buyer or seller. Every edit of area
// or price also stores the purchase price (area x price, without a loan ratio) as the
// loan total that the by-total loan forms show.
//
// Built from the calculator state; the input tab bar creates it in its content area,
// layer 1, under the name "panel", at (20, 20), and on calculate takes its request().

#include "engine/requests.h"
#include "surface/display_object.h"

namespace vnl::components {
class textInput;
}

namespace vnl::components {
class RadioOption;
}

namespace vnl {

class sf : public surface::DisplayObject {
public:
    sf();

    // Purchase kind: 0 first-hand, 1 second-hand (which shows the buyer/seller row).
    void setSelect3(int val);
    // Housing kind: 0 ordinary, 1 non-ordinary.
    void setSelect1(int val);
    // Party of a second-hand purchase: 0 buyer, 1 seller.
    void setSelect2(int val);

    // Area and unit price as the calculate action reads them.
    classes::TaxRequest request() const;

    components::textInput* t1() const { return t1_; }
    components::textInput* t2() const { return t2_; }
    // rbn1..rbn6.
    components::RadioOption* rbn(int n) const;
    surface::DisplayObject* line() const { return line_; }
    surface::DisplayObject* help() const { return help_; }

private:
    // Marks `chosen` and gives the other option of its pair the action `other`.
    void choose(components::RadioOption& chosen, components::RadioOption& unchosen, Callback other);

    components::textInput* t1_ = nullptr;
    components::textInput* t2_ = nullptr;
    components::RadioOption* rbn_[6] = {};
    surface::DisplayObject* line_ = nullptr;
    surface::DisplayObject* help_ = nullptr;
};

}  // namespace vnl
