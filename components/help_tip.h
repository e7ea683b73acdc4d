#pragma once
// A help tip (`vnl::Help`): a small green-edged box with a text, shown while the pointer
// rests on a help icon or a rate button. The caller makes one when the pointer comes
// over its control and calls destory() when it leaves; a tip whose pointer-out never
// comes goes with its container. Escape removes it too.

#include <QSizeF>
#include <QString>

#include "surface/display_object.h"
#include "surface/weak.h"

namespace surface {
class TextField;
}

namespace vnl {

class Help {
public:
    // The direction that puts the tip's bottom-right corner on (x, y); without it the
    // tip starts kOffset right of and below (x, y).
    static inline const QString kLeft = QStringLiteral("left");
    static constexpr double kOffset = 16;
    static constexpr double kTextWidth = 150;

    // Builds the tip with `str` in `container`, above everything there, and places it
    // from (x, y) in the container's coordinates.
    Help(double x, double y, const QString& str, surface::DisplayObject& container, const QString& direct = {});

    // Removes the tip (nothing when it has already gone).
    void destory();

    surface::DisplayObject* contianer_mc() const { return contianer_mc_.get(); }
    const QString& string() const { return string_; }
    // The tip's display object; nullptr once removed.
    surface::DisplayObject* tip() const { return tip_.get(); }

private:
    // The text field at depth d + 2 of the tip.
    surface::TextField& initTxt(int d);
    // The edge and the face under the text, at depths d and d + 1; `box` is the measured
    // text with 5 pixels around it sideways and 4 above and below.
    void createBg(int d, QSizeF box);

    surface::Weak<surface::DisplayObject> contianer_mc_;
    QString string_;
    surface::Weak<surface::DisplayObject> tip_;
};

}  // namespace vnl
