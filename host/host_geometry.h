#pragma once
// The host window's layout follows from these few sizes of the calculator's panels.

namespace host {

constexpr int kInputWidth = 286;  // input panel
constexpr int kInputHeight = 446;
constexpr int kResultWidth = 418;  // result area
constexpr int kResultHeight = 412;
constexpr int kResultTop = 19;
constexpr int kEdge = 1;           // allowance around each panel
constexpr int kLoaderWidth = 206;  // loading box
constexpr int kLoaderHeight = 44;
constexpr int kLoaderTop = 187;
constexpr int kDragStrip = 50;  // height of the strip that drags the window

constexpr int kWindowWidth = kResultWidth + kInputWidth + 2 * kEdge;  // 706
constexpr int kWindowHeight = kInputHeight + 2 * kEdge;               // 448

// Pixels of exactly this colour are see-through and let clicks pass.
constexpr unsigned kColourKey = 0x00FF00;

}  // namespace host
