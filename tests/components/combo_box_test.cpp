// The combo box and its drop-down list, driven by synthetic pointer input and ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/calculator_events.h"
#include "components/combo_box.h"
#include "components/drop_down_list.h"
#include "components/drop_down_row.h"
#include "components/list_scroll_bar.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "events/event_dispatcher.h"
#include "support/pixels.h"
#include "surface/stage.h"

using namespace vnl::components;

namespace {

// The loan terms as the forms offer them: 1 to 15 years, then 20, 25 and 30.
std::vector<ComboItem> terms() {
    std::vector<ComboItem> items;
    for (int years : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25, 30})
        items.push_back({years * 12.0, QStringLiteral("%1年(%2期)").arg(years).arg(years * 12)});
    return items;
}

std::vector<ComboItem> firstOf(int n) {
    auto items = terms();
    items.resize(n);
    return items;
}

class ComboBox : public testing::Test {
protected:
    void SetUp() override { build(terms(), 8); }

    void build(std::vector<ComboItem> items, int rows, Direct direct = Direct::Down) {
        stage.run([&] {
            box = stage.root()->createChild<comboBox>("cb1", 1);
            box->setPosition(100.5, 150);
            box->dataProvider(std::move(items));
            box->wid(119);
            box->_rowNum = rows;
            box->_direct = direct;
            box->selectedIdx(9);
        });
        box->addEventListener<vnl::events::OnChanged>(onChanged);
        changes = 0;
    }
    // Hover first, one frame, then press: as a person's pointer reaches a control.
    void press(QPointF p) {
        stage.pointerMove(p);
        stage.tick();
        stage.pointerPress(p);
    }
    void click(QPointF p) {
        press(p);
        stage.pointerRelease(p);
    }
    list* open() { return vnl::Session::of(stage).registry.get(vnl::keys::_list); }
    list* openList() {
        click({160, 158});
        return open();
    }
    // A list that opens at the top: its box's choice is the first item.
    list* openListAtTop() {
        box->selectedIdx(0);
        changes = 0;
        return openList();
    }
    // Whether row i of the open list shows whole inside its mask.
    bool shows(int i) {
        const QRectF mask = open()->listMask()->bounds(stage.root());
        const QRectF row = open()->row(i)->child("bg")->bounds(stage.root());
        return row.top() >= mask.top() - 1e-9 && row.bottom() <= mask.bottom() + 1e-9;
    }
    std::vector<int> markedRows() {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(box->dataProvider().size()); ++i)
            if (open()->row(i)->over()) out.push_back(i);
        return out;
    }
    bool key(int k, int modifiers = 0) { return stage.keyPress(k, modifiers, {}); }
    // Where row i of the open list sits on the stage, in its middle.
    QPointF rowCentre(int i) { return open()->row(i)->localToGlobal({40, 8}); }

    surface::Stage stage;
    comboBox* box = nullptr;
    int changes = 0;
    // A plain listener: the record it hears names the box as its target.
    vnl::FunctionListener onChanged{[this](const vnl::Event& e) {
        ++changes;
        EXPECT_EQ(e.target, static_cast<vnl::EventDispatcher*>(box));
    }};
};

TEST_F(ComboBox, WidthMovesTheArrowAndWidensTheLabelAndTheHitArea) {
    EXPECT_DOUBLE_EQ(box->txt()->fieldWidth(), 101 - (118.6 - 119));
    EXPECT_DOUBLE_EQ(box->btn()->x(), 119 - 13 - 3);
    EXPECT_DOUBLE_EQ(box->hit()->width(), 119);
    EXPECT_EQ(box->txt()->text(), "10年(120期)");
}

TEST_F(ComboBox, OnChangedOnlyWhenTheSelectionChanges) {
    box->selectedIdx(9);
    EXPECT_EQ(changes, 0);
    box->selectedIdx(15);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box->data(), 240);
    EXPECT_EQ(box->label(), "20年(240期)");
    box->selectedIdx(18);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box->selectedIdx(), 15);
}

TEST_F(ComboBox, ListSizesFollowTheRowCountAndTheItems) {
    struct Case {
        int items, rowNum, rows;
        bool scrollBar;
        double rowWidth;
    } cases[] = {
        {18, 8, 8, true, 117 - 12.9 - 1},
        {9, 6, 6, true, 117 - 12.9 - 1},
        {5, 8, 5, false, 117 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        build(firstOf(c.items), c.rowNum);
        list* l = openList();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->rowNum(), c.rows);
        EXPECT_NEAR(l->child("bg")->height(), c.rows * 16.1, 1e-9);
        EXPECT_NEAR(l->child("hitAreas")->width(), 117, 1e-9);
        EXPECT_DOUBLE_EQ(l->listMask()->height(), std::floor(c.rows * 16.1));
        EXPECT_DOUBLE_EQ(l->listMask()->width(), 118);
        EXPECT_EQ(l->scrollBar() != nullptr, c.scrollBar);
        EXPECT_NEAR(l->row(0)->child("bg")->width(), c.rowWidth, 1e-9);
        EXPECT_DOUBLE_EQ(l->row(c.items - 1)->y(), (c.items - 1) * 16.1 + 1);
    }
    EXPECT_NEAR(open()->child("bg")->height(), 80.5, 1e-9);
}

