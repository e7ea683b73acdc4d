#include "components/row_scroll.h"

#include <Qt>

#include <algorithm>
#include <cmath>

namespace vnl::components {

namespace {
// Offsets come from sums of row heights and fractions of the range: a hair off a row
// boundary still counts as on it.
constexpr double kSlack = 1e-6;
}  // namespace

double RowScroll::byRows(double offset, int rows) const {
    if (range <= 0 || rowHeight <= 0) return 0;
    const double at = offset / rowHeight;
    // Down from the row cut by the window's top edge, up from the one below it.
    const double from = rows >= 0 ? std::floor(at + kSlack) : std::ceil(at - kSlack);
    return std::clamp((from + rows) * rowHeight, 0.0, range);
}

int RowScroll::rowsPerWindow() const {
    return rowHeight > 0 ? std::max(1, static_cast<int>(std::floor(window / rowHeight + kSlack))) : 1;
}

std::optional<double> RowScroll::forKey(double offset, int qtKey) const {
    if (range <= 0) return std::nullopt;
    switch (qtKey) {
    case Qt::Key_Up: return byRows(offset, -1);
    case Qt::Key_Down: return byRows(offset, 1);
    case Qt::Key_PageUp: return byRows(offset, -rowsPerWindow());
    case Qt::Key_PageDown: return byRows(offset, rowsPerWindow());
    case Qt::Key_Home: return 0.0;
    case Qt::Key_End: return range;
    default: return std::nullopt;
    }
}

}  // namespace vnl::components
