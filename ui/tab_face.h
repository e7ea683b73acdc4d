// Tab faces of the input and result tab bars. Only the top 21.5 pixels ever show: the
// neighbouring tab row and the panel below cover the rest.
#pragma once

#include "surface/display_object.h"

namespace vnl {

// Width of the input tabs 商业贷款, 公积金贷款, 组合贷款 and of every result tab.
inline constexpr double kTabWidth = 86;
// Width of the input tabs 税费计算 and 提前还款.
inline constexpr double kWideTabWidth = 130;
inline constexpr double kTabHeight = 100;
// Edge height of the unselected 公积金贷款 and 组合贷款 tabs.
inline constexpr double kShortTabHeight = 42;

// Draws a tab face of width W into the tab's `container`: layers `bg` and `clr`,
// replacing those of the previous look. `edgeHeight` is the unselected face's edge
// height (kTabHeight, or kShortTabHeight for the two tabs that use it); the selected
// face always has the full height.
void drawTabFace(surface::DisplayObject& container, double W, bool selected, double edgeHeight = kTabHeight);

}  // namespace vnl
