// The list of a prepayment plan's further prepayments, as a person uses it from the
// prepayment form: by pointer and by keys, with the picker above it, and what the form's
// calculation then asks for.
#include <gtest/gtest.h>

#include "components/combo_box.h"
#include "components/drop_down_list.h"
#include "components/drop_down_row.h"
#include "components/panel_keys.h"
#include "components/small_button.h"
#include "components/text_input.h"
#include "components/title_button.h"
#include "forms/date_cell.h"
#include "forms/date_table.h"
#include "surface/accessible.h"
#include "forms/form_keys.h"
#include "forms/month_field.h"
#include "forms/prepayment_list.h"
#include "forms/prepayment_row.h"
#include "forms/tqhk.h"
#include "month_form_stage.h"

namespace {

using Record = vnl::CalculatorState::FurtherPrepayment;

struct PlanList : formtest::MonthFormStage {
    vnl::tqhk* form = nullptr;
    void SetUp() override {
        MonthFormStage::SetUp();
        form = build<vnl::tqhk>({15, 12});
    }
    vnl::PrepaymentList* list() const { return session().registry.get(vnl::keys::tqList); }
    std::vector<Record>& records() const { return session().state.furtherPrepayments; }
    vnl::PrepaymentList* open() {
        clickOn(*form->planButton());
        stage.tick();
        return list();
    }
    vnl::PrepaymentRow* row(int i) const { return list()->rows().at(static_cast<std::size_t>(i)); }
    surface::DisplayObject* focused() const { return stage.focusObject(); }
};

TEST_F(PlanList, RowsAreAddedEditedAndRemovedAndTheFormCountsThem) {
    EXPECT_EQ(form->planCount()->text(), "共1笔");
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(list()->rows().empty());
    EXPECT_TRUE(list()->child("empty")->visible());
    EXPECT_EQ(focused(), list()->addButton()) << "with no rows, adding one is the first thing to do";

    // A new row starts a year after the form's prepayment (2036-5), with the form's
    // handling, its amount empty and ready for typing.
    clickOn(*list()->addButton());
    ASSERT_EQ(list()->rows().size(), 1u);
    EXPECT_EQ(row(0)->date()->text(), "2037年5月");
    EXPECT_EQ(row(0)->handling()->label(), "缩短年限");
    EXPECT_EQ(focused(), row(0)->amount()->input());
    type(QStringLiteral("50000"));
    EXPECT_EQ(row(0)->amount()->text(), "50,000");
    EXPECT_EQ(form->planCount()->text(), "共2笔");
    EXPECT_EQ(list()->count()->text(), "另有1笔，共2笔");

    // The next one a year after the latest.
    clickOn(*list()->addButton());
    ASSERT_EQ(list()->rows().size(), 2u);
    EXPECT_EQ(row(1)->date()->text(), "2038年5月");
    // By keys: the handling combo's Down twice is the payoff, which greys the amount.
    stage.setFocusObject(row(1)->handling());
    stage.keyPress(Qt::Key_Down);
    stage.keyPress(Qt::Key_Down);
    EXPECT_EQ(row(1)->handling()->label(), "一次还清");
    EXPECT_FALSE(row(1)->amount()->isEnabled());

    const std::vector<classes::PlannedPrepayment> want{
        {{2037, 5}, 50000, classes::Handling::ShortenTerm},
        {{2038, 5}, std::nullopt, classes::Handling::ShortenTerm},
    };
    const classes::PrepayRequest asked = form->request();
    ASSERT_EQ(asked.further.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(asked.further[i].when, want[i].when);
        EXPECT_EQ(asked.further[i].amount, want[i].amount);
        EXPECT_EQ(asked.further[i].handling, want[i].handling);
    }

    clickOn(*row(0)->removeButton());
    ASSERT_EQ(list()->rows().size(), 1u);
    EXPECT_EQ(row(0)->date()->text(), "2038年5月") << "the other row moved up";
    EXPECT_EQ(focused(), row(0)->removeButton()) << "the focus stays in the place of the removed row";
    EXPECT_EQ(form->planCount()->text(), "共2笔");
    clickOn(*row(0)->removeButton());
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(form->planCount()->text(), "共1笔");
    EXPECT_EQ(focused(), list()->addButton());
}

TEST_F(PlanList, TenFurtherPrepaymentsAtMost) {
    open();
    for (int i = 0; i < vnl::PrepaymentList::kMostRows; ++i) list()->add();
    EXPECT_EQ(list()->rows().size(), 10u);
    EXPECT_FALSE(list()->addButton()->enabled());
    clickOn(*list()->addButton());
    list()->add();
    EXPECT_EQ(records().size(), 10u);
    EXPECT_EQ(form->planCount()->text(), "共11笔");
    // The list still fits the input panel, whose bottom is the window's.
    const QRectF box = list()->child("hitArea")->bounds(stage.root());
    EXPECT_LE(box.bottom(), uitest::OverlayStage::kPanelHeight + 1);
    EXPECT_GE(box.left(), uitest::OverlayStage::kPanelX);
    EXPECT_LE(box.right(), uitest::OverlayStage::kPanelX + uitest::OverlayStage::kPanelWidth);
    list()->removeRow(3);
    EXPECT_TRUE(list()->addButton()->enabled());
}

TEST_F(PlanList, TabGoesRoundTheListAndEscapeGivesTheFocusBackToTheForm) {
    records() = {{2030, 1, std::string("10,000"), 1}, {2031, 2, std::string("20,000"), 0}};
    stage.setFocusObject(form->planButton());
    stage.keyPress(Qt::Key_Space);
    stage.tick();
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(focused(), row(0)->date());
    const std::vector<surface::DisplayObject*> want{
        row(0)->date(), row(0)->amount()->input(), row(0)->handling(), row(0)->removeButton(),
        row(1)->date(), row(1)->amount()->input(), row(1)->handling(), row(1)->removeButton(),
        list()->addButton(), list()->okButton()};
    for (std::size_t i = 1; i < want.size(); ++i) {
        stage.keyPress(Qt::Key_Tab);
        EXPECT_EQ(focused(), want[i]) << i;
    }
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(focused(), want.front()) << "round, never to the form beneath";
    stage.keyPress(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), want.back());

