#pragma once
// One repayment-method option of a loan summary: a round mark `img` and a label, with an
// invisible click area under both. The panel decides which option reacts to clicks.

#include <QString>

#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl::results {

class MethodOption : public surface::DisplayObject {
public:
    // The mark's look: 1 = selected, 2 = not selected.
    static constexpr int kSelected = 1;
    static constexpr int kNotSelected = 2;
    static constexpr double kMarkSize = 11;
    // From the option's position, as the forms place their options.
    static constexpr double kMarkX = -51.1, kMarkY = -4.9;
    static constexpr double kLabelX = -40.5, kLabelY = -6.5;

    explicit MethodOption(const QString& label);

    void setState(int state);
    int state() const { return state_; }
    const surface::TextField& label() const { return *label_; }

    // With a handler the option reacts to clicks (hand cursor); without one it is inert.
    void setOnClick(Callback cb);

private:
    surface::DisplayObject* img_ = nullptr;
    surface::TextField* label_ = nullptr;
    int state_ = 0;
};

}  // namespace vnl::results
