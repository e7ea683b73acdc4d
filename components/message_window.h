#pragma once
// The message window (symbol "windows"): a modal box titled "提示" that shows one error
// or warning with an OK button "确 定"; the only way errors reach the user. While it is
// up, a modal area over the whole surface takes every pointer event and the keyboard,
// so nothing behind it can be used until it is closed. "确 定" holds the keyboard focus
// meanwhile; Enter, Space and Escape press it, and no other key reaches anything.

#include <QString>

#include "components/pop_up.h"
#include "surface/weak.h"

namespace surface {
class Stage;
class TextField;
}  // namespace surface

namespace vnl {
class FaceButton;
}  // namespace vnl

namespace vnl::components {

class window : public PopUp {
public:
    static constexpr char kSymbol[] = "windows";
    static constexpr double kWidth = 194;
    static constexpr double kTitleHeight = 25;
    // Where the error report puts it in the overlay layer, and how tall.
    static constexpr int kDepth = 1;
    static constexpr double kX = 295, kY = 160, kHeight = 110;

    window();

    // Opens the message `t` as the error report does: at depth 1 of the overlay layer
    // `win`, at (295, 160), 110 high, replacing an open message. nullptr while the
    // stage has no overlay layer.
    static window* show(surface::Stage& stage, const QString& t);

    // Settings, applied when the window loads.
    void h(double height) { _h = height; }
    void t(const QString& text) { _t = text; }

    // The steps of loading, each also usable on its own.
    void createModalArea();
    void drawBg();
    void setTitle();
    void setBtn();
    // Removes the modal area and the window.
    void destory();
    // Where the keys go once the message is closed, instead of back to where they were:
    // the field the message is about.
    void focusAfter(surface::DisplayObject* control) { focusAfter_ = control ? control->weak() : surface::Weak<surface::DisplayObject>(); }

    surface::DisplayObject* modalArea() const { return modal_.get(); }
    FaceButton* okButton() const { return ok_; }

protected:
    void onLoad() override;

private:
    void startDragging();

    double _h = kHeight;
    QString _t;

    surface::DisplayObject* container_ = nullptr;
    surface::DisplayObject* drager_ = nullptr;
    surface::TextField* t1_ = nullptr;
    FaceButton* ok_ = nullptr;
    surface::Weak<surface::DisplayObject> modal_;
    surface::Weak<surface::DisplayObject> focusBefore_;
    surface::Weak<surface::DisplayObject> focusAfter_;
    int modalSerial_ = 0;
};

}  // namespace vnl::components