    // Enter presses a focused button: 添加一笔 adds, the list stays.
    stage.setFocusObject(list()->addButton());
    stage.keyPress(Qt::Key_Return);
    EXPECT_EQ(records().size(), 3u);
    EXPECT_NE(list(), nullptr);
    // Enter in an amount ends the editing.
    type(QStringLiteral("7000"));
    stage.keyPress(Qt::Key_Return);
    stage.tick();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(focused(), form->planButton());
    EXPECT_EQ(form->planCount()->text(), "共4笔");

    open();
    stage.keyPress(Qt::Key_Escape);
    stage.tick();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(focused(), form->planButton());
}

TEST_F(PlanList, AMonthFieldOpensThePickerAboveTheListWhichStays) {
    records() = {{2030, 1, std::string("10,000"), 1}};
    open();
    clickOn(*row(0)->date()->child("hit"));
    stage.tick();
    auto* picker = session().registry.get(vnl::keys::dateTable);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->parent(), list());
    EXPECT_EQ(picker->middleYear(), 2030);
    // A press in the picker where it hangs over the list's edge picks; the list stays.
    clickOn(*picker->monthCell(7));
    stage.tick();
    EXPECT_NE(list(), nullptr);
    EXPECT_EQ(row(0)->date()->text(), "2030年8月");
    EXPECT_EQ(records()[0].month, 8);
    // Escape closes the picker alone.
    stage.keyPress(Qt::Key_Escape);
    stage.tick();
    EXPECT_EQ(session().registry.get(vnl::keys::dateTable), nullptr);
    EXPECT_NE(list(), nullptr);
    // By keys: Enter on the focused month field opens it, Right and Enter pick.
    stage.setFocusObject(row(0)->date());
    stage.keyPress(Qt::Key_Return);
    stage.tick();
    stage.keyPress(Qt::Key_Right);
    stage.keyPress(Qt::Key_Return);
    stage.tick();
    EXPECT_EQ(records()[0].month, 9);
    EXPECT_NE(list(), nullptr);
    // A press beside the list closes it.
    click({5, 5});
    stage.tick();
    click({5, 5});
    EXPECT_EQ(list(), nullptr);
}

TEST_F(PlanList, AHandlingListHangingBelowTheListIsPartOfIt) {
    records().assign(10, {2030, 1, std::string("1,000"), 0});
    open();
    vnl::components::comboBox* box = row(9)->handling();
    clickOn(*box->hit());
    stage.tick();
    auto* drop = session().registry.get(vnl::keys::_list);
    ASSERT_NE(drop, nullptr);
    clickOn(*drop->row(1));
    stage.tick();
    EXPECT_NE(list(), nullptr);
    EXPECT_EQ(records()[9].handling, 1);
}

TEST_F(PlanList, TheRowsAreInMonthOrderAndTheListGoesWithItsForm) {
    records() = {{2033, 1, std::string("3"), 0}, {2029, 6, std::string("1"), 0}, {2031, 1, std::string("2"), 0}};
    open();
    EXPECT_EQ(row(0)->date()->text(), "2029年6月");
    EXPECT_EQ(row(2)->date()->text(), "2033年1月");
    // Rebuilt (a tab switch), the form closes the list and counts the plan from the state.
    form = build<vnl::tqhk>({15, 12});
    stage.tick();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(form->planCount()->text(), "共4笔");
}

TEST_F(PlanList, EveryControlHasItsName) {
    records() = {{2030, 1, std::string("10,000"), 1}};
    form = build<vnl::tqhk>({15, 12});
    open();
    const auto name = [](const surface::DisplayObject* o) { return o->accessible()->name(); };
    EXPECT_EQ(name(list()), "提前还款计划");
    EXPECT_EQ(name(row(0)->date()), "第2笔提前还款时间");
    EXPECT_EQ(name(row(0)->amount()->input()), "第2笔提前还款额（元）");
    EXPECT_EQ(name(row(0)->handling()), "第2笔处理方式");
    EXPECT_EQ(name(row(0)->removeButton()), "删除第2笔");
    EXPECT_EQ(name(list()->addButton()), "添加一笔");
    EXPECT_EQ(name(form->planButton()), "多次提前还款，共2笔");
}

}  // namespace
