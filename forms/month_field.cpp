#include "forms/month_field.h"

#include "components/centred_text.h"
#include "components/control_pictures.h"
#include "components/focus_ring.h"
#include "components/row_label.h"
#include "surface/accessible.h"
#include "surface/stage.h"

namespace vnl {

namespace {
constexpr double kBoxY = 0.1;
// The arrow button and the text end this far from the box's right edge.
constexpr double kButtonFromRight = 15.6, kTextFromRight = 20.6;
}  // namespace

static_assert(MonthField::kFormWidth == components::kFieldBoxWidth, "a form's month field is as wide as its fields");

MonthField::MonthField(double width) {
    auto* bg = createChild("bg", 1);
    components::drawFieldBox(*bg, -0.3, kBoxY, width, components::kFieldBoxHeight);

    txt_ = createTextField("txt", 2, 2.7, 2.35, width - kTextFromRight, 16);
    txt_->setKind(surface::TextField::Kind::Dynamic);
    txt_->setSelectable(false);
    txt_->setFont(QStringLiteral("SimSun"), 12);
    txt_->setColor(0x000000);
    txt_->setAlign(surface::TextField::Align::Right);
    components::centreText(*txt_, components::kLabelSample, kBoxY, kBoxY + components::kFieldBoxHeight);

    auto* btn = createChild("btn", 3);
    btn->setPosition(width - kButtonFromRight, 3);
    components::drawArrowButton(*btn, components::Arrow::Down, false);

    auto* hit = createChild("hit", 4);
    components::drawHitArea(*hit, width, components::kFieldBoxHeight);
    setAccessible({.role = surface::Role::ComboBox,
                   .name = [this] { return name_.isEmpty() ? components::rowLabel(*this) : name_; },
                   .value = [this] { return txt_->text(); },
                   .press = [this] { open(); }});
    components::focusOnPress(*hit, *this, [this] { open(); });
    components::addFocusRing(*this, bg->bounds(this), -1);
    setOnKey([this](int key, int modifiers, const QString&) {
        const bool alt = modifiers & Qt::AltModifier;
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4 ||
            (alt && key == Qt::Key_Down)) {
            open();
            return true;
        }
        return false;
    });
}

void MonthField::setMonth(int year, int month) {
    year_ = year;
    month_ = month;
    txt_->setText(monthText(year, month));
}

QString MonthField::monthText(int year, int month) {
    return QString::number(year) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月");
}

}  // namespace vnl
