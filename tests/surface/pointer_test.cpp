// Pointer events: targets, release outside, roll-over/out, masks, drag, listeners.
#include "surface/stage.h"
#include "surface/text_field.h"

#include <gtest/gtest.h>

#include <string>

using surface::Cursor;
using surface::DisplayObject;
using surface::Stage;

namespace {

DisplayObject* box(DisplayObject* parent, const char* name, int depth, QRectF r, double alpha = 100) {
    DisplayObject* o = parent->createChild(name, depth);
    o->graphics().beginFill(0x808080, alpha);
    o->graphics().drawRect(r.x(), r.y(), r.width(), r.height());
    o->graphics().endFill();
    return o;
}

// Records every pointer event of an object as "<name>:<event> ".
void record(DisplayObject* o, std::string& log) {
    std::string n = o->name();
    o->setOnPress([&log, n] { log += n + ":press "; });
    o->setOnRelease([&log, n] { log += n + ":release "; });
    o->setOnReleaseOutside([&log, n] { log += n + ":releaseOutside "; });
    o->setOnRollOver([&log, n] { log += n + ":over "; });
    o->setOnRollOut([&log, n] { log += n + ":out "; });
}

class Pointer : public ::testing::Test {
protected:
    Stage stage;
    std::string log;
};

}  // namespace

TEST_F(Pointer, ReleaseOverThePressedObjectOrOutsideIt) {
    DisplayObject* row = box(stage.root(), "row", 1, {0, 0, 100, 16});
    record(row, log);
    stage.pointerMove({10, 5});
    stage.pointerPress({10, 5});
    stage.pointerRelease({10, 5});
    EXPECT_EQ(log, "row:over row:press row:release ");

    log.clear();
    stage.pointerPress({10, 5});
    stage.pointerMove({10, 50});  // dragged off: no roll-out while pressed
    EXPECT_EQ(log, "row:press ");
    stage.pointerRelease({10, 50});
    EXPECT_EQ(log, "row:press row:releaseOutside row:out ");
}

TEST_F(Pointer, RollOverAndOutFollowTheTopmostTarget) {
    DisplayObject* low = box(stage.root(), "low", 1, {0, 0, 100, 100});
    DisplayObject* high = box(stage.root(), "high", 2, {50, 0, 100, 100});
    record(low, log);
    record(high, log);
    stage.pointerMove({10, 10});
    stage.pointerMove({60, 10});  // both cover it: the higher depth wins
    stage.pointerMove({200, 10});
    EXPECT_EQ(log, "low:over low:out high:over high:out ");
}

TEST_F(Pointer, AnObjectMovedUnderAStillPointerIsEnteredOnTheNextFrame) {
    DisplayObject* b = box(stage.root(), "b", 1, {0, 0, 10, 10});
    record(b, log);
    stage.pointerMove({50, 5});
    b->setX(45);
    EXPECT_EQ(log, "");
    stage.tick();
    EXPECT_EQ(log, "b:over ");
}

TEST_F(Pointer, HiddenObjectsAndMaskedOutPartsTakeNoPointer) {
    DisplayObject* layer = stage.root()->createChild("layer", 1);
    DisplayObject* list = layer->createChild("list", 1);
    for (int i = 0; i < 10; ++i) {
        DisplayObject* row = box(list, ("item" + std::to_string(i)).c_str(), i, {0, i * 24.0, 100, 24});
        record(row, log);
    }
    DisplayObject* mask = box(layer, "mask", 2, {0, 0, 101, 48});
    list->setMask(mask);
    EXPECT_EQ(stage.pointerTargetAt({10, 30}), list->child("item1"));
    EXPECT_EQ(stage.pointerTargetAt({10, 60}), nullptr) << "row 2 lies outside the window";
    list->setY(-48);
    EXPECT_EQ(stage.pointerTargetAt({10, 10}), list->child("item2"));
    list->child("item2")->setVisible(false);
    EXPECT_EQ(stage.pointerTargetAt({10, 10}), nullptr);
    EXPECT_FALSE(mask->hasPointerHandlers());
    EXPECT_FALSE(list->child("item3")->hitTest({10, 80}));
    EXPECT_TRUE(list->child("item3")->hitTest({10, 30}));
}

