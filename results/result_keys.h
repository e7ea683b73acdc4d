#pragma once
// The registry names that only the result side uses.

#include "components/panel_registry.h"

namespace vnl::components {
class tableHead;
}

namespace vnl::keys {

// The detail table's header.
inline constexpr PanelKey<components::tableHead> tableHead{"tableHead"};

}  // namespace vnl::keys
