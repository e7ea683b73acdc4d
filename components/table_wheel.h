#pragma once
// The detail table's wheel switch (`tableWheelEnabled`). The table follows the wheel
// wherever the pointer is, so while a rate table view is open (and has a wheel of its
// own) the view turns it off, and on again however the view goes.

namespace vnl {

inline bool tableWheelEnabled = true;

}  // namespace vnl
