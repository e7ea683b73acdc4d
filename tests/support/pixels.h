// Pixel reading helpers for the drawing tests.
#pragma once

#include "surface/display_object.h"
#include "surface/stage.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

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

// Builds something on a fresh stage and renders the whole surface.
inline QImage draw(const std::function<void(surface::DisplayObject& root)>& build) {
    surface::Stage stage;
    stage.run([&] { build(*stage.root()); });
    return stage.renderFull();
}

// Colour of a vertical [clr1 at ratio 10 .. clr2 at ratio 255] gradient whose box spans
// rows 0 to h, at row y (pixel centre).
inline std::uint32_t gradientAt(std::uint32_t c1, std::uint32_t c2, double h, int y) {
    const double ratio = (y + 0.5) / h * 255.0;
    const double t = std::clamp((ratio - 10.0) / 245.0, 0.0, 1.0);
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

// The first and last rows of `area` that hold glyph ink (a pixel darker than `limit` in
// every channel); {-1, -1} when there is none.
inline std::pair<int, int> inkRows(const QImage& img, const QRect& area, int limit = 160) {
    int first = -1, last = -1;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), img.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), img.width() - 1); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() < limit && c.green() < limit && c.blue() < limit) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    return {first, last};
}

struct PixelCase {
    const char* what;
    int x, y;
    std::uint32_t rgb;
};

inline void expectPixels(const QImage& img, std::initializer_list<PixelCase> cases) {
    for (const PixelCase& c : cases)
        EXPECT_EQ(hex(rgbAt(img, c.x, c.y)), hex(c.rgb)) << c.what << " at " << c.x << "," << c.y;
}

}  // namespace uitest
