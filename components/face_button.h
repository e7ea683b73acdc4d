#pragma once
// A 79 x 23 push button with the green button face and a centred label; the face turns
// orange while the pointer is over it or presses it. Its owner gives it its action
// with setOnRelease.

#include <QString>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl {

class ButtonFace;

class FaceButton : public surface::DisplayObject {
public:
    explicit FaceButton(const QString& label);

    bool over() const;

private:
    ButtonFace* face_ = nullptr;
};

}  // namespace vnl
