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

    // The sign is drawn, not set in a font: the icon looks the same on every machine,
    // and drawing it does not wait for the font database, which the window's first
    // frame would otherwise pay for.
    QPen pen(QColor(vnl::palette::kDarkGreen), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath arms;
    arms.moveTo(11.5, 17);
    arms.lineTo(16, 22);
    arms.lineTo(20.5, 17);
    p.drawPath(arms);
    p.drawLine(QPointF(16, 22), QPointF(16, 27.5));
    pen.setWidthF(1.5);
    p.setPen(pen);
    p.drawLine(QPointF(12.5, 22.5), QPointF(19.5, 22.5));
    p.drawLine(QPointF(12.5, 25), QPointF(19.5, 25));
    return image;
}

QIcon applicationIcon() {
    // Drawn once: the window, the application and the tray all wear it.
    static const QIcon icon = [] {
        QIcon drawn;
        for (int size : {16, 22, 24, 32, 48, 64}) drawn.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
        return drawn;
    }();
    return icon;
}

}  // namespace host
