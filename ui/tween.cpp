#include "tween.h"

#include "easing.h"

#include <algorithm>
#include <cmath>

namespace vnl {

TweenEngine::TweenEngine(Clock clock) : clock_(std::move(clock)) {}

bool TweenEngine::begin(Tween& t)
{
    const std::optional<double> v = t.target.get(t.prop);
    if (!v) return false;
    t.start = *v;
    t.started = true;
    return true;
}

bool TweenEngine::tween(const TweenTarget& target, std::string_view prop, double pEnd,
                        double seconds, std::string_view animType, double delay,
                        TweenCallback callback)
{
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
    tweens_.push_back(std::move(t));
    return true;
}

void TweenEngine::step()
{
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
                const bool seen = std::any_of(due.begin(), due.end(), [&](const TweenCallback& c) {
                    return c.sameAs(t.callback);
                });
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

void TweenEngine::stop(const void* object, std::string_view prop)
{
    std::erase_if(tweens_, [&](const Tween& t) {
        return t.target.object == object && (prop.empty() || t.prop == prop);
    });
}

bool TweenEngine::isTweening(const void* object, std::string_view prop) const
{
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return t.target.object == object && (prop.empty() || t.prop == prop) && isAlive(t);
    });
}

}  // namespace vnl
