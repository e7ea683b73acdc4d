// The rate rows of the single-loan forms: the rate table button opens the form's view
// beside it and a pick fills the form's rate field; the help buttons explain.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/lv_table.h"
#include "components/lv_table3.h"
#include "components/rate_cell.h"
#include "components/rate_list.h"
#include "components/session.h"
#include "components/table_item2.h"
#include "components/table_item3.h"
#include "form_stage.h"
#include "forms/area_price_form.h"
#include "forms/gjj.h"
#include "forms/loan_kind.h"
#include "forms/loan_total_form.h"
#include "forms/rate_field.h"
#include "forms/sy.h"
#include "forms/tip_button.h"

namespace {

using vnl::calculatorState;
using vnl::PanelRegistry;
using vnl::forms::RateField;
using vnl::forms::TipButton;
using Rates = std::vector<std::string>;

struct SubForm {
    const char* name;
    bool commercial;
    int style;
    QPointF viewOffset;  // of the rate view from the rate button
};
const SubForm kSubForms[] = {
    {"sy1", true, 0, {-210, -165}},
    {"sy2", true, 1, {-210, -120}},
    {"gjj1", false, 0, {-185, -170}},
    {"gjj2", false, 1, {-185, -120}},
};

struct RateRows : formtest::FormStage {
    surface::DisplayObject* sub = nullptr;
    RateField* rate = nullptr;
    vnl::components::comboBox* term = nullptr;

    void buildSubForm(const SubForm& f) {
        session().state.style = f.style;
        vnl::forms::LoanForm* form = nullptr;
        if (f.commercial)
            form = build<vnl::sy>(7, 5);
        else
            form = build<vnl::gjj>(7, 5);
        sub = form->subForm();
        ASSERT_NE(sub, nullptr);
        if (auto* byArea = dynamic_cast<vnl::forms::AreaPriceForm*>(sub)) {
            rate = &byArea->rate();
            term = &byArea->cb2();
        } else {
            auto* byTotal = dynamic_cast<vnl::forms::LoanTotalForm*>(sub);
            rate = &byTotal->rate();
            term = &byTotal->cb1();
        }
    }
    vnl::RateView* view() const { return dynamic_cast<vnl::RateView*>(win->childAt(vnl::RateView::kDepth)); }
};

TEST_F(RateRows, TheRateButtonOpensTheFormsViewAndAPickFillsTheField) {
    for (const SubForm& f : kSubForms) {
        SCOPED_TRACE(f.name);
        buildSubForm(f);
        TipButton& btn = rate->button();
        EXPECT_EQ(btn.name(), "btn");
        clickOn(btn);
        vnl::RateView* v = view();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(dynamic_cast<vnl::LvTable*>(v) != nullptr, f.commercial);
        EXPECT_EQ(dynamic_cast<vnl::LvTable3*>(v) != nullptr, !f.commercial);
        const QPointF want = btn.localToGlobal({0, 0}) + f.viewOffset;
        EXPECT_NEAR(v->localToGlobal({0, 0}).x(), want.x(), 1e-9);
        EXPECT_NEAR(v->localToGlobal({0, 0}).y(), want.y(), 1e-9);

        // Row 1 of the lists (see distinctRates): commercial 5.11 / 5.33 / 5.55,
        // provident fund 2.15 / 2.65. Pick the middle band, or the long one.
        const Rates wantBands = f.commercial ? Rates{"5.11", "5.55", "5.33"} : Rates{"2.15", "2.65"};
        vnl::components::rateCell* cell = nullptr;
        if (f.commercial)
            cell = dynamic_cast<vnl::components::tableItem2*>(v->table()->row(1))->lv35();
        else
            cell = dynamic_cast<vnl::components::tableItem3*>(v->table()->row(1))->lv2();
        clickOn(*cell);
        EXPECT_EQ(view(), nullptr) << "a pick closes the view";
        EXPECT_EQ(rate->field().text(), f.commercial ? "5.33" : "2.65");
        EXPECT_EQ(rate->field().lvData(), wantBands);

        // A later term change takes its rate from the picked row.
        choose(*term, 2);  // 3 years
        EXPECT_EQ(rate->field().text().toStdString(), wantBands[0]);
        choose(*term, 5);  // 6 years
        EXPECT_EQ(rate->field().text().toStdString(), wantBands[1]);
        EXPECT_EQ(session().state.sylv, QStringLiteral("4.55")) << "a pick is not stored";
    }
}

TEST_F(RateRows, APickedRateDoesNotOutliveItsForm) {
    buildSubForm(kSubForms[0]);
    clickOn(rate->button());
    clickOn(*dynamic_cast<vnl::components::tableItem2*>(view()->table()->row(0))->lv1());
    EXPECT_EQ(rate->field().text(), "6.11");
    buildSubForm(kSubForms[0]);
    EXPECT_EQ(rate->field().text(), "4.55");
    EXPECT_EQ(rate->field().lvData(), (Rates{"4.11", "4.55", "4.33"}));
}

struct TipCase {
    const char* form;
    const char* button;
    QPointF offset;
    QString text;
};

TEST_F(RateRows, HelpTipsShowWhileThePointerRestsOnTheirButtons) {
    const QString ratio = QStringLiteral("也就是贷款占总房价的比例");
    const QString& preferential = vnl::forms::kPreferentialRateHelp;
    const QString& current = vnl::forms::kCurrentRateHelp;
    EXPECT_TRUE(preferential.startsWith(QStringLiteral("优惠利率指首套房贷执行基准利率下浮15％")));
    EXPECT_EQ(current, QStringLiteral("系统默认为当前利率，如果修改利率，可能与实际支出不符。"));
    const QString rateTip = QStringLiteral("利率");
    const std::vector<TipCase> cases = {
        {"sy1", "help", {-110, 0}, ratio},     {"sy1", "help1", {-140, -130}, preferential},
        {"sy1", "btn", {-25, -40}, rateTip},   {"sy2", "help", {-140, 0}, preferential},
        {"sy2", "btn", {-25, -40}, rateTip},   {"gjj1", "help", {-110, 0}, ratio},
        {"gjj1", "help1", {-140, 0}, current}, {"gjj1", "btn", {-25, -40}, rateTip},
        {"gjj2", "help", {-140, 0}, current},  {"gjj2", "btn", {-25, -40}, rateTip},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.button);
        const std::string form = c.form;
        for (const SubForm& f : kSubForms)
            if (form == f.name) buildSubForm(f);
        auto* button = sub->childAs<TipButton>(c.button);
        ASSERT_NE(button, nullptr);
        hover(*button);
        ASSERT_TRUE(button->help().has_value());
        surface::DisplayObject* tip = button->help()->tip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(button->help()->string(), c.text);
        EXPECT_EQ(tip->parent(), sub) << "tips stand in the sub-form";
        EXPECT_NEAR(tip->x(), button->x() + c.offset.x() + vnl::Help::kOffset, 1e-9);
        EXPECT_NEAR(tip->y(), button->y() + c.offset.y() + vnl::Help::kOffset, 1e-9);

        const surface::Weak<surface::DisplayObject> shown(tip);
        stage.pointerMove({2, 2});
        EXPECT_FALSE(button->help().has_value());
        EXPECT_TRUE(shown.expired()) << "rolling out removes the tip";
    }
}

}  // namespace
