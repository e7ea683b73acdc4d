#pragma once
// One option of a choice: a round mark with a grey label to its right and an invisible
// click area under both. Only the click area takes clicks, and only while the option has
// an action: the chosen option of a choice is left without one, so that it is inert.

#include <QPointF>
#include <QString>

#include <optional>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::components {

class RadioOption : public surface::DisplayObject {
public:
    // The mark's look.
    static constexpr int kSelected = 1;
    static constexpr int kNotSelected = 2;
    static constexpr double kMarkSize = 11;

    // Where the mark's corner and the label's box sit from the option's position, and how
    // high the click area is from the higher of the two. Without a height the area reaches
    // as low as the mark or the label's text, which follows the label font's metrics.
    struct Layout {
        QPointF mark{-51.1, -1.4};
        QPointF label{-40.5, -6.5};
        std::optional<double> hitHeight = 18;
    };

    RadioOption(const QString& label, Layout layout);
    explicit RadioOption(const QString& label) : RadioOption(label, Layout{}) {}

    void setState(int state);
    int state() const { return state_; }
    void setSelected(bool on) { setState(on ? kSelected : kNotSelected); }
    bool selected() const { return state_ == kSelected; }

    // The action of a click; an empty one makes the option ignore clicks. An option of a
    // group (option_group.h) takes the keyboard focus after its click.
    void setOnClick(Callback action);
    bool clickable() const { return hit_->hasPointerHandlers(); }
    // Does what a click does (nothing for an inert option); whether it did anything.
    bool click();
    // Called after every change of the look (the group follows the choice with it).
    void setOnStateChanged(Callback cb) { onStateChanged_ = std::move(cb); }

    surface::DisplayObject* mark() const { return mark_; }
    const surface::TextField& label() const { return *label_; }
    surface::DisplayObject* hit() const { return hit_; }

private:
    surface::DisplayObject* mark_ = nullptr;
    surface::TextField* label_ = nullptr;
    surface::DisplayObject* hit_ = nullptr;
    int state_ = 0;
    Callback action_;
    Callback onStateChanged_;
};

}  // namespace vnl::components
