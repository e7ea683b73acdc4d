// The month picker: where it opens, its cells, year paging, choices written to the
// field, and the ways it closes.
#include <gtest/gtest.h>

#include "components/calculator_state.h"
#include "components/lv_table.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "components/text_input.h"
#include "components/title_button.h"
#include "forms/date_cell.h"
#include "forms/date_table.h"
#include "forms/form_keys.h"
#include "forms/month_field.h"
#include "forms/tqhk.h"
#include "month_form_stage.h"
#include "support/pixels.h"

namespace {

using vnl::dateTable;

struct DateTable : formtest::MonthFormStage {
    vnl::tqhk* form = nullptr;
    void SetUp() override {
        MonthFormStage::SetUp();
        form = build<vnl::tqhk>({15, 12});
    }
    dateTable* picker() const { return session().registry.getAs<dateTable>(vnl::keys::dateTable); }
    dateTable* open(vnl::MonthField& field) {
        clickOn(*field.child("hit"));
        stage.tick();
        return picker();
    }
    std::vector<QString> years(const dateTable& p) const {
        std::vector<QString> out;
        for (int i = 0; i < dateTable::kYearCells; ++i) out.push_back(p.yearCell(i)->text());
        return out;
    }
};

TEST_F(DateTable, OpensAtItsFieldOnTheOverlayShowingTheFieldsMonth) {
    const struct {
        vnl::MonthField* field;
        QPointF offset;
        QString title;
        std::vector<QString> years;
    } cases[] = {
        {form->dateSel1(), {0, 0}, QStringLiteral("2026年5月"), {"2024", "2025", "2026", "2027", "2028"}},
        {form->dateSel2(), {-45, -80}, QStringLiteral("2036年5月"), {"2034", "2035", "2036", "2037", "2038"}},
    };
    for (const auto& c : cases) {
        dateTable* p = open(*c.field);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->parent(), vnl::StageLayers::win(stage));
        EXPECT_EQ(p->depth(), 0);
        EXPECT_EQ(p->localToGlobal({0, 0}), c.field->localToGlobal({0, 0}) + c.offset);
        EXPECT_EQ(p->txt()->text(), c.title);
        EXPECT_EQ(years(*p), c.years);
        EXPECT_EQ(p->yearCell(2)->look(), 2);
        EXPECT_EQ(p->monthCell(4)->look(), 2);
        EXPECT_EQ(p->monthCell(0)->text(), "1月");
        EXPECT_EQ(p->monthCell(11)->text(), "12月");
        for (int i : {0, 1, 3, 5, 11}) EXPECT_EQ(p->monthCell(i)->look(), 1) << i;
        EXPECT_EQ(c.field->text(), c.title);
        // It covers its own field and the other one: closed to reach the next.
        p->destory();
    }
}

TEST_F(DateTable, PagesFiveYearsAndChoosesYearsAndMonths) {
    dateTable* p = open(*form->dateSel2());
    ASSERT_NE(p, nullptr);
    clickOn(*p->next());
    EXPECT_EQ(years(*p), (std::vector<QString>{"2039", "2040", "2041", "2042", "2043"}));
    EXPECT_EQ(p->txt()->text(), "2041年5月") << "the chosen cell's place is kept";
    EXPECT_EQ(form->dateSel2()->year(), 2036) << "paging is no choice";
    EXPECT_EQ(form->dateSel2()->text(), "2036年5月");
    clickOn(*p->prev());
    clickOn(*p->prev());
    EXPECT_EQ(years(*p), (std::vector<QString>{"2029", "2030", "2031", "2032", "2033"}));
    EXPECT_EQ(p->txt()->text(), "2031年5月");

    clickOn(*p->yearCell(0));
    EXPECT_EQ(p->yearIndex(), 0);
    EXPECT_EQ(p->yearCell(0)->look(), 2);
    EXPECT_EQ(p->yearCell(2)->look(), 1);
    clickOn(*p->monthCell(11));
    EXPECT_EQ(form->dateSel2()->year(), 2029);
    EXPECT_EQ(form->dateSel2()->month(), 12);
    EXPECT_EQ(form->dateSel2()->text(), "2029年12月");
    stage.tick();
    EXPECT_EQ(picker(), p) << "choosing keeps the picker open";
}

