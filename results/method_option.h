#pragma once
// A repayment-method option under the detail table (`rbn1` "等额本金", `rbn2` "等额本息"):
// a round mark (`img`: look 1 selected, 2 not) and its label, both to the left of the
// option's origin, which lies level with their middle. The chosen option does not react;
// the other one switches when clicked.

#include <QString>

#include <functional>

#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl::results {

class MethodOption : public surface::DisplayObject {
public:
    explicit MethodOption(const QString& label);

    // Marks the option; a selected option stops reacting, another one calls `choose`
    // when clicked.
    void select(bool selected, std::function<void()> choose = {});
    bool selected() const { return selected_; }
    // 1 selected, 2 not.
    int look() const { return selected_ ? 1 : 2; }
    surface::DisplayObject* img() const { return img_; }
    surface::TextField* label() const { return label_; }

private:
    void drawMark();

    bool selected_ = false;
    surface::DisplayObject* img_ = nullptr;
    surface::TextField* label_ = nullptr;
};

}  // namespace vnl::results
