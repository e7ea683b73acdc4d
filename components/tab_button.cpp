#include "components/tab_button.h"

#include "components/control_pictures.h"
#include "surface/accessible.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/tab_face.h"

namespace vnl::components {

namespace {
constexpr double kLabelY = 3.1;
constexpr surface::Rgb kLabelColour = 0x454545;
constexpr surface::Rgb kSelectedLabelColour = 0xFF822F;
constexpr int kFaceDepth = 1, kLabelDepth = 2, kHitDepth = 3;
}  // namespace

TabButton::TabButton(const QString& label, const Shape& shape) : shape_(shape) {
    createChild("container", kFaceDepth);
    label_ = createTextField("label", kLabelDepth, shape.labelX, kLabelY, shape.width - shape.labelX, 20);
    label_->setKind(surface::TextField::Kind::Static);
    label_->setFont(QStringLiteral("Microsoft YaHei"), 12);
    label_->setAutoSize(surface::TextField::AutoSize::Left);
    label_->setText(label);
    look(1);
    setAccessible({.role = surface::Role::PageTab,
                   .name = [this] { return label_->text(); },
                   .selected = [this] { return look_ == 2; },
                   .press = [this] {
                       if (surface::DisplayObject* hit = jb()) stage()->activate(hit);
                   },
                   // The face runs on under the panel; the tab is what shows above it.
                   .box = [this] { return QRectF(shape_.hitX, shape_.hitY, shape_.hitWidth, shape_.hitHeight); }});
}

void TabButton::look(int n) {
    look_ = n == 2 ? 2 : 1;
    const bool selected = look_ == 2;
    // A fresh face layer: the previous look's drawing goes with the old one.
    drawTabFace(*createChild("container", kFaceDepth), shape_.width, selected, shape_.edgeHeight);
    label_->setColor(selected ? kSelectedLabelColour : kLabelColour);
    if (selected) {
        removeChild(kHitDepth);
        return;
    }
    auto* jb = createChild(kHitName, kHitDepth);
    jb->setPosition(shape_.hitX, shape_.hitY);
    drawHitArea(*jb, shape_.hitWidth, shape_.hitHeight);
    jb->setOnRelease([this] {
        if (onClick_) onClick_();
    });
    jb->setOnPress([this] {
        if (onPress_) onPress_();
    });
}

QRectF tabStripBox(std::span<TabButton* const> tabs) {
    QRectF box;
    for (const TabButton* t : tabs)
        if (t && t->accessible() && t->accessible()->box) box |= t->localTransform().mapRect(t->accessible()->box());
    return box;
}

}  // namespace vnl::components
