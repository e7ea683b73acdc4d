#pragma once
// What one run of the calculator shares: its state, its panel registry, its event
// broadcaster, the detail table's blank flag, the rate field a rate pick fills, the tween
// engine and the calendar month. A session belongs to the stage the calculator runs on
// and lives as long as it; every object on that stage finds it there, and a second
// stage (another test) has a session of its own, fresh.

#include <memory>
#include <optional>
#include <string>

#include "components/panel_registry.h"
#include "components/this_month.h"
#include "events/event_broadcaster.h"
#include "rates/app_settings.h"
#include "surface/weak.h"

namespace classes {
class NumberFormat;
}
namespace surface {
class DisplayObject;
class Stage;
}  // namespace surface

namespace vnl {

namespace components {
class textInput;
}
struct CalculatorState;
class TweenEngine;

class Session {
    // The state is held apart, and declared only, so that the many sources that include
    // this header and never read a field of it do not rebuild when a field is added: the
    // ones that read it include components/calculator_state.h. Made before `state` binds to it.
    std::unique_ptr<CalculatorState> heldState_;

public:
    explicit Session(surface::Stage& stage);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The session of `stage`, made the first time it is asked for.
    static Session& of(surface::Stage& stage);
    // The session of the stage `object` stands on (every object stands on one, from
    // its constructor on).
    static Session& of(const surface::DisplayObject& object);

    surface::Stage& stage() const { return stage_; }

    CalculatorState& state;
    PanelRegistry registry;
    EventBroadcaster events;

    // The detail table's blank flag: 1 from the table's construction until the first
    // calculation starts; until then its rows show no amounts at all, not even "--".
    int ff = 0;
    // The rate field that a pick in a rate table view fills. Held weakly: a form left
    // for another tab dies with its field, and a pick afterwards finds nothing.
    surface::Weak<components::textInput> lvInput;

    // The provident-fund loan limit of this run in yuan, from the settings: the largest
    // provident-fund loan (or part of a combination) a calculation accepts.
    qint64 providentFundLimit = rates::AppSettings::kDefaultProvidentFundLimit;

    // The language whose symbols this run writes its figures in, whatever the desktop's:
    // the forms read typed numbers back by removing "," only, so "zh-CN", with "," and ".".
    std::string languageCode = "zh-CN";
    // How this run writes figures: in the symbols of `languageCode`.
    classes::NumberFormat numberFormat() const;

    // The stage's tween engine; nullptr before the loading step has set it up.
    TweenEngine* tweens() const;

    // The month of the system clock, or the month fixed in its place.
    YearMonth thisMonth() const { return fixedMonth_ ? *fixedMonth_ : systemMonth(); }
    void fixThisMonth(std::optional<YearMonth> month) { fixedMonth_ = month; }

private:
    surface::Stage& stage_;
    std::optional<YearMonth> fixedMonth_;
};

// Shorthands for the parts of the session of the stage `object` stands on.
inline CalculatorState& calculatorState(const surface::DisplayObject& object) { return Session::of(object).state; }
inline PanelRegistry& panelRegistry(const surface::DisplayObject& object) { return Session::of(object).registry; }
inline EventBroadcaster& broadcaster(const surface::DisplayObject& object) { return Session::of(object).events; }
classes::NumberFormat numberFormat(const surface::DisplayObject& object);

}  // namespace vnl
