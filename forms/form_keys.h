#pragma once
// The registry names of the forms and the month picker, each with the type it names.

#include "components/panel_registry.h"

namespace vnl {
class dateTable;
class PrepaymentList;
class sf;
class tqhk;
class zh;
namespace forms {
class AreaPriceForm;
class LoanTotalForm;
}  // namespace forms
}  // namespace vnl

namespace vnl::keys {

// The single loans' sub-forms: by area and unit price, by loan total.
inline constexpr PanelKey<forms::AreaPriceForm> sy1{"sy1"};
inline constexpr PanelKey<forms::LoanTotalForm> sy2{"sy2"};
inline constexpr PanelKey<forms::AreaPriceForm> gjj1{"gjj1"};
inline constexpr PanelKey<forms::LoanTotalForm> gjj2{"gjj2"};

inline constexpr PanelKey<zh> zh{"zh"};
inline constexpr PanelKey<sf> sf{"sf"};
inline constexpr PanelKey<tqhk> tqhk{"tqhk"};
inline constexpr PanelKey<dateTable> dateTable{"dateTable"};
inline constexpr PanelKey<PrepaymentList> tqList{"tqList"};

}  // namespace vnl::keys
