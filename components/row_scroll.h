#pragma once
// Scrolling a clipped list by whole rows, as the wheel and the keys do: a wheel line or
// an arrow key is one row, a page is the rows that fit in the window. Counting from the
// row at the window's top edge keeps every step a whole number of rows even after a drag
// left the list between two rows, and a step never passes a row the window has not shown.

#include <optional>

namespace vnl::components {

struct RowScroll {
    double rowHeight;
    // The height the rows show through.
    double window;
    // How far the list scrolls from top to bottom (0 or less: it all fits).
    double range;

    // The offset `rows` rows further down (negative: up) from `offset`, within 0..range.
    double byRows(double offset, int rows) const;
    // How far down `offset` lies, 0 to 1, for the scroll bar's thumb (0 when nothing scrolls).
    double fraction(double offset) const { return range > 0 ? offset / range : 0; }
    // The rows a page moves: those that fit in the window, at least one.
    int rowsPerWindow() const;
    // Where the key `qtKey` takes a list scrolled to `offset`: Up/Down one row,
    // PageUp/PageDown one window, Home/End the first/last row. None for any other key, or
    // when the list has nothing to scroll, so the key may serve something else; a list
    // already at its end keeps the key (it stays where it is).
    std::optional<double> forKey(double offset, int qtKey) const;
};

// The rows a wheel turn of `lines` (positive: away from the user) moves down the list:
// one row per line.
inline int wheelRows(int lines) { return -lines; }

}  // namespace vnl::components
