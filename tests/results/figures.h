// What the result panel tests share: expected figure texts written without the panels'
// own helpers, and lookups of the panels' text fields.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/prepayment_plan.h"
#include "surface/display_object.h"
#include "surface/text_field.h"

namespace resultstest {

// Groups the integer digits of "1234567.89" by three.
inline std::string grouped(const std::string& plain) {
    const std::size_t point = plain.find('.');
    std::string whole = plain.substr(0, point), rest = point == std::string::npos ? "" : plain.substr(point);
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out + rest;
}

// An amount in yuan rounded to fen, with two decimals and grouping.
inline std::string fen(double yuan) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::floor(yuan * 100 + 0.5) / 100);
    return grouped(buf);
}

// A non-negative amount cut (not rounded) to two decimals, from its 15-significant-digit
// decimal text.
inline std::string cut(double yuan) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", yuan);
    std::string s = buf;
    if (s.find('.') == std::string::npos) s += '.';
    s += "00";
    return grouped(s.substr(0, s.find('.') + 3));
}

inline surface::TextField* field(const surface::DisplayObject& panel, const char* name) {
    return panel.childAs<surface::TextField>(name);
}

inline std::string text(const surface::DisplayObject& panel, const char* name) {
    const surface::TextField* f = field(panel, name);
    return f ? f->text().toStdString() : std::string("<no field ") + name + ">";
}

// The static text field showing exactly `text`, or nullptr.
inline surface::TextField* labelWithText(const surface::DisplayObject& panel, const QString& text) {
    for (surface::DisplayObject* child : panel.children())
        if (auto* f = dynamic_cast<surface::TextField*>(child); f && f->text() == text) return f;
    return nullptr;
}

// Orange ink, also where anti-aliasing blends it with the white face.
inline bool orangeInk(std::uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > 200 && r - b > 60 && g < r - 20 && g > b;
}

inline double rightEdge(const surface::TextField& f) { return f.x() + f.fieldWidth() * f.scaleX(); }
// Where a right-aligned figure's ink begins (its text and the right gutter of 2).
inline double inkLeft(const surface::TextField& f) { return rightEdge(f) - (f.textWidth() + 2) * f.scaleX(); }

// A figure is whole on screen when its box holds the measured text and its gutters.
inline void expectWhole(const surface::TextField& f, const char* what) {
    EXPECT_GE(f.fieldWidth() + 1e-6, f.textWidth() + 4) << what;
}

// The figures of a prepayment as the core would give them, made by hand.
inline classes::PrepaymentPlanFigures prepaymentFigures(double scheduled, double paidBefore, double interestBefore,
                                                        double paidThisMonth, double after, double saved,
                                                        classes::CalendarMonth scheduledLast,
                                                        classes::CalendarMonth newLast) {
    classes::PrepaymentPlanFigures f;
    f.scheduledPayment = scheduled;
    f.paidBefore = paidBefore;
    f.interestBefore = interestBefore;
    f.paidThisMonth = paidThisMonth;
    f.chosen.paymentAfter = {after};
    f.chosen.interestSaved = saved;
    f.scheduledLast = scheduledLast;
    f.chosen.newLast = newLast;
    return f;
}

}  // namespace resultstest