TEST_F(ComboBox, TheListOpensFromTheBoxsBottomEdgeOrEndsAtItsTop) {
    list* down = openList();
    const QPointF origin = box->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(down->x(), origin.x());
    EXPECT_DOUBLE_EQ(down->y(), origin.y() + box->height());
    EXPECT_NEAR(down->child("bg")->height(), 128.8, 1e-9);

    build(terms(), 8, Direct::Up);
    list* up = openList();
    EXPECT_NEAR(up->y() + up->child("bg")->height(), origin.y(), 1e-9);
}

TEST_F(ComboBox, OneDropDownAtATime) {
    openList();
    auto first = open()->weak();
    comboBox* second = nullptr;
    stage.run([&] {
        second = stage.root()->createChild<comboBox>("cb2", 2);
        second->setPosition(300, 50);
        second->dataProvider(firstOf(3));
    });
    click({360, 58});
    EXPECT_TRUE(first.expired());
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->rowNum(), 3);
    closeDropDown(*stage.root());
    EXPECT_EQ(open(), nullptr);
}

TEST_F(ComboBox, APressOnARowReleasedOutsideStillChoosesIt) {
    openList();
    press(rowCentre(3));
    stage.pointerMove({500, 400});
    stage.pointerRelease({500, 400});
    EXPECT_EQ(box->selectedIdx(), 3);
    EXPECT_EQ(box->txt()->text(), "4年(48期)");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(open(), nullptr);
}

TEST_F(ComboBox, ChoosingTheSelectedRowClosesWithoutOnChanged) {
    build(firstOf(5), 8);
    box->selectedIdx(2);
    changes = 0;
    openList();
    click(rowCentre(2));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(box->selectedIdx(), 2);
}

TEST_F(ComboBox, APressOutsideClosesTheListAndOnTheBoxReopensItOnRelease) {
    openList();
    press({600, 20});
    EXPECT_EQ(open(), nullptr);
    stage.pointerRelease({600, 20});

    auto first = openList()->weak();
    press({160, 158});
    EXPECT_TRUE(first.expired()) << "closed on the press";
    EXPECT_EQ(open(), nullptr);
    stage.pointerRelease({160, 158});
    EXPECT_NE(open(), nullptr) << "opened again on the release";
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBox, ArrowsStepOneItemAndStopAtTheEnds) {
    list* l = openListAtTop();
    listScrollBar* bar = l->scrollBar();
    const double T = 128.8 - 24, thumb = T * 8 / 18, D = T - thumb;
    EXPECT_NEAR(bar->track(), T, 1e-9);
    EXPECT_NEAR(bar->thumbHeight(), thumb, 1e-9);

    auto arrowCentre = [](surface::DisplayObject* arrow) {
        const QRectF r = arrow->bounds(arrow->stage()->root());
        return r.center();
    };
    click(arrowCentre(bar->upbtn()));
    EXPECT_DOUBLE_EQ(bar->thumbY(), 0) << "the up arrow at the top does nothing";
    EXPECT_DOUBLE_EQ(l->listItems()->y(), 0);

    click(arrowCentre(bar->downbtn()));
    EXPECT_NEAR(bar->thumbY(), T / 18, 1e-9);
    EXPECT_NEAR(l->listItems()->y(), -(18 * 16.1 - 128) * (T / 18) / D, 1e-9);
    for (int i = 0; i < 20; ++i) click(arrowCentre(bar->downbtn()));
    EXPECT_NEAR(bar->thumbY(), D, 1e-9);
    EXPECT_NEAR(l->listItems()->y(), 128 - 18 * 16.1, 1e-9) << "the last row ends at the bottom edge";
}

TEST_F(ComboBox, DraggingTheThumbToTheBottomShowsTheLastRowAtTheBottomEdge) {
    list* l = openListAtTop();
    listScrollBar* bar = l->scrollBar();
    const QPointF grip = bar->drager()->localToGlobal({6, 10});
    press(grip);
    stage.pointerMove(grip + QPointF(0, 30));
    EXPECT_NEAR(bar->thumbY(), 30, 1e-9);
    const double D = bar->track() - bar->thumbHeight();
    EXPECT_NEAR(l->listItems()->y(), -(18 * 16.1 - 128) * std::ceil(100 * 30 / D) / 100, 1e-9);
    stage.pointerMove(grip + QPointF(0, 500));
    EXPECT_NEAR(bar->thumbY(), D + 1, 1e-9);
    EXPECT_NEAR(l->listItems()->y(), 128 - 18 * 16.1, 1e-9);
    stage.pointerRelease(grip + QPointF(0, 500));
    stage.pointerMove(grip);
    EXPECT_NEAR(bar->thumbY(), D + 1, 1e-9) << "released: the thumb stays";
    EXPECT_NE(open(), nullptr) << "releasing the thumb outside the list keeps it open";
}