TEST_F(Pointer, InvisibleFillStillTakesThePointerAndSwallowsWhatIsBelow) {
    DisplayObject* button = box(stage.root(), "button", 1, {0, 0, 50, 20});
    record(button, log);
    DisplayObject* modal = box(stage.root(), "modal", 2, {0, 0, 705, 448}, 0);
    modal->setOnRollOver([] {});
    modal->setHandCursor(false);
    stage.pointerMove({10, 10});
    stage.pointerPress({10, 10});
    stage.pointerRelease({10, 10});
    EXPECT_EQ(log, "");
    EXPECT_EQ(stage.cursor(), Cursor::Arrow);
    modal->remove();
    stage.pointerMove({11, 10});
    EXPECT_EQ(stage.cursor(), Cursor::Hand);
    EXPECT_EQ(log, "button:over ");
}

TEST_F(Pointer, ADescendantWithHandlersWinsOverItsAncestorAndShapesWithoutHandlersDoNotBlock) {
    DisplayObject* panel = box(stage.root(), "panel", 1, {0, 0, 200, 200});
    record(panel, log);
    DisplayObject* button = box(panel, "button", 5, {10, 10, 50, 20});
    record(button, log);
    box(stage.root(), "decoration", 2, {0, 0, 200, 200});  // no handlers, drawn above
    stage.pointerPress({20, 20});
    stage.pointerRelease({20, 20});
    stage.pointerPress({100, 100});
    EXPECT_EQ(log, "button:over button:press button:release button:out panel:over panel:press ");
}

TEST_F(Pointer, DisabledObjectsAreSkipped) {
    DisplayObject* b = box(stage.root(), "b", 1, {0, 0, 50, 20});
    record(b, log);
    b->setEnabled(false);
    stage.pointerPress({5, 5});
    stage.pointerRelease({5, 5});
    EXPECT_EQ(log, "");
}

TEST_F(Pointer, GlobalListenersHearEverythingBeforeObjectsAndEndWhenRemoved) {
    DisplayObject* b = box(stage.root(), "b", 1, {0, 0, 50, 20});
    record(b, log);
    surface::Stage::ListenerId id = 0;
    id = stage.addMouseListener({
        .onMouseDown = [&] { log += "down "; },
        .onMouseMove = [&] { log += "move "; },
        .onMouseUp = [&] { log += "up "; },
        .onMouseWheel = [&](int d) { log += "wheel" + std::to_string(d) + " "; },
    });
    stage.pointerPress({5, 5});
    stage.pointerMove({300, 300});
    stage.pointerRelease({300, 300});
    stage.wheel({300, 300}, -3);
    stage.removeMouseListener(id);
    stage.pointerPress({300, 300});
    EXPECT_EQ(log, "down b:over b:press move up b:releaseOutside b:out wheel-3 ");
}

TEST_F(Pointer, ListenerAddedDuringAPressFirstHearsTheNextPress) {
    int closes = 0;
    DisplayObject* combo = box(stage.root(), "combo", 1, {0, 0, 100, 18});
    combo->setOnRelease([&] { stage.addMouseListener({.onMouseDown = [&] { ++closes; }}, combo); });
    stage.pointerPress({5, 5});
    stage.pointerRelease({5, 5});
    EXPECT_EQ(closes, 0);
    stage.pointerPress({400, 400});
    EXPECT_EQ(closes, 1);
}

