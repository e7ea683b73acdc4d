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

struct StageEngine {
    const surface::Stage* stage = nullptr;
    // Expires with the stage's root, that is with the stage: a stale entry is never
    // used even if a new stage takes the old one's address.
    surface::Weak<surface::DisplayObject> root;
    std::unique_ptr<TweenEngine> engine;
    surface::Stage::ListenerId listener = 0;
};

std::vector<StageEngine>& engines() {
    static std::vector<StageEngine> list;
    return list;
}

void dropStale() {
    std::erase_if(engines(), [](const StageEngine& e) { return e.root.expired(); });
}

std::vector<StageEngine>::iterator findEngine(const surface::Stage& stage) {
    dropStale();
    auto& list = engines();
    return std::find_if(list.begin(), list.end(), [&](const StageEngine& e) { return e.stage == &stage; });
}

StageEngine* entryOf(const TweenEngine* engine) {
    dropStale();
    for (StageEngine& e : engines())
        if (e.engine.get() == engine) return &e;
    return nullptr;
}

void stopStepping(surface::Stage& stage, const TweenEngine* engine) {
    StageEngine* e = entryOf(engine);
    // Gone: a callback cleaned the engine up, and its listener with it.
    if (!e || e->listener == 0 || e->engine->count() > 0) return;
    stage.removeFrameListener(e->listener);
    e->listener = 0;
}

void startStepping(surface::Stage& stage, TweenEngine* engine) {
    StageEngine* e = entryOf(engine);
    if (!e || e->listener != 0) return;
    e->listener = stage.addFrameListener([&stage, engine] {
        engine->step();
        stopStepping(stage, engine);
    });
}

}  // namespace

TweenEngine& Tween::setup(surface::Stage& stage) {
    cleanup(stage);
    StageEngine e;
    e.stage = &stage;
    e.root = stage.root();
    e.engine = std::make_unique<TweenEngine>([&stage] { return stage.nowMs(); });
    TweenEngine* engine = e.engine.get();
    engine->setOnBusy([&stage, engine] { startStepping(stage, engine); });
    engines().push_back(std::move(e));
    return *engine;
}

TweenEngine* Tween::engine(const surface::Stage& stage) {
    auto it = findEngine(stage);
    return it == engines().end() ? nullptr : it->engine.get();
}

void Tween::cleanup(surface::Stage& stage) {
    auto it = findEngine(stage);
    if (it == engines().end()) return;
    if (it->listener != 0) stage.removeFrameListener(it->listener);
    it->engine->clear();
    // The engine may be inside step() (a callback restarting the facility): it only
    // touches its local list after its callbacks start, so releasing it is safe.
    engines().erase(it);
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
