#include "components/message_window.h"

#include "components/busy_indicator.h"
#include "components/button_face.h"
#include "components/control_pictures.h"
#include "components/face_button.h"
#include "components/focus_ring.h"
#include "components/modal_area.h"
#include "components/shown_area.h"
#include "components/stage_layers.h"
#include "components/title_button.h"
#include "surface/accessible.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

#include <algorithm>

namespace vnl::components {

namespace {

constexpr int kContainerDepth = 1, kDragerDepth = 2, kTitleDepth = 3, kTextDepth = 4, kCloseDepth = 5, kOkDepth = 6,
              kTextClipDepth = 7;
constexpr double kTextX = 13.95, kTextY = 37.7, kTextWidth = 172, kTextHeight = 36.3;
// Where a text field's first line starts below the top of its box.
constexpr double kTextGutter = 2;
constexpr double kDragerX = 2, kDragerY = 2, kDragerWidth = 190, kDragerHeight = 22;
constexpr surface::Rgb kFrameEdge = 0x636363;
constexpr surface::Rgb kTitleFace = 0xFDFEFA;
constexpr surface::Rgb kCloseFace = 0x87BA00;

}  // namespace

window::window() {
    setAccessible({.role = surface::Role::AlertMessage,
                   .name = [this] { return _t; },
                   .description = [] { return QStringLiteral("提示"); }});
    container_ = createChild("container", kContainerDepth);

    // The title bar's grip; the frame drawn below it shows through.
    drager_ = createChild("drager", kDragerDepth);
    drager_->setPosition(kDragerX, kDragerY);
    drawHitArea(*drager_, kDragerWidth, kDragerHeight);

    auto* title = createTextField("title", kTitleDepth, 7.5, 7, 60, 18);
    title->setKind(surface::TextField::Kind::Static);
    title->setFont(QStringLiteral("SimSun"), 12);
    title->setColor(0x333333);
    title->setText(QStringLiteral("提示"));

    t1_ = createTextField("t1", kTextDepth, kTextX, kTextY, kTextWidth, kTextHeight);
    t1_->setSelectable(false);
    t1_->setFont(QStringLiteral("SimSun"), 12);
    t1_->setColor(palette::kInk);
    t1_->setAlign(surface::TextField::Align::Center);
    t1_->setMultiline(true);
    t1_->setWordWrap(true);
    // The box was laid out for two lines of the message; this surface sets lines closer
    // together, and a third would show in part. Whole lines only, two at most.
    auto* clip = createChild("t1Clip", kTextClipDepth);
    clip->setPosition(kTextX, kTextY);
    clip->graphics().beginFill(0x000000, 100);
    clip->graphics().drawRect(0, 0, kTextWidth, std::min(kTextHeight, kTextGutter + 2 * t1_->lineHeight()));
    clip->graphics().endFill();
    t1_->setMask(clip);

    auto* close = createChild<TitleButton>(
        "close", kCloseDepth, TitleButton::Glyph::Close, [this] { destory(); }, kCloseFace);
    close->setPosition(179.75, 13.95);

    ok_ = createChild<FaceButton>("ok", kOkDepth, QStringLiteral("确 定"));
    ok_->setX(57);
    ok_->setOnRelease([this] { destory(); });
    addFocusRing(*ok_, QRectF(0, 0, ButtonFace::kWidth, ButtonFace::kHeight), -1, [this](bool in) {
        if (in) return;
        if (auto* modal = dynamic_cast<ModalArea*>(modal_.get())) modal->keepFocus();
    }, RingStyle::DottedInside);

    addCleanUp([this] {
        if (surface::DisplayObject* modal = modal_.get()) modal->remove();
        // The keys go to the field the message is about, else back to where they were
        // before it came.
        surface::DisplayObject* next = focusAfter_.get();
        if (!next) next = focusBefore_.get();
        if (next && next->stage()) next->stage()->setFocusObject(next);
    });
}

window* window::show(surface::Stage& stage, const QString& t) {
    surface::DisplayObject* win = StageLayers::win(stage);
    if (!win) return nullptr;
    auto* w = win->createChild<window>(kSymbol, kDepth);
    w->setPosition(kX, kY);
    w->h(kHeight);
    w->t(t);
    return w;
}

void window::onLoad() {
    createModalArea();
    drawBg();
    setTitle();
    setBtn();
    drager_->setOnPress([this] { startDragging(); });
    drager_->setOnRelease([this] { stopDrag(); });
    drager_->setOnReleaseOutside([this] { stopDrag(); });
    if (stage())
        if (BusyIndicator* calLoader = StageLayers::calLoader(*stage())) calLoader->setVisible(false);
    if (auto* modal = dynamic_cast<ModalArea*>(modal_.get())) modal->holdFocusOn(ok_);
    if (surface::Stage* s = stage())
        s->addKeyListener(
            [this](int key, int, const QString&) {
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space)
                    destory();
                // Modal: nothing behind hears a key.
                return true;
            },
            this);
}

void window::createModalArea() {
    surface::DisplayObject* win = parent();
    if (!win || !isAlive()) return;
    // Takes depth 0, closing whatever pop-up was open there (an area of this window's
    // own, made before, goes without closing the window).
    if (!modal_.get() && stage()) focusBefore_ = stage()->focusObject();
    const int serial = ++modalSerial_;
    modal_ = win->createChild<ModalArea>("modal_mc", 0);
    // The area and the window go together, whichever goes first.
    modal_->addDestroyHook([self = weak<window>(), serial] {
        if (window* w = self.get(); w && w->modalSerial_ == serial) w->close();
    });
}

void window::drawBg() {
    auto* line1 = container_->createChild("line1", 0);
    line1->setPosition(0.5, 0.5);
    Dessin::arrondisPlace(*line1, 0, 0, kWidth - 1, _h, 3, kFrameEdge, 100);
    auto* line2 = container_->createChild("line2", 1);
    line2->setPosition(0.5, 0.5);
    Dessin::arrondisPlace(*line2, 0.5, 0.5, kWidth - 2, _h - 1, 2, palette::kWhite, 100);
    Dessin::arrondisPlace(*container_->createChild("bg", 2), 0, 0, kWidth, kTitleHeight, 3, palette::kGreen, 100);
    Dessin::arrondisPlace(*container_->createChild("clr", 3), 1, 1, kWidth - 2, kTitleHeight - 2, 2, kTitleFace, 100);
}

void window::setTitle() { t1_->setText(_t); }

void window::setBtn() { ok_->setY(_h - 8 - ok_->height()); }

void window::destory() { close(); }

void window::startDragging() {
    // The title bar never leaves what the calculator shows: dragged out of the window's
    // shape it could not be grabbed again, and the modal area would lock the calculator
    // for good. The box around the shown panels keeps at least part of it in sight.
    surface::Stage* s = stage();
    surface::DisplayObject* win = parent();
    if (!s || !win) return;
    QRectF area = shownArea(*s, win);
    if (area.width() < kWidth || area.height() < kTitleHeight)
        area = QRectF(0, 0, surface::Stage::kSurfaceWidth, surface::Stage::kSurfaceHeight);
    const QPointF topLeft = win->globalToLocal(area.topLeft());
    const QPointF bottomRight = win->globalToLocal(area.bottomRight());
    startDrag(false, QRectF(topLeft, bottomRight - QPointF(kWidth, kTitleHeight)));
}

}  // namespace vnl::components
