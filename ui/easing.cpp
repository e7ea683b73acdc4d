#include "ui/easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace vnl {
namespace {

constexpr double kPi = std::numbers::pi;

// Progress functions on [0, 1] -> value, start 0, end 1.
qreal inExpo(qreal t) { return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)); }
qreal outExpo(qreal t) { return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t); }
qreal inOutExpo(qreal t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return t < 0.5 ? 0.5 * std::pow(2.0, 10.0 * (2.0 * t - 1.0)) : 0.5 * (2.0 - std::pow(2.0, -10.0 * (2.0 * t - 1.0)));
}
qreal outInExpo(qreal t) { return t < 0.5 ? 0.5 * outExpo(2.0 * t) : 0.5 + 0.5 * inExpo(2.0 * t - 1.0); }

// Elastic with amplitude 1: the period is 0.3 of the duration for in and out, and
// 0.45 of it for in-out, as the classic equations choose when none is given.
qreal inElastic(qreal t, qreal p) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const qreal s = p / 4.0;
    t -= 1.0;
    return -(std::pow(2.0, 10.0 * t) * std::sin((t - s) * 2.0 * kPi / p));
}
qreal outElastic(qreal t, qreal p) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const qreal s = p / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / p) + 1.0;
}
qreal inOutElastic(qreal t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const qreal p = 0.3 * 1.5;
    const qreal s = p / 4.0;
    t = 2.0 * t - 1.0;
    if (t < 0.0) return -0.5 * (std::pow(2.0, 10.0 * t) * std::sin((t - s) * 2.0 * kPi / p));
    return 0.5 * std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / p) + 1.0;
}
qreal outInElastic(qreal t) {
    return t < 0.5 ? 0.5 * outElastic(2.0 * t, 0.3) : 0.5 + 0.5 * inElastic(2.0 * t - 1.0, 0.3);
}

qreal outBounce(qreal t) {
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
qreal inBounce(qreal t) { return 1.0 - outBounce(1.0 - t); }
qreal outInBounce(qreal t) { return t < 0.5 ? 0.5 * outBounce(2.0 * t) : 0.5 + 0.5 * inBounce(2.0 * t - 1.0); }

QEasingCurve custom(QEasingCurve::EasingFunction f) {
    QEasingCurve c;
    c.setCustomType(f);
    return c;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Index 0..3 of the direction (In, Out, InOut, OutIn) and the curve family name
// after it, or false when `name` is not an easing name.
bool split(std::string_view name, int& direction, std::string& family) {
    std::string n = lower(name);
    if (n.rfind("ease", 0) != 0) return false;
    std::string_view rest = std::string_view(n).substr(4);
    // Longest prefix first: "inout" before "in", "outin" before "out".
    static constexpr std::array<std::pair<std::string_view, int>, 4> kDirs{
        {{"inout", 2}, {"outin", 3}, {"in", 0}, {"out", 1}}};
    for (const auto& [prefix, d] : kDirs) {
        if (rest.substr(0, prefix.size()) == prefix) {
            direction = d;
            family = std::string(rest.substr(prefix.size()));
            return true;
        }
    }
    return false;
}

bool curveFor(std::string_view name, QEasingCurve& out) {
    int d = 0;
    std::string f;
    if (!split(name, d, f)) return false;

    using T = QEasingCurve::Type;
    struct Family {
        std::string_view name;
        std::array<T, 4> types;  // In, Out, InOut, OutIn
    };
    static const std::array<Family, 10> kQt{{
        {"quad", {T::InQuad, T::OutQuad, T::InOutQuad, T::OutInQuad}},
        {"cubic", {T::InCubic, T::OutCubic, T::InOutCubic, T::OutInCubic}},
        {"quart", {T::InQuart, T::OutQuart, T::InOutQuart, T::OutInQuart}},
        {"quint", {T::InQuint, T::OutQuint, T::InOutQuint, T::OutInQuint}},
        {"sine", {T::InSine, T::OutSine, T::InOutSine, T::OutInSine}},
        {"circ", {T::InCirc, T::OutCirc, T::InOutCirc, T::OutInCirc}},
        {"back", {T::InBack, T::OutBack, T::InOutBack, T::OutInBack}},
        {"elastic", {T::InElastic, T::OutElastic, T::InOutElastic, T::OutInElastic}},
        {"bounce", {T::InBounce, T::OutBounce, T::InOutBounce, T::OutInBounce}},
        {"linear", {T::Linear, T::Linear, T::Linear, T::Linear}},
    }};

    if (f == "expo") {
        static constexpr std::array<QEasingCurve::EasingFunction, 4> kExpo{inExpo, outExpo, inOutExpo, outInExpo};
        out = custom(kExpo[static_cast<std::size_t>(d)]);
        return true;
    }
    if (f == "elastic" && d >= 2) {
        out = custom(d == 2 ? inOutElastic : outInElastic);
        return true;
    }
    if (f == "bounce" && d == 3) {
        out = custom(outInBounce);
        return true;
    }
    for (const Family& fam : kQt) {
        if (fam.name == f) {
            out = QEasingCurve(fam.types[static_cast<std::size_t>(d)]);
            return true;
        }
    }
    return false;
}

}  // namespace

QEasingCurve easingCurve(std::string_view name) {
    QEasingCurve c;
    if (curveFor(name, c)) return c;
    return custom(outExpo);
}

bool isEasingName(std::string_view name) {
    QEasingCurve c;
    return curveFor(name, c);
}

}  // namespace vnl
