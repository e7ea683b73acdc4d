#include "components/centred_text.h"

namespace vnl::components {

void centreText(surface::TextField& text, const QString& sample, double top, double bottom) {
    const double boxBottom = text.y() + text.fieldHeight();
    const double y = (top + bottom) / 2 - text.inkMiddle(sample);
    text.setY(y);
    text.setFieldSize(text.fieldWidth(), boxBottom - y);
}

}  // namespace vnl::components
