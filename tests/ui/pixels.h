// Pixel reading helpers for the drawing tests.
#pragma once

#include "surface/stage.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace uitest {

// 0xRRGGBB of a pixel.
inline std::uint32_t rgbAt(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

inline std::string hex(std::uint32_t rgb) {
    return "#" + QString::number(rgb, 16).rightJustified(6, QLatin1Char('0')).toUpper().toStdString();
}

// Largest difference of one channel between two colours.
inline int channelDistance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return d;
}

}  // namespace uitest
