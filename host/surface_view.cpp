#include "surface_view.h"

#include <QBitmap>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include "host_geometry.h"
#include "surface/stage.h"

namespace host {

QRegion opaquePixels(const QImage& frame, const QRect& rect) {
    const QRect r = rect.intersected(frame.rect());
    if (r.isEmpty()) return {};
    const QImage part = frame.copy(r).convertToFormat(QImage::Format_RGB32);
    const QImage mask = part.createMaskFromColor(0xFF000000u | kColourKey, Qt::MaskOutColor);
    return QRegion(QBitmap::fromImage(mask)).translated(r.topLeft());
}

SurfaceView::SurfaceView(surface::Stage& stage, QWidget* parent) : QWidget(parent), stage_(stage) {
    setFixedSize(kWindowWidth, kWindowHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(1000 / surface::Stage::kFramesPerSecond);
    connect(&ticker_, &QTimer::timeout, this, [this] {
        stage_.tick();
        present();
    });
    stage_.setCursorChanged([this](surface::Cursor c) {
        setCursor(c == surface::Cursor::Hand    ? Qt::PointingHandCursor
                  : c == surface::Cursor::IBeam ? Qt::IBeamCursor
                                                : Qt::ArrowCursor);
    });
    present();
}

void SurfaceView::start() { ticker_.start(); }

void SurfaceView::present() {
    const QRegion painted = stage_.renderInto(frame_);
    if (painted.isEmpty()) return;
    QRegion opaque = opaque_.subtracted(painted);
    for (const QRect& r : painted) opaque += opaquePixels(frame_, r);
    update(painted);
    if (opaque != opaque_) {
        opaque_ = opaque;
        emit opaqueRegionChanged(opaque_);
    }
}

void SurfaceView::abandonPress() {
    stage_.pointerRelease(QPointF(-kWindowWidth, -kWindowHeight));
    present();
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r, frame_, r);
}

void SurfaceView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    stage_.pointerPress(event->position());
    present();
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event) {
    stage_.pointerMove(event->position());
    present();
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    stage_.pointerRelease(event->position());
    present();
}

void SurfaceView::wheelEvent(QWheelEvent* event) {
    // Three lines per notch of 120.
    const int lines = event->angleDelta().y() * 3 / 120;
    if (lines != 0) stage_.wheel(event->position(), lines);
    present();
}

void SurfaceView::leaveEvent(QEvent*) {
    stage_.pointerLeave();
    present();
}

void SurfaceView::keyPressEvent(QKeyEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->matches(QKeySequence::Paste)) {
        stage_.paste(clipboard->text());
    } else if (event->matches(QKeySequence::Copy)) {
        const QString text = stage_.copySelection();
        if (!text.isEmpty()) clipboard->setText(text);
    } else if (event->matches(QKeySequence::Cut)) {
        const QString text = stage_.cutSelection();
        if (!text.isEmpty()) clipboard->setText(text);
    } else {
        stage_.keyPress(event->key(), static_cast<int>(event->modifiers()), event->text());
    }
    present();
}

// Tab moves between the surface's own fields, not between widgets.
bool SurfaceView::focusNextPrevChild(bool) { return false; }

}  // namespace host
