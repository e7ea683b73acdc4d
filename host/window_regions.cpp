#include "window_regions.h"

#include "host_geometry.h"

namespace host {

namespace {
// Rectangles are given as left, top, right, bottom with right and bottom exclusive.
QRect span(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }
}  // namespace

QRegion loadingRegion() {
    const int left = (kInputWidth - kLoaderWidth) / 2 + kResultWidth / 2;
    const int top = kLoaderTop;
    return span(left, top, left + kLoaderWidth + 2 * kEdge, kLoaderTop + kLoaderHeight + 2 * kEdge);
}

QRegion inputOnlyRegion() {
    const int left = kResultWidth / 2;
    return span(left, 0, left + kInputWidth + 2 * kEdge, kWindowHeight);
}

QRegion fullRegion() { return span(0, 0, kWindowWidth, kWindowHeight); }

QRegion twoPanelsRegion() {
    const int inputRight = kInputWidth + 2 * kEdge;
    QRegion shape = span(0, 0, inputRight, kWindowHeight);
    return shape.united(span(inputRight, kResultTop - kEdge, kWindowWidth, kResultHeight + 2 * kEdge + kResultTop));
}

}  // namespace host
