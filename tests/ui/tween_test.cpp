// The tween engine alone, on plain objects, with a clock stepped by hand.
#include "ui/tween.h"
#include "ui/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace {

// Tests the tween engine without a stage, then the easing curves against separately written
// formulas. Thing holds named numbers and offers them to the engine through the get, set and alive
// functions of its target; the fixture owns the time and runs one engine step per frame.
// Registering a tween writes nothing: values change only in a step, and callbacks run after the
// values of that step are set. Because the engine keeps functions that point into a Thing, each
// test lets its tweens end or drops them before running further steps without that Thing.
struct Thing {
    // The transparent comparison lets find take a string_view directly, without building a string
    // for each lookup.
    std::map<std::string, double, std::less<>> props{{"_x", 0.0}, {"_y", 0.0}};
    bool alive = true;
    // Counts writes, not changes, so a test can tell an untouched property from one that was set
    // to its old value.
    int writes = 0;

    // The functions capture this, so the Thing must stay at its address for as long as a tween
    // uses it. The object pointer is the identity by which isTweening finds it.
    vnl::TweenTarget target() {
        vnl::TweenTarget t;
        t.object = this;
        t.alive = [this] { return alive; };
        t.get = [this](std::string_view p) -> std::optional<double> {
            auto it = props.find(p);
            // An empty result tells the engine that the property does not exist, and the tween is
            // then refused.
            if (it == props.end()) return std::nullopt;
            return it->second;
        };
        t.set = [this](std::string_view p, double v) {
            // Uses the lookup result unchecked, so it relies on get having accepted the same name
            // before.
            props.find(p)->second = v;
            ++writes;
        };
        return t;
    }
    double x() const { return props.at("_x"); }
};

class TweenTest : public ::testing::Test {
protected:
    // Starting away from zero makes sure that the engine works with elapsed time and not with the
    // raw clock value. It is declared before the engine, whose clock function reads it.
    std::int64_t now = 1000;
    vnl::TweenEngine engine{[this] { return now; }};

    // Advances the clock and runs one frame.
    void frame(std::int64_t ms) {
        now += ms;
        engine.step();
    }
};

// The expected value, computed apart from the engine: at t = 0, u is -1 and the result is start;
// at t = d, u is 0 and the result is start + change.
double outCubic(double start, double change, double t, double d) {
    const double u = t / d - 1.0;
    return start + change * (u * u * u + 1.0);
}

TEST_F(TweenTest, EaseOutCubicFollowsTheFormulaOnTheMillisecondClock) {
    Thing a;
    a.props["_x"] = 329;
    ASSERT_TRUE(engine.tween(a.target(), "_x", 120, 0.6, "easeOutCubic"));
    // Uneven frames: the value depends on elapsed milliseconds, not on frames counted.
    std::int64_t elapsed = 0;
    // The steps add up to 477 ms, so each comparison falls within the 600 ms run. The change of
    // -209 is 120 - 329.
    for (std::int64_t step : {33, 34, 33, 50, 17, 100, 120, 90}) {
        frame(step);
        elapsed += step;
        EXPECT_NEAR(a.x(), outCubic(329, -209, static_cast<double>(elapsed), 600), 1e-9) << "at " << elapsed << " ms";
    }
    ASSERT_EQ(elapsed, 477);
    // Takes the total to 677 ms, past the end: the value must stop at the target, and the finished
    // tween must leave the engine.
    frame(200);
    EXPECT_EQ(a.x(), 120.0);
    EXPECT_EQ(engine.count(), 0u);
}

TEST_F(TweenTest, NothingMovesBeforeTheFirstFrame) {
    Thing a;
    a.props["_x"] = 5;
    engine.tween(a.target(), "_x", 100, 1.0, "easeOutCubic");
    EXPECT_EQ(a.x(), 5.0);
    EXPECT_EQ(a.writes, 0);
}

