#pragma once
// A small push button of the pop-ups: the green face of the detail header's period
// button at a width of its own, with a white centred label; orange while the pointer is
// over it or presses it. It takes the focus when pressed or tabbed to (dotted inside),
// and Space or Enter press it then. Disabled, it is faded, out of the tab order and
// does nothing.

#include <QString>

#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl {

class PeriodButtonFace;

class SmallButton : public surface::DisplayObject {
public:
    static constexpr double kHeight = 16;

    SmallButton(const QString& label, double width);

    void setAction(Callback action) { action_ = std::move(action); }
    // The name assistive technology knows the button by, where the label says too little
    // ("删除" of which row); by default the label.
    void accessibleName(QString name) { name_ = std::move(name); }
    void tabInx(int index);
    void setEnabled(bool on) override;

    const QString& label() const;

private:
    void press();
    void setOver(bool over);

    PeriodButtonFace* face_ = nullptr;
    surface::TextField* label_ = nullptr;
    double width_;
    int tabIndex_ = -1;
    Callback action_;
    QString name_;
};

}  // namespace vnl