TEST_F(ComboBox, TheWheelScrollsOnceThePointerHasBeenOverTheList) {
    list* l = openListAtTop();
    stage.wheel(rowCentre(2), -3);
    EXPECT_DOUBLE_EQ(l->scrollBar()->thumbY(), 0) << "not before a frame has seen the pointer over it";
    stage.pointerMove(rowCentre(2));
    stage.tick();
    stage.wheel(rowCentre(2), -3);  // one notch towards the user
    EXPECT_DOUBLE_EQ(l->scrollBar()->thumbY(), 3);
    stage.pointerMove({600, 20});
    stage.tick();
    stage.wheel({600, 20}, -3);
    EXPECT_DOUBLE_EQ(l->scrollBar()->thumbY(), 6) << "and goes on after the pointer has left";
    stage.wheel({600, 20}, 30);
    EXPECT_DOUBLE_EQ(l->scrollBar()->thumbY(), 0);
    EXPECT_DOUBLE_EQ(l->listItems()->y(), 0);
}

TEST_F(ComboBox, TheWheelOverAListWhoseRowsAllFitDoesNothing) {
    build(firstOf(5), 8);
    list* l = openList();
    stage.pointerMove(rowCentre(2));
    stage.tick();
    stage.wheel(rowCentre(2), -3);
    EXPECT_DOUBLE_EQ(l->listItems()->y(), 0);
    EXPECT_NE(open(), nullptr);
}

// ---- keyboard ----------------------------------------------------------------------------

TEST_F(ComboBox, TheListOpensAtTheChoiceMarkedAndScrolledIntoView) {
    const struct {
        int choice;
        double listY;  // where the rows stand: the choice shows, as little scrolled as that allows
    } cases[] = {{0, 0}, {5, 0}, {9, 128 - 10 * 16.1}, {17, 128 - 18 * 16.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        box->selectedIdx(c.choice);
        list* l = openList();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->marked(), c.choice);
        EXPECT_EQ(markedRows(), std::vector<int>{c.choice});
        EXPECT_TRUE(shows(c.choice));
        EXPECT_NEAR(l->listItems()->y(), c.listY, 1e-9);
        // The thumb stands where the rows are: the wheel goes on from there.
        const double room = 18 * 16.1 - 128;
        const double bar = l->scrollBar()->track() - l->scrollBar()->thumbHeight();
        EXPECT_NEAR(l->scrollBar()->thumbY(), -c.listY / room * bar, 1e-9);
        l->close();
    }
}