TEST_F(DateTable, CellsLightUpUnderThePointer) {
    dateTable* p = open(*form->dateSel1());
    ASSERT_NE(p, nullptr);
    vnl::dateCell& cell = *p->monthCell(7);
    stage.pointerMove(cell.localToGlobal({12, 7}));
    EXPECT_EQ(cell.look(), 2);
    stage.pointerMove(cell.localToGlobal({12, -30}));
    EXPECT_EQ(cell.look(), 1);
    // The chosen cell keeps its look when the pointer leaves it.
    vnl::dateCell& chosen = *p->monthCell(4);
    stage.pointerMove(chosen.localToGlobal({12, 7}));
    stage.pointerMove(chosen.localToGlobal({12, -30}));
    EXPECT_EQ(chosen.look(), 2);
}

TEST_F(DateTable, APressOutsideClosesItAndStillReachesWhatIsThere) {
    dateTable* p = open(*form->dateSel1());
    ASSERT_NE(p, nullptr);
    // A press on the picker's own blank face neither closes it nor reaches beneath.
    clickOn(*p, {90, 96});
    stage.tick();
    EXPECT_EQ(picker(), p);
    EXPECT_TRUE(p->isAlive());

    // Held weakly: a picker that went is freed once the press is over.
    auto first = p->weak();
    clickOn(*form->rbn(2)->child("hit"));
    stage.tick();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(session().state.ychq, 1) << "the option beneath got the click";

    // A press into the loan amount's field: closed, and the field has the focus.
    p = open(*form->dateSel2());
    ASSERT_NE(p, nullptr);
    auto second = p->weak();
    clickOn(*form->t2()->input(), {60, 8});
    stage.tick();
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(form->t2()->input()->hasFocus());
}

TEST_F(DateTable, ClosesWithItsButtonOrWhenAnotherPopUpTakesItsPlace) {
    dateTable* p = open(*form->dateSel1());
    ASSERT_NE(p, nullptr);
    auto first = p->weak();
    clickOn(*p->closeButton());
    EXPECT_TRUE(first.expired());
    stage.pointerMove({5, 5});
    stage.tick();

    // The picker covers the rate button; a rate table opened from elsewhere replaces it.
    p = open(*form->dateSel1());
    ASSERT_NE(p, nullptr);
    auto second = p->weak();
    stage.run([&] { vnl::LvTable::open(stage, {10, 10}, {}, form->t3()); });
    stage.tick();
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(picker(), nullptr);
    EXPECT_NE(vnl::StageLayers::win(stage)->childAs<vnl::LvTable>(vnl::LvTable::kName), nullptr);
}

TEST_F(DateTable, WithoutAYearItCentresOn2007) {
    dateTable* p = nullptr;
    vnl::MonthField* field = form->dateSel2();
    field->year(0);
    field->month(0);
    stage.run([&] { p = dateTable::open(stage, {100, 100}, field); });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->middleYear(), 2007);
    EXPECT_EQ(p->txt()->text(), "2007年1月");
    EXPECT_EQ(field->month(), 0) << "opening writes nothing";
}

TEST_F(DateTable, LooksAsLaidOut) {
    dateTable* p = open(*form->dateSel1());
    ASSERT_NE(p, nullptr);
    stage.pointerMove({5, 5});
    stage.tick();
    const QImage img = stage.renderFull();
    save("date_table");
    const QPointF o = p->localToGlobal({0, 0});
    const auto at = [&](double x, double y) {
        return uitest::hex(uitest::rgbAt(img, static_cast<int>(o.x() + x), static_cast<int>(o.y() + y)));
    };
    EXPECT_EQ(at(0.5, 60), "#88BB00") << "body edge";
    EXPECT_EQ(at(90, 70), "#FFFFFF") << "body";
    EXPECT_EQ(at(76.6 + 14, 29.7 + 12.4), "#88BB00") << "chosen year cell, below its digits";
    EXPECT_EQ(at(8 + 28 * 4 + 2, 58 + 2), "#88BB00") << "chosen month cell (May)";
    EXPECT_EQ(at(8 + 2, 58 + 2), "#FFFFFF") << "January, not chosen";
}

