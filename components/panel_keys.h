#pragma once
// The registry names that components of different layers share, each with the type of
// what it names. Names that only one layer uses live with that layer (forms/form_keys.h,
// results/result_keys.h).

#include <array>
#include <optional>

#include "components/detail_schedule.h"
#include "components/input_tabs.h"
#include "components/out_data.h"
#include "components/panel_registry.h"
#include "components/result_tabs.h"
#include "components/sliding_panels.h"
#include "engine/cal.h"
#include "engine/counter.h"
#include "engine/prepayment_plan.h"

namespace vnl {
class RateView;
namespace components {
class list;
}
}  // namespace vnl

namespace vnl::keys {

// The result panels, each taking its result through OutData.
inline constexpr PanelKey<OutData<std::array<classes::Schedule, 2>>> syOut{"syOut"};
inline constexpr PanelKey<OutData<std::array<classes::Combination, 2>>> zhOut{"zhOut"};
inline constexpr PanelKey<OutData<DetailSchedules>> mxTable{"mxTable"};
inline constexpr PanelKey<OutData<classes::Taxes>> sfOut{"sfOut"};
// The prepayment panel's figures as numbers; nothing where the calculation refused.
using PrepaymentResult = std::optional<classes::PrepaymentPlanFigures>;
inline constexpr PanelKey<OutData<PrepaymentResult>> tqOut{"tqOut"};

// The two tab bars and the main view.
inline constexpr PanelKey<InputTabs> tabA{"tabA"};
inline constexpr PanelKey<ResultTabs> tabB{"tabB"};
inline constexpr PanelKey<SlidingPanels> mainUI{"mainUI"};

// The open drop-down list of a combo box, and the open rate table view.
inline constexpr PanelKey<components::list> _list{"_list"};
inline constexpr PanelKey<RateView> lvTable{"lvTable"};

}  // namespace vnl::keys
