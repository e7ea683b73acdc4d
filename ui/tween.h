// Property animation with easing curves.
//
// A TweenEngine animates numeric properties of objects. It is stepped once per frame
// tick and reads time from a millisecond clock, so an animation lasts as long as it
// was asked to whatever the frame rate does; tests inject both and step by hand.
#pragma once

#include <QEasingCurve>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace surface {
class DisplayObject;
class Stage;
}  // namespace surface

namespace vnl {

// One animatable object seen by the engine. `object` identifies it (a new tween of the
// same property of the same object replaces the running one); `alive` tells whether it
// still exists (a dead object's tweens are dropped silently); `get` reads a property,
// returning nothing for a property the object does not have; `set` writes it.
struct TweenTarget {
    const void* object = nullptr;
    std::function<bool()> alive;
    std::function<std::optional<double>(std::string_view)> get;
    std::function<void(std::string_view, double)> set;
};

// What to run when a tween has ended: a function with its scope and arguments bound.
// Copies share one identity; tweens ending on the same tick with the same callback run
// it once.
class TweenCallback {
public:
    TweenCallback() = default;
    // Implicit, so that a lambda can be passed where a callback is expected.
    template <class F>
    requires std::is_invocable_v<F&> TweenCallback(F func)  // NOLINT(google-explicit-constructor)
    {
        std::function<void()> f(std::move(func));
        if (f) func_ = std::make_shared<const std::function<void()>>(std::move(f));
    }

    // `func` called on `scope` with `args` ({scope, func, args}).
    template <class Scope, class Member, class... Args>
    static TweenCallback bind(Scope* scope, Member func, Args... args) {
        return TweenCallback(std::function<void()>([scope, func, ... a = std::move(args)]() { (scope->*func)(a...); }));
    }

    explicit operator bool() const { return func_ != nullptr; }
    bool sameAs(const TweenCallback& other) const { return func_ == other.func_; }
    void operator()() const {
        if (func_) (*func_)();
    }

private:
    std::shared_ptr<const std::function<void()>> func_;
};

class TweenEngine {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, never decreasing

    explicit TweenEngine(Clock clock);
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Animates `prop` of `target` to `pEnd` in `seconds`, with the easing named
    // `animType` (see easingCurve), after `delay` seconds. The start value is read when
    // the tween starts, that is after the delay. Returns false (and does nothing) when
    // the target is dead or has no such property.
    bool tween(const TweenTarget& target, std::string_view prop, double pEnd, double seconds, std::string_view animType,
               double delay = 0.0, TweenCallback callback = {});

    // One frame: every running tween takes its value for the clock's time; tweens that
    // reached their duration take exactly their end value and are dropped, then the
    // callbacks of those tweens run, each distinct callback once.
    void step();

    // Drops every tween; no callback runs.
    void clear();
    // Drops the tweens of one object (all of them, or only `prop`); no callback runs.
    void stop(const void* object, std::string_view prop = {});

    bool isTweening(const void* object, std::string_view prop = {}) const;
    std::size_t count() const { return tweens_.size(); }

    // Called when a tween joins an engine that had none, so that its owner asks for
    // frames only while there is something to animate.
    void setOnBusy(std::function<void()> fn) { onBusy_ = std::move(fn); }

private:
    struct Tween {
        TweenTarget target;
        std::string prop;
        double end = 0.0;
        double start = 0.0;
        double durationMs = 0.0;
        std::int64_t beginMs = 0;  // call time + delay
        bool started = false;
        QEasingCurve curve;
        TweenCallback callback;
    };

    static bool isAlive(const Tween& t) { return !t.target.alive || t.target.alive(); }
    bool begin(Tween& t);

    Clock clock_;
    std::vector<Tween> tweens_;
    std::function<void()> onBusy_;
};

// The stage's tween engine: one per stage, stepped at the start of every frame while
// it has tweens (an engine with none asks for no frames) and timed with the stage's
// millisecond clock.
class Tween {
public:
    Tween() = delete;

    // Sets up the engine of `stage`. An engine it already has is cleaned up (its
    // tweens dropped without callbacks) and a fresh one started.
    static TweenEngine& setup(surface::Stage& stage);
    // The engine of `stage`, or nullptr before setup().
    static TweenEngine* engine(const surface::Stage& stage);
    // Stops and removes the engine of `stage` (its tweens end without callbacks).
    static void cleanup(surface::Stage& stage);

    // How the engine sees a display object: the property names of
    // DisplayObject::property ("_x", "_y", "_alpha", ...), alive while in the tree.
    static TweenTarget target(surface::DisplayObject& m);
};

// The tween operation of a display object: animates `props` of `m` to `pEnd` in
// `seconds` with the easing `animType` after `delay` seconds, then runs `callback`.
// Returns false, animating nothing, when m's stage has no engine set up, m is dead
// or has no such property.
bool tween(surface::DisplayObject& m, std::string_view props, double pEnd, double seconds, std::string_view animType,
           double delay = 0.0, TweenCallback callback = {});

}  // namespace vnl
