// The 9 x 9 expand/collapse box of the detail table's month rows and header.
#pragma once

#include "surface/display_object.h"

namespace vnl {

class ExpandBox : public surface::DisplayObject {
public:
    enum class Look { Plus = 1, Minus = 2 };
    static constexpr double kSize = 9;

    explicit ExpandBox(Look look = Look::Plus);

    // Redraws the box in `look`; its layers replace those of the other look.
    void setLook(Look look);
    Look look() const { return look_; }

private:
    Look look_ = Look::Plus;
};

}  // namespace vnl
