// The commercial and provident-fund loan forms, driven as a person would: typing into
// their fields, choosing from their combo boxes and clicking the mode switch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/combo_box.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "components/text_input.h"
#include "engine/value.h"
#include "form_stage.h"
#include "forms/form_keys.h"
#include "forms/gjj.h"
#include "forms/gjj1.h"
#include "forms/gjj2.h"
#include "forms/loan_form.h"
#include "forms/sy.h"
#include "forms/sy1.h"
#include "forms/sy2.h"
#include "rates/rate_lists.h"

namespace {

using classes::Value;
using vnl::PanelRegistry;
using vnl::forms::LoanForm;

// Where the input tab bar builds both single-loan forms.
constexpr double kFormX = 7, kFormY = 5;

struct Calculator {
    const char* name;
    std::function<LoanForm*(formtest::FormStage&)> build;
    vnl::PanelKey<vnl::forms::AreaPriceForm> byArea;
    vnl::PanelKey<vnl::forms::LoanTotalForm> byTotal;
};

const Calculator kCommercial{"commercial",
                             [](formtest::FormStage& t) -> LoanForm* { return t.build<vnl::sy>(kFormX, kFormY); },
                             vnl::keys::sy1, vnl::keys::sy2};
const Calculator kProvidentFund{"provident fund",
                                [](formtest::FormStage& t) -> LoanForm* { return t.build<vnl::gjj>(kFormX, kFormY); },
                                vnl::keys::gjj1, vnl::keys::gjj2};

vnl::forms::AreaPriceForm* byArea(vnl::Session& session, const Calculator& c) { return session.registry.get(c.byArea); }
vnl::forms::LoanTotalForm* byTotal(vnl::Session& session, const Calculator& c) {
    return session.registry.get(c.byTotal);
}

// Everything of the state that the loan forms may write.
struct Snapshot {
    int style, cs, qs;
    Value mj, dj, zj;
    rates::RateText sylv, gjjlv;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot(const vnl::Session& session) {
    const auto& s = session.state;
    return {s.style, s.cs, s.qs, s.mj, s.dj, s.zj, s.sylv, s.gjjlv};
}

using LoanForms = formtest::FormStage;

TEST_F(LoanForms, AFreshRunShowsTheDefaultsAndBuildingChangesNoState) {
    // The built-in rates: their documented initial rates are 7.20 and 5.04.
    startRun(rates::fromBuiltin());
    const Snapshot before = snapshot(session());
    for (const auto& [calculator, rate] : {std::pair{&kCommercial, "7.20"}, std::pair{&kProvidentFund, "5.04"}}) {
        SCOPED_TRACE(calculator->name);
        LoanForm* form = calculator->build(*this);
        auto* sub = byArea(session(), *calculator);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(form->subForm(), sub);
        EXPECT_TRUE(form->rbn1().selected());
        EXPECT_FALSE(form->rbn2().selected());
        EXPECT_EQ(sub->t1().text(), "0");
        EXPECT_EQ(sub->t2().text(), "0");
        EXPECT_EQ(sub->cb1().label(), "7成");
        EXPECT_EQ(sub->cb2().label(), "10年(120期)");
        EXPECT_EQ(sub->t3().text(), rate);
        EXPECT_EQ(session().lvInput.get(), &sub->t3());
        EXPECT_EQ(snapshot(session()), before);
    }
}

TEST_F(LoanForms, AreaTimesPriceTimesRatioIsTheLoanTotalOfBothModes) {
    for (const Calculator* c : {&kCommercial, &kProvidentFund}) {
        SCOPED_TRACE(c->name);
        startRun(formtest::distinctRates());
        LoanForm* form = c->build(*this);
        typeInto(byArea(session(), *c)->t1(), "100");
        typeInto(byArea(session(), *c)->t2(), "5000");
        // 100 m² × 5000 yuan × 0.7
        EXPECT_EQ(session().state.zj, Value("350,000"));
        EXPECT_EQ(session().state.mj, Value("100"));
        EXPECT_EQ(session().state.dj, Value("5,000"));

        clickOn(*form->rbn2().hit());
        ASSERT_NE(byTotal(session(), *c), nullptr);
        EXPECT_EQ(form->subForm(), byTotal(session(), *c));
        EXPECT_EQ(byTotal(session(), *c)->t1().text(), "350,000");
        EXPECT_EQ(session().state.style, 1);

        clickOn(*form->rbn1().hit());
        EXPECT_EQ(session().state.style, 0);
        choose(byArea(session(), *c)->cb1(), 4);  // 5成
        EXPECT_EQ(session().state.cs, 4);
        EXPECT_EQ(session().state.zj, Value("250,000"));
    }
}

TEST_F(LoanForms, APriceWithoutAnEditedAreaGivesNoTotal) {
    LoanForm* form = kCommercial.build(*this);
    typeInto(byArea(session(), kCommercial)->t2(), "5000");
    EXPECT_EQ(session().state.zj, Value(""));
    clickOn(*form->rbn2().hit());
    EXPECT_EQ(byTotal(session(), kCommercial)->t1().text(), "");
}

TEST_F(LoanForms, SmallTotalsKeepTheirFormattedText) {
    kProvidentFund.build(*this);
    typeInto(byArea(session(), kProvidentFund)->t2(), "9");
    typeInto(byArea(session(), kProvidentFund)->t1(), "12");
    // 12 × 9 × 0.7, as text, not replaced by the number 0
    EXPECT_EQ(session().state.zj, Value("75.6"));
}

TEST_F(LoanForms, ATotalTypedByTotalIsStoredAsShown) {
    session().state.style = 1;
    kCommercial.build(*this);
    typeInto(byTotal(session(), kCommercial)->t1(), "1234");
    EXPECT_EQ(byTotal(session(), kCommercial)->t1().text(), "1,234");
    EXPECT_EQ(session().state.zj, Value("1,234"));
    typeInto(byTotal(session(), kCommercial)->t1(), "1.2.");
    EXPECT_EQ(byTotal(session(), kCommercial)->t1().text(), "1.2");
    EXPECT_EQ(session().state.zj, Value("1.2"));
}

TEST_F(LoanForms, ASecondPointIsUndoneFromTheFirstKeystrokeAfterABuild) {
    kCommercial.build(*this);
    vnl::components::textInput& rate = byArea(session(), kCommercial)->t3();
    clickOn(*rate.input());
    stage.keyPress(Qt::Key_End);
    type(".");
    EXPECT_EQ(rate.text(), "4.55");
    type("9");
    EXPECT_EQ(rate.text(), "4.559");
}

TEST_F(LoanForms, AreaAndPriceUnitsCarryASuperscriptTwo) {
    kCommercial.build(*this);
    for (const char* unit : {"mjUnit", "djUnit"}) {
        SCOPED_TRACE(unit);
        auto* base = byArea(session(), kCommercial)->childAs<surface::TextField>(unit);
        auto* two = byArea(session(), kCommercial)->childAs<surface::TextField>(std::string(unit) + "2");
        ASSERT_NE(base, nullptr);
        ASSERT_NE(two, nullptr);
        EXPECT_EQ(two->text(), "2");
        EXPECT_EQ(two->fontSize(), 8);
        EXPECT_LT(two->y(), base->y());
        // Its text starts where the unit's text ends (both fields keep a 2-pixel gutter).
        EXPECT_NEAR(two->x(), base->x() + base->textWidth(), 1e-9);
    }
    EXPECT_EQ(byArea(session(), kCommercial)->childAs<surface::TextField>("mjUnit")->text(), "M");
    EXPECT_EQ(byArea(session(), kCommercial)->childAs<surface::TextField>("djUnit")->text(), "元/M");
}

TEST_F(LoanForms, ARebuiltFormShowsWhatTheStateHoldsWithoutChangingIt) {
    auto& s = session().state;
    s.mj = Value("120");
    s.dj = Value("8,000");
    s.zj = Value("672,000");
    s.cs = 1;
    s.qs = 2;
    for (int style : {0, 1}) {
        for (const Calculator* c : {&kCommercial, &kProvidentFund}) {
            SCOPED_TRACE(std::string(c->name) + (style ? " by total" : " by area"));
            s.style = style;
            const Snapshot before = snapshot(session());
            LoanForm* form = c->build(*this);
            EXPECT_EQ(form->rbn1().selected(), style == 0);
            EXPECT_EQ(form->rbn2().selected(), style == 1);
            // The rate is the initial one whatever the term: 3 years shows the long band.
            const QString rate = c == &kCommercial ? "4.55" : "3.65";
            if (style == 0) {
                auto* sub = byArea(session(), *c);
                ASSERT_NE(sub, nullptr);
                EXPECT_EQ(sub->t1().text(), "120");
                EXPECT_EQ(sub->t2().text(), "8,000");
                EXPECT_EQ(sub->cb1().label(), "8成");
                EXPECT_EQ(sub->cb2().label(), "3年(36期)");
                EXPECT_EQ(sub->t3().text(), rate);
            } else {
                auto* sub = byTotal(session(), *c);
                ASSERT_NE(sub, nullptr);
                EXPECT_EQ(sub->t1().text(), "672,000");
                EXPECT_EQ(sub->cb1().label(), "3年(36期)");
                EXPECT_EQ(sub->t2().text(), rate);
            }
            EXPECT_EQ(snapshot(session()), before);
        }
    }
}

TEST_F(LoanForms, ATermChosenInOneCalculatorIsTheTermOfTheOther) {
    kCommercial.build(*this);
    choose(byArea(session(), kCommercial)->cb2(), 5);  // 6年(72期)
    kProvidentFund.build(*this);
    EXPECT_EQ(byArea(session(), kProvidentFund)->cb2().label(), "6年(72期)");
}

TEST_F(LoanForms, OnlyTheOtherModeOptionTakesClicksAndItClosesAnOpenList) {
    LoanForm* form = kCommercial.build(*this);
    surface::DisplayObject* first = form->subForm();
    clickOn(*form->rbn1().hit());
    EXPECT_EQ(form->subForm(), first) << "the chosen option ignores clicks";
    EXPECT_FALSE(form->rbn1().hit()->hasPointerHandlers());

    clickOn(*byArea(session(), kCommercial)->cb2().hit());
    ASSERT_NE(session().registry.get(vnl::keys::_list), nullptr);
    clickOn(*form->rbn2().hit());
    EXPECT_EQ(session().registry.get(vnl::keys::_list), nullptr);
    EXPECT_FALSE(first->isAlive());
    EXPECT_EQ(form->subForm(), byTotal(session(), kCommercial));
    EXPECT_FALSE(form->rbn2().hit()->hasPointerHandlers());
    EXPECT_TRUE(form->rbn1().hit()->hasPointerHandlers());
}

// ---- term bands -------------------------------------------------------------------------

struct BandCase {
    int term;  // index into the term list
    const char* commercial;
    const char* providentFund;
};
// 3 years: short bands; 4 and 5 years: the commercial middle band, the provident-fund
// short band; 6 years: long bands (see distinctRates).
constexpr BandCase kBands[] = {{2, "4.11", "3.15"}, {3, "4.33", "3.15"}, {4, "4.33", "3.15"}, {5, "4.55", "3.65"}};

TEST_F(LoanForms, ATermChangePutsItsBandRateIntoTheRateField) {
    for (int style : {0, 1}) {
        for (const Calculator* c : {&kCommercial, &kProvidentFund}) {
            for (const BandCase& b : kBands) {
                SCOPED_TRACE(std::string(c->name) + (style ? " by total, term " : " by area, term ") +
                             std::to_string(b.term));
                session().state.style = style;
                session().state.qs = 9;
                c->build(*this);
                vnl::components::textInput& rate =
                    style == 0 ? byArea(session(), *c)->t3() : byTotal(session(), *c)->t2();
                vnl::components::comboBox& term =
                    style == 0 ? byArea(session(), *c)->cb2() : byTotal(session(), *c)->cb1();
                typeInto(rate, "9.99");
                choose(term, b.term);
                EXPECT_EQ(session().state.qs, b.term);
                EXPECT_EQ(rate.text(), c == &kCommercial ? b.commercial : b.providentFund);
                // A rate typed after the term change stands; it is not stored anywhere.
                typeInto(rate, "5.5");
                EXPECT_EQ(rate.text(), "5.5");
                EXPECT_EQ(session().state.sylv, QStringLiteral("4.55"));
                EXPECT_EQ(session().state.gjjlv, QStringLiteral("3.65"));
            }
        }
    }
}

TEST_F(LoanForms, MissingBandsLeaveTheRateFieldEmpty) {
    // The commercial item 2 has no middle band; the lists hold no provident-fund item.
    rates::RateList commercial = formtest::distinctRates().defaultSylvDate;
    commercial[2].limit35.reset();
    startRun(rates::fromCache(commercial, {}));
    kCommercial.build(*this);
    EXPECT_EQ(byArea(session(), kCommercial)->t3().text(), "4.55");
    choose(byArea(session(), kCommercial)->cb2(), 3);  // 4 years
    EXPECT_EQ(byArea(session(), kCommercial)->t3().text(), "");
    choose(byArea(session(), kCommercial)->cb2(), 2);  // 3 years
    EXPECT_EQ(byArea(session(), kCommercial)->t3().text(), "4.11");

    kProvidentFund.build(*this);
    EXPECT_EQ(byArea(session(), kProvidentFund)->t3().text(), "");
    choose(byArea(session(), kProvidentFund)->cb2(), 5);
    EXPECT_EQ(byArea(session(), kProvidentFund)->t3().text(), "");

    // A commercial list too short for item 2.
    startRun(rates::fromCache({commercial[0]}, {}));
    kCommercial.build(*this);
    EXPECT_EQ(byArea(session(), kCommercial)->t3().text(), "");
    choose(byArea(session(), kCommercial)->cb2(), 1);
    EXPECT_EQ(byArea(session(), kCommercial)->t3().text(), "");
}

// ---- keyboard ---------------------------------------------------------------------------

TEST_F(LoanForms, TabMovesThroughTheModeTheFieldsAndTheComboBoxesInReadingOrder) {
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        session().state.style = style;
        kCommercial.build(*this);
        std::vector<surface::TextField*> fields;
        std::vector<surface::DisplayObject*> want;
        if (style == 0) {
            auto* form = byArea(session(), kCommercial);
            fields = {form->t1().input(), form->t2().input(), form->t3().input()};
            want = {form->t1().input(), form->t2().input(), &form->cb1(), &form->cb2(), form->t3().input()};
        } else {
            auto* form = byTotal(session(), kCommercial);
            fields = {form->t1().input(), form->t2().input()};
            want = {form->t1().input(), &form->cb1(), form->t2().input()};
        }
        // The mode options come first, as one stop on the chosen option.
        auto* modes = dynamic_cast<vnl::forms::LoanForm*>(want.front()->parent()->parent()->parent()->parent());
        ASSERT_NE(modes, nullptr);
        want.insert(want.begin(), style == 0 ? &modes->rbn1() : &modes->rbn2());
        EXPECT_EQ(stage.tabOrder(), fields);
        EXPECT_EQ(stage.focusOrder(), want);
        stage.setFocus(nullptr);
        for (surface::DisplayObject* o : want) {
            stage.keyPress(Qt::Key_Tab);
            EXPECT_EQ(stage.focusObject(), o) << o->path();
        }
    }
}

}  // namespace