TEST_F(Pointer, DragFollowsThePointerWithinLimits) {
    DisplayObject* track = stage.root()->createChild("track", 1);
    track->setPosition(100, 50);
    DisplayObject* thumb = box(track, "thumb", 1, {0, 0, 12, 20});
    thumb->setOnPress([&] { thumb->startDrag(false, QRectF(0, 0, 0, 100)); });
    thumb->setOnRelease([&] { thumb->stopDrag(); });
    thumb->setOnReleaseOutside([&] { thumb->stopDrag(); });

    stage.pointerPress({105, 55});  // 5 px into the thumb
    stage.pointerMove({140, 85});
    EXPECT_DOUBLE_EQ(thumb->x(), 0) << "x fixed by the limits";
    EXPECT_DOUBLE_EQ(thumb->y(), 30);
    stage.pointerMove({105, 400});
    EXPECT_DOUBLE_EQ(thumb->y(), 100) << "clamped at the bottom";
    stage.pointerMove({105, -100});
    EXPECT_DOUBLE_EQ(thumb->y(), 0) << "clamped at the top";
    stage.pointerRelease({105, -100});
    stage.pointerMove({105, 120});
    EXPECT_DOUBLE_EQ(thumb->y(), 0) << "stopped";
}

TEST_F(Pointer, DragWithLockedCentreSnapsTheOriginToThePointer) {
    DisplayObject* win = box(stage.root(), "win", 1, {0, 0, 20, 20});
    stage.pointerMove({300, 200});
    win->startDrag(true);
    EXPECT_EQ(QPointF(win->x(), win->y()), QPointF(300, 200));
    stage.pointerMove({310, 190});
    EXPECT_EQ(QPointF(win->x(), win->y()), QPointF(310, 190));
}

TEST_F(Pointer, CursorShowsHandOnlyWhereAskedAndIBeamOverInputs) {
    DisplayObject* b = box(stage.root(), "b", 1, {0, 0, 50, 20});
    b->setOnRelease([] {});
    surface::TextField* t = stage.root()->createTextField("t", 2, 100, 0, 100, 16);
    t->setKind(surface::TextField::Kind::Input);
    std::vector<Cursor> seen;
    stage.setCursorChanged([&](Cursor c) { seen.push_back(c); });
    stage.pointerMove({5, 5});
    stage.pointerMove({150, 5});
    stage.pointerMove({400, 5});
    EXPECT_EQ(seen, (std::vector<Cursor>{Cursor::Hand, Cursor::IBeam, Cursor::Arrow}));
}

TEST_F(Pointer, ACurvedMaskClipsHitsToItsShapeNotItsBox) {
    DisplayObject* content = box(stage.root(), "content", 1, {0, 0, 100, 100});
    record(content, log);
    DisplayObject* mask = stage.root()->createChild("mask", 2);
    surface::Graphics& g = mask->graphics();
    g.beginFill(0);
    g.moveTo(50, 0);  // a diamond of quadratic sides bulging inwards
    g.curveTo(50, 50, 100, 50);
    g.curveTo(50, 50, 50, 100);
    g.curveTo(50, 50, 0, 50);
    g.curveTo(50, 50, 50, 0);
    g.endFill();
    content->setMask(mask);
    EXPECT_EQ(stage.pointerTargetAt({50, 20}), content);
    EXPECT_EQ(stage.pointerTargetAt({10, 10}), nullptr) << "inside the box, outside the shape";
}

TEST_F(Pointer, WeakHandlesUpcastAndEmptyOnDeath) {
    surface::TextField* t = stage.root()->createTextField("t", 1, 0, 0, 10, 10);
    surface::Weak<surface::TextField> wt = t;
    surface::Weak<DisplayObject> wd = wt;
    EXPECT_EQ(wd.get(), t);
    EXPECT_EQ(t->weak<surface::TextField>().get(), t);
    stage.run([&] { t->remove(); });
    EXPECT_EQ(wt.get(), nullptr);
    EXPECT_EQ(wd.get(), nullptr);
}

TEST_F(Pointer, AnObjectShownAfterItsParentWasMeasuredTakesThePointer) {
    DisplayObject* layer = stage.root()->createChild("layer", 1);
    box(layer, "a", 1, {0, 0, 10, 10});
    DisplayObject* b = box(layer, "b", 2, {200, 0, 10, 10});
    record(b, log);
    b->setVisible(false);
    EXPECT_EQ(stage.pointerTargetAt({205, 5}), nullptr);
    b->setVisible(true);
    EXPECT_EQ(stage.pointerTargetAt({205, 5}), b);
    EXPECT_TRUE(b->hitTest({205, 5}));
    EXPECT_DOUBLE_EQ(layer->width(), 210);
}

