#pragma once
// One option of a form's two-way mode switch: a round mark with a grey label to its
// right and an invisible click area under both. The chosen option shows the filled
// mark and takes no clicks; the other one does what its form gives it.

#include <QString>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::forms {

class ModeOption : public surface::DisplayObject {
public:
    static constexpr double kMarkSize = 11;
    // From the option's position: the mark's corner and the label's.
    static constexpr double kMarkX = -51.1, kMarkY = -1.4;
    static constexpr double kLabelX = -40.5, kLabelY = -6.5;
    static constexpr surface::Rgb kLabelColor = 0x828282;

    explicit ModeOption(const QString& label);

    // Shows the chosen or the other look.
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // What a click does; an empty callback makes the option ignore clicks.
    void setOnClick(Callback onClick);

    surface::DisplayObject* mark() const { return mark_; }
    surface::TextField* label() const { return label_; }
    surface::DisplayObject* hit() const { return hit_; }

private:
    surface::DisplayObject* mark_ = nullptr;
    surface::TextField* label_ = nullptr;
    surface::DisplayObject* hit_ = nullptr;
    bool selected_ = false;
};

}  // namespace vnl::forms
