#include "surface/font_warm_up.h"

#include <QTextLayout>

#include <fontconfig/fontconfig.h>

#include "surface/font_substitution.h"

namespace surface {

FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { wait(); }

void FontConfigWarmUp::wait() {
    if (thread_.joinable()) thread_.join();
}

void preloadFaces(const std::vector<FaceUse>& faces) {
    // Digits and a few common characters: enough to open the face, build its shaper and
    // bring in the tables the screens' texts need.
    const QString sample = QStringLiteral("计算0123456789.,");
    for (const FaceUse& face : faces) {
        QTextLayout layout(sample, fontFor(face.family, face.pixelSize, face.bold));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
    }
}

}  // namespace surface