TEST_F(TweenTest, StartValueIsTakenAfterTheDelay) {
    Thing b;
    b.props["_x"] = 0;
    engine.tween(b.target(), "_x", 384, 0.6, "easeOutCubic", 0.1);
    frame(50);
    EXPECT_EQ(b.writes, 0) << "the property is left alone during the delay";
    b.props["_x"] = 40;  // moved by someone else while the tween waits
    // The delay ends exactly on this frame, so the 40 is read now and no part of the curve has
    // passed yet.
    frame(50);           // delay over: starts from 40 at elapsed 0
    EXPECT_DOUBLE_EQ(b.x(), 40.0);
    frame(300);
    // Halfway, u is -0.5 and the cubic has covered 0.875 of the way: 40 + 344 * 0.875 = 341. With
    // the old start of 0 it would be 336.
    EXPECT_NEAR(b.x(), outCubic(40, 344, 300, 600), 1e-9);
    frame(300);
    EXPECT_EQ(b.x(), 384.0);
}

TEST_F(TweenTest, EndValueIsExactWhateverTheCurve) {
    for (const char* easing : {"easeOutCubic", "easeInOutElastic", "easeOutBounce", "easeInExpo"}) {
        Thing a;
        // Neither 0.1 nor 18.15 is exact in binary, so start plus change could miss the target by
        // a rounding error. The exact comparison demands that the target itself is written at the
        // end.
        a.props["_x"] = 0.1;
        engine.tween(a.target(), "_x", 18.15, 0.6, easing);
        frame(33);
        // The total of 632 ms ends the tween before this Thing goes out of scope at the end of the
        // loop body.
        frame(599);
        EXPECT_EQ(a.x(), 18.15) << easing;
    }
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheNextFrame) {
    Thing a;
    int calls = 0;
    // A duration of zero must neither divide by zero nor write during the call; the end value and
    // the callback both come with the next step.
    engine.tween(a.target(), "_x", 7, 0.0, "easeOutCubic", 0.0, [&] { ++calls; });
    EXPECT_EQ(a.x(), 0.0);
    frame(1);
    EXPECT_EQ(a.x(), 7.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbackRunsOnceAfterThePropertyIsSet) {
    Thing a;
    std::vector<double> seen;
    engine.tween(a.target(), "_x", 120, 0.6, "easeOutCubic", 0.0, [&] { seen.push_back(a.x()); });
    // Eighteen frames stop 6 ms short of the end, and the nineteenth reaches 627 ms.
    for (int i = 0; i < 18; ++i) frame(33);  // 594 ms
    EXPECT_TRUE(seen.empty());
    frame(33);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 120.0);
    for (int i = 0; i < 5; ++i) frame(33);
    EXPECT_EQ(seen.size(), 1u);
}

// Plays the object a bound callback is called on. The callback holds a pointer to it, so it must
// outlive the tween.
struct Calc {
    std::vector<std::pair<int, std::string>> runs;
    void run(int months, std::string kind) { runs.emplace_back(months, std::move(kind)); }
};

TEST_F(TweenTest, BoundCallbackCallsItsScopeWithItsArguments) {
    Thing a;
    Calc calc;
    engine.tween(a.target(), "_x", 1, 0.1, "easeOutCubic", 0.0,
                 vnl::TweenCallback::bind(&calc, &Calc::run, 240, std::string("debx")));
    frame(100);
    ASSERT_EQ(calc.runs.size(), 1u);
    EXPECT_EQ(calc.runs[0], (std::pair<int, std::string>(240, "debx")));
}

