// The prepayment calculator and the detail table on the whole calculator: after a
// prepayment, 每月本息 shows the new plan on the running loan's method, with the other
// method on the other option, every prepayment of the plan marked, the form's own and
// those it reads from the calculator state alike; a refused calculation shows none.

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "components/calculator_state.h"
#include "components/combo_box.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "components/text_input.h"
#include "engine/calculations.h"
#include "forms/form_keys.h"
#include "forms/month_field.h"
#include "forms/tqhk.h"
#include "rates/rate_lists.h"
#include "results/month_table.h"
#include "results/mx_table.h"
#include "results/tab_b.h"
#include "results/table_head.h"
#include "results/table_item.h"
#include "results/table_row.h"
#include "stage/start_up.h"
#include "surface/stage.h"
#include "surface/text_field.h"

namespace {

struct PrepaymentTable : ::testing::Test {
    surface::Stage stage;
    surface::ManualClock clock;
    std::unique_ptr<vnl::CalculatorStartUp> calculator;

    void SetUp() override {
        stage.setClock(clock.source());
        session().fixThisMonth(vnl::YearMonth{2024, 1});
        calculator = std::make_unique<vnl::CalculatorStartUp>(
            stage, [](const std::function<void(rates::RateData)>& done) { done(rates::fromBuiltin()); }, QString());
        calculator->start();
        stage.runDeferred();
    }

    vnl::Session& session() { return vnl::Session::of(stage); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1000 / surface::Stage::kFramesPerSecond);
            stage.tick();
        }
    }
    void click(const surface::DisplayObject& o) {
        const QPointF at = o.localToGlobal(o.bounds().center());
        stage.pointerMove(at);
        stage.tick();
        stage.pointerPress(at);
        stage.pointerRelease(at);
    }
    static surface::DisplayObject* named(surface::DisplayObject* from, const std::string& name) {
        for (surface::DisplayObject* c : from ? from->children() : std::vector<surface::DisplayObject*>{}) {
            if (c->name() == name) return c;
            if (surface::DisplayObject* found = named(c, name)) return found;
        }
        return nullptr;
    }

    // 1,000,000 yuan over 30 years at 3.05 %, first repaid 2024-1: `amount` prepaid in
    // 2027-1, the payment lowered, on the running loan's method `method` (0 等额本息, 1
    // 等额本金, as the form lists them).
    vnl::tqhk& fill(const QString& amount, int method) {
        surface::DisplayObject* tab = named(stage.find("mainUI.panelA"), "tab5");
        EXPECT_NE(tab, nullptr);
        if (tab && tab->child("jb")) click(*tab->child("jb"));
        frames(5);
        vnl::tqhk* form = session().registry.get(vnl::keys::tqhk);
        EXPECT_NE(form, nullptr);
        stage.run([&] {
            form->t2()->setText(QStringLiteral("1,000,000"));
            const auto& terms = form->cb1()->dataProvider();
            for (int i = 0; i < static_cast<int>(terms.size()); ++i)
                if (terms[static_cast<std::size_t>(i)].label.startsWith(QStringLiteral("30年")))
                    form->cb1()->selectedIdx(i);
            form->t3()->setText(QStringLiteral("3.05"));
            form->dateSel1()->setMonth(2024, 1);
            form->dateSel2()->setMonth(2027, 1);
            form->setSelect1(1);
            form->t1()->setText(amount);
            form->setSelect2(1);
            form->cb2()->selectedIdx(method);
        });
        return *form;
    }
    void calculate() {
        click(*stage.find("mainUI.panelA.sumbit"));
        frames(120);
    }
    vnl::mxTable& table() { return *session().registry.getAs<vnl::mxTable>(vnl::keys::mxTable); }
    void openDetailTab() {
        auto* bar = dynamic_cast<vnl::components::tabB*>(stage.find("mainUI.panelB.tabB"));
        ASSERT_NE(bar, nullptr);
        click(*bar->tab(2));
        frames(5);
    }
    std::vector<int> markedMonths() {
        std::vector<int> out;
        const auto& items = table().list()->items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->prepaid()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(PrepaymentTable, TheDetailTableShowsThePlanOnTheRunningLoansMethod) {
    for (int formMethod : {1, 0}) {
        SCOPED_TRACE(formMethod == 1 ? "等额本金" : "等额本息");
        vnl::tqhk& form = fill(QStringLiteral("200,000"), formMethod);
        const classes::PrepayRequest request = form.request();
        calculate();
        const int shown = formMethod == 1 ? 0 : 1;
        EXPECT_EQ(table().id(), shown);
        EXPECT_EQ(session().state._debj_, shown);

        // Both methods are there, as the engine makes them.
        const auto want = classes::calculatePrepaymentSchedules(request);
        for (std::size_t m = 0; m < 2; ++m) {
            const auto* plan = std::get_if<classes::PlanSchedule>(&table().outData()[m]);
            ASSERT_NE(plan, nullptr) << m;
            EXPECT_EQ(plan->months.size(), want[m]->months.size());
            EXPECT_EQ(plan->months[36].paid.byhk, want[m]->months[36].paid.byhk);
        }

        openDetailTab();
        EXPECT_EQ(table().id(), shown) << "the tab opens on the method the prepayment chose";
        EXPECT_EQ(table().list()->items().size(), want[static_cast<std::size_t>(shown)]->months.size());
        EXPECT_EQ(markedMonths(), std::vector<int>{36});
        EXPECT_TRUE(table().copyText().split(QLatin1Char('\n'))[37].endsWith(QStringLiteral("\t200,000.00")));
        EXPECT_TRUE(table().head()->updateBtn()->enabled()) << "the period toggle comes on";
    }
}

// The further prepayments of the plan, which the form reads from the calculator state,
// are marked beside its own.
TEST_F(PrepaymentTable, EveryPrepaymentOfThePlanIsMarked) {
    fill(QStringLiteral("200,000"), 0);
    session().state.furtherPrepayments = {{2030, 6, std::string("50,000"), 1}, {2025, 3, std::string("30000"), 0}};
    calculate();
    openDetailTab();
    // 2025-3 and 2030-6: 14 and 77 months after the first payment.
    EXPECT_EQ(markedMonths(), (std::vector<int>{14, 36, 77}));
    EXPECT_EQ(table().list()->item(77)->prepaid(), std::optional<double>(50000));
}

// A prepayment that pays off more than is owed is refused: the message, and no plan
// under either method, though the other might have had one.
TEST_F(PrepaymentTable, ARefusedPrepaymentShowsNoPlan) {
    fill(QStringLiteral("910,000"), 1);
    calculate();
    for (std::size_t m = 0; m < 2; ++m) EXPECT_TRUE(std::holds_alternative<std::monostate>(table().outData()[m])) << m;
    EXPECT_EQ(table().list()->items().size(), 12u);
    EXPECT_EQ(table().copyText(), QString());
}

}  // namespace