TEST_F(Pointer, ReleasingAfterDraggingOntoAnotherObjectEntersIt) {
    DisplayObject* a = box(stage.root(), "a", 1, {0, 0, 50, 20});
    DisplayObject* b = box(stage.root(), "b", 2, {100, 0, 50, 20});
    record(a, log);
    record(b, log);
    stage.pointerMove({10, 10});
    stage.pointerPress({10, 10});
    stage.pointerMove({110, 10});
    stage.pointerRelease({110, 10});
    EXPECT_EQ(log, "a:over a:press a:releaseOutside a:out b:over ");
    EXPECT_EQ(stage.hovered(), b);
    EXPECT_EQ(stage.cursor(), Cursor::Hand);

    // Pressed where nothing takes the pointer, released over b.
    stage.pointerMove({300, 10});
    log.clear();
    stage.pointerPress({300, 10});
    stage.pointerMove({120, 10});
    stage.pointerRelease({120, 10});
    EXPECT_EQ(log, "b:over ");
    EXPECT_EQ(stage.cursor(), Cursor::Hand);
}

namespace {

QStringList labels(const surface::MenuItems& items) {
    QStringList out;
    for (const auto& item : items) out << item.label;
    return out;
}

}  // namespace

// The topmost object with a menu under the point offers it; a descendant without a menu
// of its own offers its ancestor's; hidden objects offer nothing.
TEST_F(Pointer, ARightClickOffersTheMenuOfTheTopmostObjectThatHasOne) {
    DisplayObject* panel = box(stage.root(), "panel", 1, {0, 0, 200, 200});
    box(panel, "figure", 1, {10, 10, 50, 20});
    DisplayObject* field = box(stage.root(), "field", 2, {100, 100, 50, 20});
    panel->setContextMenu([] { return surface::MenuItems{{"复制", true, {}}}; });
    field->setContextMenu([] { return surface::MenuItems{{"剪切", true, {}}, {"粘贴", false, {}}}; });
    EXPECT_EQ(labels(stage.contextMenuAt({20, 15})), QStringList{"复制"});
    EXPECT_EQ(labels(stage.contextMenuAt({120, 110})), (QStringList{"剪切", "粘贴"}));
    EXPECT_TRUE(stage.contextMenuAt({300, 300}).empty());
    panel->setVisible(false);
    EXPECT_TRUE(stage.contextMenuAt({20, 15}).empty());
}

// A selection in the focused field first; else the topmost visible copy text.
TEST_F(Pointer, CopyTakesTheSelectionElseTheShownCopyText) {
    DisplayObject* a = box(stage.root(), "a", 1, {0, 0, 10, 10});
    DisplayObject* b = box(stage.root(), "b", 2, {0, 0, 10, 10});
    a->setCopyText([] { return QStringLiteral("A"); });
    b->setCopyText([] { return QString(); });
    EXPECT_EQ(stage.copySelection(), "A") << "an empty text does not count";
    b->setCopyText([] { return QStringLiteral("B"); });
    EXPECT_EQ(stage.copySelection(), "B");
    b->setVisible(false);
    EXPECT_EQ(stage.copySelection(), "A");

    auto* field = stage.root()->createTextField("t", 3, 0, 0, 100, 20);
    field->setKind(surface::TextField::Kind::Input);
    field->setText("123");
    ASSERT_TRUE(stage.setFocus(field));
    field->setSelection(0, 2);
    EXPECT_EQ(stage.copySelection(), "12");

    stage.setClipboardText("x");
    stage.setClipboardText("y", surface::ClipboardMode::Selection);
    EXPECT_EQ(stage.clipboardText(), "x");
    EXPECT_EQ(stage.clipboardText(surface::ClipboardMode::Selection), "y");
}
