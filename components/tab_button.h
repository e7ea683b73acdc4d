#pragma once
// One tab of the input or the result tab bar: its face, its label and, while it is not
// the selected tab, the click area `jb`. The selected tab has no click area at all, so
// clicking it again cannot rebuild what it shows.

#include <QRectF>
#include <QString>

#include <functional>
#include <span>

#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl::components {

class TabButton : public surface::DisplayObject {
public:
    // The click area's name.
    static constexpr char kHitName[] = "jb";

    struct Shape {
        double width;       // of the face
        double edgeHeight;  // of the unselected face's edge (see drawTabFace)
        double labelX;      // where the label starts; it stands at y 3.1
        double hitX, hitY, hitWidth, hitHeight;
    };

    TabButton(const QString& label, const Shape& shape);

    // 1: not selected, clickable; 2: selected, inert.
    void look(int n);
    int look() const { return look_; }
    // What a click on the tab does (kept across looks).
    void onClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    // What a press on the click area does first (kept across looks).
    void onPress(std::function<void()> handler) { onPress_ = std::move(handler); }

    surface::TextField* label() const { return label_; }
    // The click area, present in look 1 only.
    surface::DisplayObject* jb() const { return child(kHitName); }

private:
    Shape shape_;
    int look_ = 0;
    surface::TextField* label_ = nullptr;
    std::function<void()> onClick_;
    std::function<void()> onPress_;
};

// The box the tabs show in, in their bar's coordinates: what assistive technology is
// told the tab list covers (the bar's drawing runs on around the panel below).
QRectF tabStripBox(std::span<TabButton* const> tabs);

}  // namespace vnl::components