TEST_F(TweenTest, SharedCallbackRunsOncePerTickOfEnding) {
    Thing a, b, c;
    int calls = 0;
    double bAtCall = -1;
    // Both tweens get this same callback object, and the engine has to recognise it as one to run
    // it a single time when they end together.
    vnl::TweenCallback shared([&] {
        ++calls;
        bAtCall = b.x();
    });
    engine.tween(a.target(), "_x", 10, 0.5, "easeOutCubic", 0.0, shared);
    // The delay of 100 ms plus 400 ms of movement gives the same end, 500 ms, as the tween above.
    engine.tween(b.target(), "_x", 20, 0.4, "easeOutCubic", 0.1, shared);
    frame(500);  // both end on this tick
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bAtCall, 20.0) << "every ending property is set before the callback";

    // Same callback, different ticks: once each.
    engine.tween(a.target(), "_x", 0, 0.1, "easeOutCubic", 0.0, shared);
    // Ends one frame after the tween above, so the shared callback is due again on the second
    // frame: calls goes from 1 to 2 to 3.
    engine.tween(c.target(), "_x", 5, 0.2, "easeOutCubic", 0.0, shared);
    frame(100);
    EXPECT_EQ(calls, 2);
    frame(100);
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheRunningOne) {
    Thing a;
    int oldCalls = 0, newCalls = 0;
    a.props["_x"] = 329;
    engine.tween(a.target(), "_x", 120, 0.6, "easeOutCubic", 0.0, [&] { ++oldCalls; });
    engine.tween(a.target(), "_y", 50, 0.6, "easeOutCubic");  // another property: kept
    frame(300);
    const double mid = a.x();
    // Replaces the "_x" tween halfway, at 146.125. The name is unknown on purpose, so the fallback
    // curve, exponential ease-out, applies.
    engine.tween(a.target(), "_x", 200, 0.4, "linear_typo", 0.0, [&] { ++newCalls; });
    EXPECT_EQ(engine.count(), 2u);
    frame(200);
    // Restarted from the value it had reached, with the new duration and easing.
    const double expo = 1.0 - std::pow(2.0, -10.0 * 200.0 / 400.0);
    // At 200 of 400 ms the curve stands at 1 - 2^-5 = 0.96875, so x is about 198.3.
    EXPECT_NEAR(a.x(), mid + (200 - mid) * expo, 1e-9);
    frame(200);
    EXPECT_EQ(a.x(), 200.0);
    EXPECT_EQ(a.props["_y"], 50.0);
    frame(1000);
    // The replaced tween lost its callback together with its movement, although its original end
    // time has passed by now.
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(TweenTest, ReplacementDuringTheDelayAlsoDropsTheOldCallback) {
    Thing a;
    int oldCalls = 0;
    engine.tween(a.target(), "_x", 100, 0.2, "easeOutCubic", 0.5, [&] { ++oldCalls; });
    frame(100);
    engine.tween(a.target(), "_x", 10, 0.1, "easeOutCubic");
    // Passes the 700 ms at which the old tween would have ended, so a forgotten one would show in
    // both checks.
    frame(1000);
    EXPECT_EQ(a.x(), 10.0);
    EXPECT_EQ(oldCalls, 0);
}

TEST_F(TweenTest, TweenOfADeadObjectIsDroppedWithoutItsCallback) {
    Thing a, b;
    int calls = 0;
    engine.tween(a.target(), "_x", 100, 0.6, "easeOutCubic", 0.0, [&] { ++calls; });
    engine.tween(b.target(), "_x", 100, 0.6, "easeOutCubic");
    frame(100);
    // Taken before the object dies; an equal count later proves that not even a last write reached
    // it.
    const int writes = a.writes;
    a.alive = false;
    frame(100);
    EXPECT_EQ(a.writes, writes);
    EXPECT_FALSE(engine.isTweening(&a));
    // The drop must concern the dead object alone: the other one, at 200 of 600 ms, goes on.
    EXPECT_TRUE(engine.isTweening(&b, "_x"));
    frame(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(b.x(), 100.0);
    EXPECT_EQ(engine.count(), 0u);

    // Dead already when asked, or without the property: refused.
    EXPECT_FALSE(engine.tween(a.target(), "_x", 1, 1, "easeOutCubic"));
    // This object is alive, but its map has no "_width", so get returns nothing.
    EXPECT_FALSE(engine.tween(b.target(), "_width", 1, 1, "easeOutCubic"));
}

TEST_F(TweenTest, CallbackMayChainAnotherTweenOfTheSameProperty) {
    Thing a;
    int second = 0;
    engine.tween(a.target(), "_x", 50, 0.1, "easeOutCubic", 0.0,
                 [&] { engine.tween(a.target(), "_x", 0, 0.1, "easeOutCubic", 0.0, [&] { ++second; }); });
    frame(100);
    EXPECT_EQ(a.x(), 50.0);
    // The new tween must survive the removal of the finished one, although both belong to the same
    // object and property.
    EXPECT_EQ(engine.count(), 1u);
    frame(100);
    EXPECT_EQ(a.x(), 0.0);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, ClearDropsEverythingWithoutCallbacks) {
    Thing a;
    int calls = 0;
    engine.tween(a.target(), "_x", 50, 0.1, "easeOutCubic", 0.0, [&] { ++calls; });
    engine.clear();
    frame(1000);
    EXPECT_EQ(calls, 0);
    // Clearing does not jump to the end value either; the property stays where it was.
    EXPECT_EQ(a.x(), 0.0);
}

TEST_F(TweenTest, NamesAreCaseInsensitiveAndUnknownNamesEaseOutExponentially) {
    struct Case {
        const char* name;
        const char* sameAs;
    };
    const Case cases[] = {
        {"EASEOUTCUBIC", "easeOutCubic"},       {"easeinoutback", "easeInOutBack"},
        {"EaseOutInBounce", "easeOutInBounce"}, {"", "easeOutExpo"},
        {"easeOutCubicc", "easeOutExpo"},       {"linear", "easeOutExpo"},
        {"easeSideways", "easeOutExpo"},
    };
    for (const Case& c : cases) {
        // Two fresh objects run the same tween under both names, so equal values at every sample
        // mean the same curve.
        Thing a, b;
        engine.tween(a.target(), "_x", 100, 1.0, c.name);
        engine.tween(b.target(), "_x", 100, 1.0, c.sameAs);
        for (int i = 0; i < 5; ++i) {
            frame(170);
            EXPECT_DOUBLE_EQ(a.x(), b.x()) << c.name << " vs " << c.sameAs;
        }
        // Finishes both tweens before their objects go out of scope; the samples above end at 850
        // of 1000 ms.
        frame(1000);
    }
    // The tween call accepts a wrong name silently, so this function is the way to find out
    // whether a name is known.
    EXPECT_FALSE(vnl::isEasingName("easeOutCubicc"));
    EXPECT_TRUE(vnl::isEasingName("EASEOUTINLINEAR"));
}

// The classic easing equations, written out independently of the implementation, on
// progress in [0, 1].
namespace classic {
constexpr double pi = std::numbers::pi;
// Four parabola pieces that meet at height 1, at 1/2.75, 2/2.75 and 2.5/2.75. The added constants
// are the lowest points of the later bounces.
double outBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + .75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + .9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + .984375;
}
double inElastic(double t, double p) {
    // At 0 the formula would leave a remainder of up to 2^-10, about 0.001, far above the
    // tolerance of the comparison.
    if (t == 0 || t == 1) return t;
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * pi / p);
}
double outElastic(double t, double p) {
    if (t == 0 || t == 1) return t;
    return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * pi / p) + 1;
}
// Without the special case the value at 0 would be 2^-10; the function below needs the same care
// at 1.
double inExpo(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double outExpo(double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }
// Goes below zero until t reaches s / (s + 1), about 0.63 for the usual 1.70158.
double inBack(double t, double s) { return t * t * ((s + 1) * t - s); }

using Fn = double (*)(double);
// In and out halves glued together.
template <Fn First, Fn Second>
double halves(double t) {
    // Each half is run through completely at double speed and half height: for In = t squared, t =
    // 0.25 gives 0.5 * 0.5 / 2 = 0.125. At 0.5 the second half takes over from its own zero.
    return t < 0.5 ? First(2 * t) / 2 : 0.5 + Second(2 * t - 1) / 2;
}
// Turns an ease-in into its ease-out by point reflection: for t squared at 0.25 the result is 1 -
// 0.5625 = 0.4375.
template <Fn In>
double out(double t) {
    return 1 - In(1 - t);
}

double inQuad(double t) { return t * t; }
double inCubic(double t) { return t * t * t; }
double inQuart(double t) { return t * t * t * t; }
double inQuint(double t) { return t * t * t * t * t; }
double inSine(double t) { return 1 - std::cos(t * pi / 2); }
double inCirc(double t) { return 1 - std::sqrt(1 - t * t); }
double inBack1(double t) { return inBack(t, 1.70158); }
// The in-out form uses the larger overshoot of about 2.595, so it cannot be built from inBack1;
// the out-in form can.
double inBackInOut(double t) { return inBack(t, 1.70158 * 1.525); }
double inBounce(double t) { return 1 - outBounce(1 - t); }
double inElastic3(double t) { return inElastic(t, 0.3); }
double outElastic3(double t) { return outElastic(t, 0.3); }
double inOutElastic(double t) {
    // Period 0.45 of the whole duration in the in-out form.
    if (t == 0 || t == 1) return t;
    const double p = 0.45, s = p / 4;
    const double u = 2 * t - 1;
    // Here u runs from -1 to 1 and changes sign at the middle. At u = 0 the second branch gives
    // 0.5 * sin(-pi / 2) + 1 = 0.5, so the halves join.
    if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * pi / p);
    return 0.5 * std::pow(2, -10 * u) * std::sin((u - s) * 2 * pi / p) + 1;
}
double linear(double t) { return t; }
}  // namespace classic

