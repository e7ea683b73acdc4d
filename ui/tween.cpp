#include "ui/tween.h"

#include "ui/easing.h"

#include "surface/display_object.h"
#include "surface/stage.h"
#include "surface/weak.h"

#include <algorithm>
#include <cmath>

namespace vnl {

TweenEngine::TweenEngine(Clock clock) : clock_(std::move(clock)) {}

bool TweenEngine::begin(Tween& t) {
    const std::optional<double> v = t.target.get(t.prop);
    if (!v) return false;
    t.start = *v;
    t.started = true;
    return true;
}

bool TweenEngine::tween(const TweenTarget& target, std::string_view prop, double pEnd, double seconds,
                        std::string_view animType, double delay, TweenCallback callback) {
    if (!target.get || !target.set) return false;
    if (target.alive && !target.alive()) return false;
    if (!target.get(prop)) return false;

    // The replaced tween goes without its callback: the caller has changed its mind.
    if (target.object) stop(target.object, prop);

    const std::int64_t now = clock_();
    Tween t;
    t.target = target;
    t.prop = std::string(prop);
    t.end = pEnd;
    t.durationMs = std::isfinite(seconds) && seconds > 0.0 ? seconds * 1000.0 : 0.0;
    const double delayMs = std::isfinite(delay) && delay > 0.0 ? delay * 1000.0 : 0.0;
    t.beginMs = now + static_cast<std::int64_t>(std::llround(delayMs));
    t.curve = easingCurve(animType);
    t.callback = std::move(callback);
    if (delayMs == 0.0) begin(t);
    const bool wasIdle = tweens_.empty();
    tweens_.push_back(std::move(t));
    if (wasIdle && onBusy_) {
        const std::function<void()> busy = onBusy_;
        busy();
    }
    return true;
}

void TweenEngine::step() {
    if (tweens_.empty()) return;
    const std::int64_t now = clock_();
    std::vector<TweenCallback> due;

    // Property writes do not reach back into the engine, so the list is stable here;
    // callbacks (which may start, stop or replace tweens) run after the loop.
    std::vector<Tween> running;
    running.reserve(tweens_.size());
    std::vector<Tween> current = std::move(tweens_);
    tweens_.clear();
    for (Tween& t : current) {
        if (!isAlive(t)) continue;
        if (!t.started) {
            if (now < t.beginMs) {
                running.push_back(std::move(t));
                continue;
            }
            if (!begin(t)) continue;
        }
        const double elapsed = static_cast<double>(now - t.beginMs);
        if (elapsed >= t.durationMs) {
            t.target.set(t.prop, t.end);
            if (t.callback) {
                const bool seen =
                    std::any_of(due.begin(), due.end(), [&](const TweenCallback& c) { return c.sameAs(t.callback); });
                if (!seen) due.push_back(t.callback);
            }
            continue;
        }
        const double progress = t.curve.valueForProgress(elapsed / t.durationMs);
        t.target.set(t.prop, t.start + (t.end - t.start) * progress);
        running.push_back(std::move(t));
    }
    tweens_ = std::move(running);

    // A callback may destroy this engine; only the local list is touched from here on.
    for (const TweenCallback& c : due) c();
}

void TweenEngine::clear() { tweens_.clear(); }

void TweenEngine::stop(const void* object, std::string_view prop) {
    std::erase_if(tweens_,
                  [&](const Tween& t) { return t.target.object == object && (prop.empty() || t.prop == prop); });
}

bool TweenEngine::isTweening(const void* object, std::string_view prop) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return t.target.object == object && (prop.empty() || t.prop == prop) && isAlive(t);
    });
}

namespace {

// A stage's engine and the frame listener that steps it while it has tweens; kept by
// the stage as one of its services.
struct StageEngine {
    std::unique_ptr<TweenEngine> engine;
    surface::Stage::ListenerId listener = 0;
};

// The entry of `engine` on `stage`, or nullptr once it has been replaced or cleaned up.
StageEngine* entryOf(surface::Stage& stage, const TweenEngine* engine) {
    StageEngine* e = stage.service<StageEngine>();
    return e && e->engine.get() == engine ? e : nullptr;
}

void stopStepping(surface::Stage& stage, const TweenEngine* engine) {
    StageEngine* e = entryOf(stage, engine);
    // Gone: a callback cleaned the engine up, and its listener with it.
    if (!e || e->listener == 0 || e->engine->count() > 0) return;
    stage.removeFrameListener(e->listener);
    e->listener = 0;
}

void startStepping(surface::Stage& stage, TweenEngine* engine) {
    StageEngine* e = entryOf(stage, engine);
    if (!e || e->listener != 0) return;
    e->listener = stage.addFrameListener([&stage, engine] {
        engine->step();
        stopStepping(stage, engine);
    });
}

}  // namespace

TweenEngine& Tween::setup(surface::Stage& stage) {
    cleanup(stage);
    auto e = std::make_shared<StageEngine>();
    e->engine = std::make_unique<TweenEngine>([&stage] { return stage.nowMs(); });
    TweenEngine* engine = e->engine.get();
    engine->setOnBusy([&stage, engine] { startStepping(stage, engine); });
    stage.provide(std::move(e));
    return *engine;
}

TweenEngine* Tween::engine(const surface::Stage& stage) {
    StageEngine* e = stage.service<StageEngine>();
    return e ? e->engine.get() : nullptr;
}

void Tween::cleanup(surface::Stage& stage) {
    StageEngine* e = stage.service<StageEngine>();
    if (!e) return;
    if (e->listener != 0) stage.removeFrameListener(e->listener);
    e->engine->clear();
    // The engine may be inside step() (a callback restarting the facility): it only
    // touches its local list after its callbacks start, so releasing it is safe.
    stage.withdraw<StageEngine>();
}

TweenTarget Tween::target(surface::DisplayObject& m) {
    TweenTarget t;
    t.object = &m;
    surface::Weak<surface::DisplayObject> weak(&m);
    t.alive = [weak] { return !weak.expired(); };
    t.get = [weak](std::string_view prop) -> std::optional<double> {
        surface::DisplayObject* o = weak.get();
        if (!o) return std::nullopt;
        const double v = o->property(prop);
        if (std::isnan(v)) return std::nullopt;
        return v;
    };
    t.set = [weak](std::string_view prop, double v) {
        if (surface::DisplayObject* o = weak.get()) o->setProperty(prop, v);
    };
    return t;
}

bool tween(surface::DisplayObject& m, std::string_view props, double pEnd, double seconds, std::string_view animType,
           double delay, TweenCallback callback) {
    if (!m.isAlive() || !m.stage()) return false;
    TweenEngine* engine = Tween::engine(*m.stage());
    if (!engine) return false;
    return engine->tween(Tween::target(m), props, pEnd, seconds, animType, delay, std::move(callback));
}

}  // namespace vnl
