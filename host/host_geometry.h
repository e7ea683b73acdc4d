#pragma once
// The host window's layout follows from the calculator's stage and the sizes of its
// panels; only the allowances, the loading box's window and the drag strip are the
// host's own.

#include "surface/stage.h"
#include "ui/panel_a.h"
#include "ui/panel_b.h"

namespace host {

constexpr int kWindowWidth = surface::Stage::kSurfaceWidth;    // 706
constexpr int kWindowHeight = surface::Stage::kSurfaceHeight;  // 448
constexpr int kEdge = 1;                                       // allowance around each panel
constexpr int kInputWidth = int(vnl::panelA::kWidth);          // input panel
constexpr int kInputHeight = int(vnl::panelA::kHeight);
constexpr int kResultWidth = kWindowWidth - kInputWidth - 2 * kEdge;  // what shows of the result panel
constexpr int kResultHeight = int(vnl::panelB::kHeight);
constexpr int kResultTop = 19;
constexpr int kLoaderWidth = 206;  // loading box
constexpr int kLoaderHeight = 44;
constexpr int kLoaderTop = 187;
constexpr int kDragStrip = 50;  // height of the strip that drags the window

static_assert(kResultWidth == 418 && kWindowHeight == kInputHeight + 2 * kEdge,
              "the window holds the input panel and the visible part of the result panel");

// Pixels of exactly this colour are see-through and let clicks pass.
constexpr unsigned kColourKey = surface::Stage::kBackground;

}  // namespace host