TEST(EasingCurves, EveryNameFollowsTheClassicEquations) {
    using namespace classic;
    struct Family {
        const char* name;
        Fn in, out, inOut, outIn;
    };
    const Family families[] = {
        {"Linear", linear, linear, linear, linear},
        {"Quad", inQuad, out<inQuad>, halves<inQuad, out<inQuad>>, halves<out<inQuad>, inQuad>},
        {"Cubic", inCubic, out<inCubic>, halves<inCubic, out<inCubic>>, halves<out<inCubic>, inCubic>},
        {"Quart", inQuart, out<inQuart>, halves<inQuart, out<inQuart>>, halves<out<inQuart>, inQuart>},
        {"Quint", inQuint, out<inQuint>, halves<inQuint, out<inQuint>>, halves<out<inQuint>, inQuint>},
        {"Sine", inSine, out<inSine>, halves<inSine, out<inSine>>, halves<out<inSine>, inSine>},
        {"Expo", inExpo, outExpo, halves<inExpo, outExpo>, halves<outExpo, inExpo>},
        {"Circ", inCirc, out<inCirc>, halves<inCirc, out<inCirc>>, halves<out<inCirc>, inCirc>},
        {"Elastic", inElastic3, outElastic3, inOutElastic, halves<outElastic3, inElastic3>},
        {"Back", inBack1, out<inBack1>, halves<inBackInOut, out<inBackInOut>>, halves<out<inBack1>, inBack1>},
        {"Bounce", inBounce, outBounce, halves<inBounce, outBounce>, halves<outBounce, inBounce>},
    };
    // Eleven families in four directions make 44 names, each built as "ease", direction, family,
    // such as "easeInOutQuad".
    for (const Family& f : families) {
        const std::pair<std::string, Fn> forms[] = {
            {"In", f.in}, {"Out", f.out}, {"InOut", f.inOut}, {"OutIn", f.outIn}};
        for (const auto& [dir, fn] : forms) {
            const std::string name = "ease" + dir + f.name;
            const QEasingCurve curve = vnl::easingCurve(name);
            // The 41 samples include both ends and, at i = 20, the middle where the two halves
            // meet; these are the places where special cases go wrong first.
            for (int i = 0; i <= 40; ++i) {
                const double t = i / 40.0;
                // Qt computes some curves in single precision internally.
                EXPECT_NEAR(curve.valueForProgress(t), fn(t), 1e-6) << name << " at " << t;
            }
        }
    }
}

}  // namespace
