#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app_identity.h"
#include "ui/palette.h"

namespace host {

// A green house with a yuan sign, in the calculator's colours.
QImage applicationIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    QPainterPath roof;
    roof.moveTo(16, 2);
    roof.lineTo(31, 15);
    roof.lineTo(1, 15);
    roof.closeSubpath();
    p.fillPath(roof, QColor(vnl::palette::kGreen));
    p.fillRect(QRectF(5, 14, 22, 16), QColor(vnl::palette::kGreen));
    p.fillRect(QRectF(7, 16, 18, 12), QColor(vnl::palette::kStripFace));

    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(vnl::palette::kDarkGreen));
    p.drawText(QRectF(7, 15, 18, 13), Qt::AlignCenter, QStringLiteral("¥"));
    return image;
}

QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
    return icon;
}

}  // namespace host