// ---- keyboard ----------------------------------------------------------------------------

TEST_F(DateTable, TheFocusedFieldOpensItsPickerFromTheKeyboardWithoutWritingTheField) {
    const struct {
        int key, modifiers;
    } openers[] = {{Qt::Key_Space, 0}, {Qt::Key_Return, 0}, {Qt::Key_Enter, 0}, {Qt::Key_F4, 0},
                   {Qt::Key_Down, Qt::AltModifier}};
    for (const auto& o : openers) {
        SCOPED_TRACE(o.key);
        ASSERT_TRUE(stage.setFocusObject(form->dateSel2()));
        EXPECT_TRUE(form->dateSel2()->child("focusRing")->visible());
        stage.keyPress(o.key, o.modifiers);
        dateTable* p = picker();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->txt()->text(), "2036年5月");
        stage.keyPress(Qt::Key_Escape);
        EXPECT_EQ(picker(), nullptr);
        EXPECT_EQ(form->dateSel2()->text(), "2036年5月");
        EXPECT_EQ(stage.focusObject(), form->dateSel2());
    }
}

TEST_F(DateTable, KeysMoveTheMarkedMonthAcrossYearsAndEnterPicksIt) {
    ASSERT_TRUE(stage.setFocusObject(form->dateSel2()));
    stage.keyPress(Qt::Key_Space);
    dateTable* p = picker();
    ASSERT_NE(p, nullptr);
    const struct {
        int key;
        const char* marked;
        std::vector<QString> years;
    } moves[] = {
        {Qt::Key_Right, "2036年6月", {"2034", "2035", "2036", "2037", "2038"}},
        {Qt::Key_Left, "2036年5月", {"2034", "2035", "2036", "2037", "2038"}},
        {Qt::Key_Up, "2035年11月", {"2034", "2035", "2036", "2037", "2038"}},
        {Qt::Key_Down, "2036年5月", {"2034", "2035", "2036", "2037", "2038"}},
        {Qt::Key_PageDown, "2037年5月", {"2034", "2035", "2036", "2037", "2038"}},
        {Qt::Key_PageDown, "2038年5月", {"2034", "2035", "2036", "2037", "2038"}},
        {Qt::Key_Down, "2038年11月", {"2034", "2035", "2036", "2037", "2038"}},
        {Qt::Key_Right, "2038年12月", {"2034", "2035", "2036", "2037", "2038"}},
        {Qt::Key_Right, "2039年1月", {"2035", "2036", "2037", "2038", "2039"}},
        {Qt::Key_Left, "2038年12月", {"2035", "2036", "2037", "2038", "2039"}},
        {Qt::Key_PageUp, "2037年12月", {"2035", "2036", "2037", "2038", "2039"}},
        {Qt::Key_PageUp, "2036年12月", {"2035", "2036", "2037", "2038", "2039"}},
        {Qt::Key_PageUp, "2035年12月", {"2035", "2036", "2037", "2038", "2039"}},
        {Qt::Key_Up, "2035年6月", {"2035", "2036", "2037", "2038", "2039"}},
        {Qt::Key_Up, "2034年12月", {"2034", "2035", "2036", "2037", "2038"}},
    };
    for (const auto& m : moves) {
        EXPECT_TRUE(stage.keyPress(m.key));
        EXPECT_EQ(p->txt()->text(), QString::fromUtf8(m.marked)) << m.marked;
        EXPECT_EQ(years(*p), m.years) << m.marked;
        const int year = QString::fromUtf8(m.marked).left(4).toInt();
        EXPECT_EQ(p->yearCell(year - p->middleYear() + 2)->look(), 2) << m.marked;
        EXPECT_EQ(p->monthCell(p->monthIndex())->look(), 2) << m.marked;
    }
    EXPECT_EQ(form->dateSel2()->text(), "2036年5月") << "marking is no choice";
    stage.keyPress(Qt::Key_Return);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(form->dateSel2()->year(), 2034);
    EXPECT_EQ(form->dateSel2()->month(), 12);
    EXPECT_EQ(form->dateSel2()->text(), "2034年12月");
    EXPECT_EQ(stage.focusObject(), form->dateSel2());
}

}  // namespace
