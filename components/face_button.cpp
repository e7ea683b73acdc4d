#include "components/face_button.h"

#include "components/button_face.h"
#include "surface/accessible.h"

namespace vnl {

FaceButton::FaceButton(const QString& label) {
    face_ = createChild<ButtonFace>("face", 1, false);
    auto* text = createTextField("label", 2, 0, 3, ButtonFace::kWidth, 18);
    text->setKind(surface::TextField::Kind::Static);
    text->setFont(QStringLiteral("SimSun"), 12);
    text->setColor(0x333333);
    text->setAlign(surface::TextField::Align::Center);
    text->setText(label);
    setAccessible({.role = surface::Role::Button, .name = [text] { return text->text(); }});

    // Over and pressed share one look; leaving with the button held restores the face.
    auto* face = face_;
    setOnRollOver([face] { face->setOver(true); });
    setOnRollOut([face] { face->setOver(false); });
    setOnDragOver([face] { face->setOver(true); });
    setOnDragOut([face] { face->setOver(false); });
    setOnPress([face] { face->setOver(true); });
    setOnReleaseOutside([face] { face->setOver(false); });
}

bool FaceButton::over() const { return face_->over(); }

}  // namespace vnl
