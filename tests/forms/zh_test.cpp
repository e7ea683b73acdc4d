// The combination loan form: its two parts live in state variables of their own, each
// rate follows its own term, and each rate button fills its own field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/lv_table.h"
#include "components/lv_table3.h"
#include "components/rate_cell.h"
#include "components/rate_list.h"
#include "components/session.h"
#include "components/table_item2.h"
#include "components/table_item3.h"
#include "engine/value.h"
#include "form_stage.h"
#include "forms/form_keys.h"
#include "forms/loan_kind.h"
#include "forms/sy.h"
#include "forms/sy2.h"
#include "forms/tip_button.h"
#include "forms/zh.h"

namespace {

using classes::Value;
using vnl::calculatorState;
using vnl::PanelRegistry;
using vnl::forms::TipButton;

// Where the input tab bar builds the form.
constexpr double kZhX = 28, kZhY = 40;

struct Combination : formtest::FormStage {
    vnl::zh* form = nullptr;
    void SetUp() override {
        FormStage::SetUp();
        form = build<vnl::zh>(kZhX, kZhY);
    }
    vnl::RateView* view() const { return dynamic_cast<vnl::RateView*>(win->childAt(vnl::RateView::kDepth)); }
};

TEST_F(Combination, AFreshFormShowsTheDefaultsAndNamesNoRateField) {
    session().lvInput.reset();
    const auto& s = session().state;
    EXPECT_EQ(session().registry.get(vnl::keys::zh), form);
    EXPECT_EQ(form->t1().text(), "0");
    EXPECT_EQ(form->t3().text(), "0");
    EXPECT_EQ(form->cb1().label(), "10年(120期)");
    EXPECT_EQ(form->cb2().label(), "10年(120期)");
    EXPECT_EQ(form->t2().text(), "4.55");
    EXPECT_EQ(form->t4().text(), "3.65");
    EXPECT_EQ(form->t2().lvData(), (std::vector<std::string>{"4.11", "4.55", "4.33"}));
    EXPECT_EQ(form->t4().lvData(), (std::vector<std::string>{"3.15", "3.65"}));
    EXPECT_EQ(session().lvInput.get(), nullptr);
    EXPECT_EQ(s.syqs, 9);
    EXPECT_EQ(s.gjjqs, 9);
    EXPECT_EQ(s.syzj, Value(0.0));
    EXPECT_EQ(s.gjjzj, Value(0.0));
}

TEST_F(Combination, ThePartsAreStoredInTheirOwnStateVariables) {
    typeInto(form->t1(), "300000");
    typeInto(form->t3(), "123456");
    choose(form->cb1(), 3);  // 4 years
    choose(form->cb2(), 5);  // 6 years
    auto& s = session().state;
    EXPECT_EQ(s.syzj, Value("300,000"));
    EXPECT_EQ(s.gjjzj, Value("123,456"));
    EXPECT_EQ(s.syqs, 3);
    EXPECT_EQ(s.gjjqs, 5);
    EXPECT_EQ(s.zj, Value(0.0)) << "the single loans' total is not touched";
    EXPECT_EQ(s.qs, 9) << "nor their term";

    // A total typed in the commercial form leaves the combination alone.
    s.style = 1;
    build<vnl::sy>(7, 5);
    typeInto(session().registry.getAs<vnl::sy2>(vnl::keys::sy2)->t1(), "999");
    EXPECT_EQ(s.syzj, Value("300,000"));

    // Rebuilt, the form shows its own parts again, without changing them.
    form = build<vnl::zh>(kZhX, kZhY);
    EXPECT_EQ(form->t1().text(), "300,000");
    EXPECT_EQ(form->t3().text(), "123,456");
    EXPECT_EQ(form->cb1().label(), "4年(48期)");
    EXPECT_EQ(form->cb2().label(), "6年(72期)");
    EXPECT_EQ(form->t2().text(), "4.55") << "the rates start from the initial ones again";
    EXPECT_EQ(form->t4().text(), "3.65");
    EXPECT_EQ(s.syqs, 3);
    EXPECT_EQ(s.gjjqs, 5);
    EXPECT_EQ(s.syzj, Value("300,000"));
}

TEST_F(Combination, EachTermPicksTheBandOfItsOwnRate) {
    struct Case {
        bool commercial;
        int term;
        const char* t2;
        const char* t4;
    };
    // (see distinctRates) 4 years: the commercial middle band, the provident-fund short
    // band; 3 and 6 years: short and long bands.
    const Case cases[] = {{true, 3, "4.33", "3.65"},
                          {false, 3, "4.33", "3.15"},
                          {true, 2, "4.11", "3.15"},
                          {false, 5, "4.11", "3.65"},
                          {true, 5, "4.55", "3.65"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.term) + (c.commercial ? " commercial" : " provident fund"));
        choose(c.commercial ? form->cb1() : form->cb2(), c.term);
        EXPECT_EQ(form->t2().text(), c.t2);
        EXPECT_EQ(form->t4().text(), c.t4);
    }
}

