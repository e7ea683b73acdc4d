/*
 * Checks what initialise() leaves in a CalculatorState: texts at number zero, the default choices,
 * and the two rates taken from the given rate data.
 */
#include <gtest/gtest.h>

#include "components/calculator_state.h"
#include "forms/rules/options.h"
#include "rates/rate_lists.h"

namespace {

using classes::Value;

TEST(CalculatorState, AFreshRunStartsWithTheDefaultChoicesAndNumberZeroTexts) {
    vnl::CalculatorState s;
    // Some fields are given other values first, so the test shows that initialise() resets them
    // and does not merely find them untouched.
    s.mj = Value("120");
    s.qs = 15;
    s.f = false;
    s._debj_ = 1;
    s.initialise(rates::fromBuiltin());

    for (const Value* text : {&s.mj, &s.dj, &s.zj, &s.syzj, &s.gjjzj, &s.bfzj}) EXPECT_EQ(*text, Value(0.0));
    // The indices are checked through the labels they select, so reordering an option list without
    // adapting the default fails here.
    EXPECT_EQ(vnl::forms::_cs[s.cs].label, "7成");
    EXPECT_EQ(vnl::forms::_qs[s.qs].label, "10年(120期)");
    EXPECT_EQ(vnl::forms::_qs[s.syqs].label, "10年(120期)");
    EXPECT_EQ(vnl::forms::_gjjqs[s.gjjqs].label, "10年(120期)");
    struct Choice {
        const char* name;
        int value, want;
    } choices[] = {{"style", s.style, 0}, {"ys", s.ys, 0},     {"pt", s.pt, 0},        {"mf", s.mf, 0},
                   {"ychq", s.ychq, 0},   {"clfs", s.clfs, 0}, {"_debj_", s._debj_, 0}};
    for (const Choice& c : choices) EXPECT_EQ(c.value, c.want) << c.name;
    EXPECT_TRUE(s.f);
}

TEST(CalculatorState, InitialRatesAreTheDefaultRecordsLongBands) {
    vnl::CalculatorState s;
    rates::RateData data = rates::fromBuiltin();
    s.initialise(data);
    EXPECT_EQ(s.sylv, data.defaultSyLv.tLimit.at(1));
    EXPECT_EQ(s.gjjlv, data.defaultGjjLv.tLimit.at(1));
    EXPECT_EQ(s.sylv, QStringLiteral("7.20"));

    // Records without rates leave both rates without a value, never "" or 0.
    s.initialise(rates::fromCache({}, {}));
    // The same state held rates from the first call, so this also shows that old rates are
    // cleared.
    EXPECT_EQ(s.sylv, std::nullopt);
    EXPECT_EQ(s.gjjlv, std::nullopt);
}

}  // namespace