TEST_F(ComboBox, APressGivesTheBoxTheFocusAndItsOutlineWhichGoesWithIt) {
    surface::DisplayObject* ring = box->child("focusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->visible());
    openList();
    EXPECT_EQ(stage.focusObject(), box);
    EXPECT_EQ(stage.focus(), nullptr) << "no text field has it";
    EXPECT_TRUE(ring->visible());
    // A row picked with the pointer leaves the focus on the box.
    click(rowCentre(3));
    EXPECT_EQ(stage.focusObject(), box);
    EXPECT_TRUE(ring->visible());
    click({600, 20});
    EXPECT_EQ(stage.focusObject(), nullptr);
    EXPECT_FALSE(ring->visible());
}

TEST_F(ComboBox, ClosedUpAndDownChooseAsAPickWouldAndStopAtTheEnds) {
    ASSERT_TRUE(stage.setFocusObject(box));
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_EQ(box->selectedIdx(), 10);
    EXPECT_EQ(box->txt()->text(), "11年(132期)");
    EXPECT_EQ(changes, 1);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(box->selectedIdx(), 8);
    EXPECT_EQ(changes, 3);
    box->selectedIdx(0);
    changes = 0;
    key(Qt::Key_Up);
    EXPECT_EQ(box->selectedIdx(), 0);
    box->selectedIdx(17);
    changes = 0;
    key(Qt::Key_Down);
    EXPECT_EQ(box->selectedIdx(), 17);
    EXPECT_EQ(changes, 0) << "nothing at the ends";
    EXPECT_EQ(open(), nullptr);
}

TEST_F(ComboBox, ClosedHomeAndEndChooseTheFirstAndLastItem) {
    ASSERT_TRUE(stage.setFocusObject(box));
    EXPECT_TRUE(key(Qt::Key_End));
    EXPECT_EQ(box->selectedIdx(), 17);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(key(Qt::Key_Home));
    EXPECT_EQ(box->selectedIdx(), 0);
    EXPECT_EQ(changes, 2);
    key(Qt::Key_Home);
    EXPECT_EQ(changes, 2) << "the first again is no change";
    EXPECT_EQ(open(), nullptr);
}

TEST_F(ComboBox, SpaceF4AndAltDownOpenTheListWhoseKeysMoveTheMarkAndPick) {
    const struct {
        int key, modifiers;
    } openers[] = {{Qt::Key_Space, 0}, {Qt::Key_F4, 0}, {Qt::Key_Down, Qt::AltModifier}};
    for (const auto& o : openers) {
        SCOPED_TRACE(o.key);
        box->selectedIdx(9);
        changes = 0;
        ASSERT_TRUE(stage.setFocusObject(box));
        key(o.key, o.modifiers);
        ASSERT_NE(open(), nullptr);
        const struct {
            int key, marked;
        } moves[] = {{Qt::Key_Down, 10},  {Qt::Key_Down, 11}, {Qt::Key_PageDown, 17}, {Qt::Key_Up, 16},
                     {Qt::Key_Home, 0},   {Qt::Key_Up, 0},    {Qt::Key_PageDown, 7},  {Qt::Key_End, 17},
                     {Qt::Key_PageUp, 10}};
        for (const auto& m : moves) {
            key(m.key);
            EXPECT_EQ(open()->marked(), m.marked) << m.key;
            EXPECT_EQ(markedRows(), std::vector<int>{m.marked}) << m.key;
            EXPECT_TRUE(shows(m.marked)) << m.key;
        }
        EXPECT_EQ(changes, 0) << "moving the mark picks nothing";
        key(Qt::Key_Return);
        EXPECT_EQ(open(), nullptr);
        EXPECT_EQ(box->selectedIdx(), 10);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(stage.focusObject(), box);
    }
}

TEST_F(ComboBox, EscapeClosesTheListWithoutAPickAndEnterPicksTheRowUnderThePointer) {
    ASSERT_TRUE(stage.setFocusObject(box));
    key(Qt::Key_F4);
    key(Qt::Key_Down);
    key(Qt::Key_Escape);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(box->selectedIdx(), 9);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(stage.focusObject(), box);

    // The pointer marks the row the keys go on from.
    key(Qt::Key_F4);
    stage.pointerMove(rowCentre(4));
    stage.tick();
    EXPECT_EQ(open()->marked(), 4);
    key(Qt::Key_Enter);
    EXPECT_EQ(box->selectedIdx(), 4);
}

// Every row shows its label whole, as much room above it as below, the last one too: at
// the list's top and scrolled to its end, at 1 and 2 device pixels a stage pixel.
TEST_F(ComboBox, RowsShowTheirLabelsWholeInTheirMiddle) {
    for (const int choice : {0, 17}) {
        box->selectedIdx(choice);
        list* l = openList();
        ASSERT_NE(l, nullptr);
        const QRectF mask = l->listMask()->bounds(stage.root());
        for (const int ratio : {1, 2}) {
            SCOPED_TRACE("choice " + std::to_string(choice) + ", ratio " + std::to_string(ratio));
            const QImage img = stage.renderFull(ratio);
            int lastShown = -1;
            for (int i = 0; i < 18; ++i) {
                const QRectF bg = l->row(i)->child("bg")->bounds(stage.root());
                const QRectF seen = bg.intersected(mask);
                // Rows scrolled away, and the top row's sliver when scrolled to the end.
                if (seen.height() < bg.height() / 2) continue;
                lastShown = i;
                const QRectF txt = l->row(i)->txt()->bounds(stage.root());
                const auto [top, bottom] = uitest::inkRows(
                    img, QRect(static_cast<int>(txt.left() * ratio), static_cast<int>(seen.top() * ratio),
                               static_cast<int>(txt.width() * ratio), static_cast<int>(std::ceil(seen.height() * ratio))));
                ASSERT_GE(top, 0) << "row " << i << " shows no label";
                // Glyphs cut by the clip would reach its edge.
                EXPECT_LE(bottom + 1, mask.bottom() * ratio) << "row " << i << " is cut";
                if (!shows(i)) continue;
                const double above = top - bg.top() * ratio, below = bg.bottom() * ratio - (bottom + 1);
                EXPECT_LE(std::abs(above - below), ratio)
                    << "row " << i << ": " << above << " free above, " << below << " below";
            }
            EXPECT_EQ(lastShown, choice == 0 ? 7 : 17);
        }
        l->close();
    }
}

}  // namespace