TEST_F(Combination, EachRateButtonNamesItsOwnFieldAndPicksFillOnlyThat) {
    clickOn(form->syRate().button());
    EXPECT_EQ(session().lvInput.get(), &form->t2());
    auto* commercial = dynamic_cast<vnl::LvTable*>(view());
    ASSERT_NE(commercial, nullptr);
    QPointF want = form->syRate().button().localToGlobal({0, 0}) + QPointF(-220, -70);
    EXPECT_NEAR(commercial->localToGlobal({0, 0}).x(), want.x(), 1e-9);
    EXPECT_NEAR(commercial->localToGlobal({0, 0}).y(), want.y(), 1e-9);
    clickOn(*dynamic_cast<vnl::components::tableItem2*>(commercial->table()->row(0))->lv2());
    EXPECT_EQ(form->t2().text(), "6.55");
    EXPECT_EQ(form->t4().text(), "3.65");

    clickOn(form->gjjRate().button());
    EXPECT_EQ(form->gjjRate().button().name(), "btn2");
    EXPECT_EQ(session().lvInput.get(), &form->t4());
    auto* providentFund = dynamic_cast<vnl::LvTable3*>(view());
    ASSERT_NE(providentFund, nullptr);
    want = form->gjjRate().button().localToGlobal({0, 0}) + QPointF(-195, -160);
    EXPECT_NEAR(providentFund->localToGlobal({0, 0}).x(), want.x(), 1e-9);
    EXPECT_NEAR(providentFund->localToGlobal({0, 0}).y(), want.y(), 1e-9);
    clickOn(*dynamic_cast<vnl::components::tableItem3*>(providentFund->table()->row(1))->lv1());
    EXPECT_EQ(form->t4().text(), "2.15");
    EXPECT_EQ(form->t4().lvData(), (std::vector<std::string>{"2.15", "2.65"}));
    EXPECT_EQ(form->t2().text(), "6.55");
    EXPECT_EQ(form->t2().lvData(), (std::vector<std::string>{"6.11", "6.55", "6.33"}));
}

TEST_F(Combination, TabGoesThroughTheFieldsAndTermsInReadingOrder) {
    const std::vector<surface::TextField*> fields = {form->t1().input(), form->t2().input(), form->t3().input(),
                                                     form->t4().input()};
    EXPECT_EQ(stage.tabOrder(), fields);
    const std::vector<surface::DisplayObject*> want = {form->t1().input(), &form->cb1(), form->t2().input(),
                                                       form->t3().input(), &form->cb2(), form->t4().input()};
    EXPECT_EQ(stage.focusOrder(), want);
    for (surface::DisplayObject* o : want) {
        stage.keyPress(Qt::Key_Tab);
        EXPECT_EQ(stage.focusObject(), o) << o->path();
    }
}

TEST_F(Combination, HelpTips) {
    struct Case {
        const char* button;
        QPointF offset;
        QString text;
    };
    const Case cases[] = {{"help", {-150, 0}, vnl::forms::kPreferentialRateHelp},
                          {"help1", {-150, 0}, vnl::forms::kCurrentRateHelp},
                          {"btn", {-25, -40}, QStringLiteral("利率")},
                          {"btn2", {-25, -40}, QStringLiteral("利率")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = form->childAs<TipButton>(c.button);
        ASSERT_NE(button, nullptr);
        hover(*button);
        ASSERT_TRUE(button->help().has_value());
        EXPECT_EQ(button->help()->string(), c.text);
        EXPECT_EQ(button->help()->tip()->parent(), form);
        EXPECT_NEAR(button->help()->tip()->x(), button->x() + c.offset.x() + vnl::Help::kOffset, 1e-9);
        EXPECT_NEAR(button->help()->tip()->y(), button->y() + c.offset.y() + vnl::Help::kOffset, 1e-9);
        stage.pointerMove({2, 2});
        EXPECT_FALSE(button->help().has_value());
    }
}

}  // namespace
