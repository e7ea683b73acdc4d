#include "surface_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "host_geometry.h"
#include "surface/accessible_tree.h"
#include "surface_view_accessible.h"
#include "surface/stage.h"
#include "surface/text_field.h"

namespace host {

namespace {

// A pixel of exactly the colour key, drawn opaque: see-through by the rule of the key.
bool isKey(QRgb pixel) { return qAlpha(pixel) == 255 && (pixel & 0xFFFFFFu) == kColourKey; }

// The device pixels that show stage pixel (x, y)'s centre.
QPoint devicePixel(int x, int y, qreal ratio) {
    return QPoint(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio));
}

}  // namespace

QRegion opaquePixels(const QImage& frame, const QRect& rect) {
    const qreal ratio = frame.devicePixelRatio();
    const QRect logical(0, 0, qRound(frame.width() / ratio), qRound(frame.height() / ratio));
    const QRect r = rect.intersected(logical);
    if (r.isEmpty()) return {};
    const QImage image = frame.format() == QImage::Format_ARGB32_Premultiplied || frame.format() == QImage::Format_ARGB32
                             ? frame
                             : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect device = image.rect();
    // A stage pixel shows when the drawing covers at least half of the device pixel at its
    // centre and is not the key; runs of them, row by row, in the banded order setRects wants.
    const auto shown = [&](int x, int y) {
        const QPoint p = devicePixel(x, y, ratio);
        if (!device.contains(p)) return false;
        const QRgb pixel = reinterpret_cast<const QRgb*>(image.constScanLine(p.y()))[p.x()];
        return qAlpha(pixel) >= 128 && !isKey(pixel);
    };
    std::vector<QRect> runs;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int x = r.left();
        while (x <= r.right()) {
            while (x <= r.right() && !shown(x, y)) ++x;
            const int start = x;
            while (x <= r.right() && shown(x, y)) ++x;
            if (x > start) runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

namespace {

// The device pixels of a frame that stage rectangle `rect` touches.
QRect deviceRect(const QImage& frame, const QRect& rect) {
    const qreal ratio = frame.devicePixelRatio();
    return QRect(QPoint(qFloor(rect.left() * ratio), qFloor(rect.top() * ratio)),
                 QPoint(qCeil((rect.right() + 1) * ratio) - 1, qCeil((rect.bottom() + 1) * ratio) - 1))
        .intersected(frame.rect());
}

}  // namespace

void showCoveredAsOpaque(QImage& frame, const QRect& rect) {
    if (frame.format() != QImage::Format_ARGB32_Premultiplied) return;
    const QRect device = deviceRect(frame, rect);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = device.left(); x <= device.right(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 255) continue;
            // Nothing drawn: black, which the window's shape hides. Partly covered: the
            // drawing's own colour, never a blend with what lies behind the window.
            line[x] = alpha == 0 ? qRgb(0, 0, 0) : qUnpremultiply(pixel) | 0xFF000000u;
        }
    }
}

void clearKeyPixels(QImage& frame, const QRect& rect) {
    if (frame.format() != QImage::Format_ARGB32_Premultiplied) return;
    const QRect device = deviceRect(frame, rect);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = device.left(); x <= device.right(); ++x)
            if (isKey(line[x])) line[x] = 0;
    }
}

namespace {

QClipboard::Mode clipboardMode(surface::ClipboardMode mode) {
    return mode == surface::ClipboardMode::Selection ? QClipboard::Selection : QClipboard::Clipboard;
}

// The view's frame clock: each tick is painted as soon as the stage has run it.
class ViewTickSource final : public surface::TickSource {
public:
    explicit ViewTickSource(SurfaceView& view) : view_(view) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &view_, [this] {
            // A copy: the tick may stop or restart this source.
            const std::function<void()> tick = onTick_;
            if (tick) tick();
            view_.present();
        });
    }
    void start(std::function<void()> onTick, int framesPerSecond) override {
        onTick_ = std::move(onTick);
        timer_.setInterval(1000 / std::max(1, framesPerSecond));
        timer_.start();
    }
    void stop() override { timer_.stop(); }

private:
    SurfaceView& view_;
    QTimer timer_;
    std::function<void()> onTick_;
};

}  // namespace

SurfaceView::SurfaceView(surface::Stage& stage, QWidget* parent) : QWidget(parent), stage_(stage) {
    setFixedSize(kWindowWidth, kWindowHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    blinker_.setInterval(530);
    connect(&blinker_, &QTimer::timeout, this, &SurfaceView::blinkCaret);
    installSurfaceViewAccessibility();
    stage_.accessibility().setHost({.interface = [this] { return QAccessible::queryAccessibleInterface(this); },
                                    .origin = [this] { return mapToGlobal(QPoint(0, 0)); },
                                    .shown = [this] {
                                        // The window's shape says what of the stage is on the screen.
                                        const QRegion shape = window()->mask();
                                        return shape.isEmpty() ? QRegion(rect())
                                                               : shape.translated(-mapTo(window(), QPoint(0, 0)));
                                    },
                                    .scale = [this] { return accessibleScale(*this); }});
    // Edges drawn over nothing keep their own colour: no blend with the key's green.
    stage_.setBackdrop(surface::Stage::Backdrop::Clear);
    stage_.setClipboardHandler({.text = [](surface::ClipboardMode mode) {
                                    return QGuiApplication::clipboard()->text(clipboardMode(mode));
                                },
                                .setText = [](const QString& text, surface::ClipboardMode mode) {
                                    QClipboard* clipboard = QGuiApplication::clipboard();
                                    // Without a primary selection (not X11) Qt would put it on the
                                    // ordinary clipboard.
                                    if (mode == surface::ClipboardMode::Selection && !clipboard->supportsSelection())
                                        return;
                                    clipboard->setText(text, clipboardMode(mode));
                                }});
    stage_.setCursorChanged([this](surface::Cursor c) {
        setCursor(c == surface::Cursor::Hand    ? Qt::PointingHandCursor
                  : c == surface::Cursor::IBeam ? Qt::IBeamCursor
                                                : Qt::ArrowCursor);
    });
    // Work that ends outside a frame (a finished request, a focus change) still shows.
    stage_.setSettledHandler([this] {
        followFocus();
        followInputMethod();
        if (stage_.hasDirty()) schedulePresent();
    });
}

SurfaceView::~SurfaceView() {
    stage_.setSettledHandler(nullptr);
    stage_.accessibility().setHost({});
    stage_.setTickSource(nullptr);
}

void SurfaceView::start() {
    stage_.setTickSource(std::make_unique<ViewTickSource>(*this));
    followFocus();
    followInputMethod();
}

void SurfaceView::schedulePresent() {
    postOnce(presentPosted_, [this] { present(); });
}

void SurfaceView::scheduleDeferredWork() {
    // Queued, so that it runs after the painted frame has been sent to the screen.
    if (stage_.hasDeferred()) postOnce(deferredPosted_, [this] { stage_.runDeferred(); });
}

void SurfaceView::postOnce(bool& posted, std::function<void()> fn) {
    if (posted) return;
    posted = true;
    QMetaObject::invokeMethod(
        this,
        [&posted, fn = std::move(fn)] {
            posted = false;
            fn();
        },
        Qt::QueuedConnection);
}

void SurfaceView::followFocus() {
    const bool blink = stage_.focus() != nullptr && isActiveWindow();
    if (blink == blinker_.isActive()) return;
    if (blink) {
        blinker_.start();
        return;
    }
    blinker_.stop();
    // A caret left hidden by the last blink would stay hidden.
    if (!caretOn_) {
        caretOn_ = true;
        if (surface::TextField* field = stage_.focus()) field->setCaretShown(true);
        present();
    }
}

namespace {

surface::TextField* editedField(const surface::Stage& stage) {
    surface::TextField* field = stage.focus();
    return field && field->kind() == surface::TextField::Kind::Input && field->enabled() ? field : nullptr;
}

}  // namespace

void SurfaceView::followInputMethod() {
    surface::TextField* field = editedField(stage_);
    const bool enabled = field != nullptr;
    // Qt tells the input method itself when this changes on the focused widget.
    if (testAttribute(Qt::WA_InputMethodEnabled) != enabled) setAttribute(Qt::WA_InputMethodEnabled, enabled);
    if (!enabled || !hasFocus()) return;
    const QRect caret = inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (caret == imCaret_) return;
    imCaret_ = caret;
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImSurroundingText | Qt::ImCursorPosition |
                                           Qt::ImAnchorPosition);
}

void SurfaceView::commitComposition() {
    surface::TextField* field = stage_.focus();
    if (!field || field->preedit().isEmpty()) return;
    // The input method answers with the composition as a commit (or drops it); either
    // way nothing stays shown that is not in the text.
    QGuiApplication::inputMethod()->commit();
    if (surface::TextField* still = stage_.focus()) still->setPreedit(QString(), 0);
}

void SurfaceView::inputMethodEvent(QInputMethodEvent* event) {
    surface::TextField* field = editedField(stage_);
    if (!field) {
        event->ignore();
        return;
    }
    int cursor = static_cast<int>(event->preeditString().size());
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor) cursor = a.start;
    // The commit is the user's input, through the same mapping, restriction and edit
    // rule as typing; the composition ends before it so the rule sees only the text.
    field->setPreedit(QString(), 0);
    if (!event->commitString().isEmpty()) stage_.paste(event->commitString());
    if (surface::TextField* still = editedField(stage_)) still->setPreedit(event->preeditString(), cursor);
    event->accept();
    showCaret();
    present();
    followInputMethod();
}

QVariant SurfaceView::inputMethodQuery(Qt::InputMethodQuery query) const {
    const surface::TextField* field = editedField(stage_);
    switch (query) {
    case Qt::ImEnabled: return field != nullptr;
    case Qt::ImCursorRectangle: {
        if (!field) return QRect();
        const QRectF local = field->caretRect();
        // Stage pixels are the view's pixels.
        const QRectF box(field->localToGlobal(local.topLeft()), field->localToGlobal(local.bottomRight()));
        return box.toAlignedRect();
    }
    case Qt::ImSurroundingText: return field ? field->text() : QString();
    case Qt::ImCursorPosition: return field ? field->caretIndex() : 0;
    case Qt::ImAnchorPosition:
        if (!field) return 0;
        return field->caretIndex() == field->selectionBegin() ? field->selectionEnd() : field->selectionBegin();
    case Qt::ImCurrentSelection: return field ? field->selectedText() : QString();
    default: return QWidget::inputMethodQuery(query);
    }
}

bool SurfaceView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Moved to a screen of another pixel ratio: the next frame is drawn wholly at it.
    if (event->type() == QEvent::Show && !screenWatched_ && window()->windowHandle()) {
        screenWatched_ = true;
        connect(window()->windowHandle(), &QWindow::screenChanged, this, [this] {
            stage_.invalidateAll();
            present();
        });
    }
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) followFocus();
    return handled;
}

void SurfaceView::blinkCaret() {
    surface::TextField* field = stage_.focus();
    if (!field) {
        followFocus();
        return;
    }
    caretOn_ = !caretOn_;
    field->setCaretShown(caretOn_);
    present();
}

void SurfaceView::showCaret() {
    caretOn_ = true;
    if (surface::TextField* field = stage_.focus()) field->setCaretShown(true);
    if (blinker_.isActive()) blinker_.start();  // a full period before the next blink
}

void SurfaceView::present() {
    // At the screen's own resolution: 2 device pixels a stage pixel on a screen of 200 %.
    const QRegion painted = stage_.renderInto(frame_, devicePixelRatioF());
    if (painted.isEmpty()) return;
    QRegion opaque = opaque_.subtracted(painted);
    for (const QRect& r : painted) {
        opaque += opaquePixels(frame_, r);
        if (translucent_)
            clearKeyPixels(frame_, r);
        else
            showCoveredAsOpaque(frame_, r);
    }
    update(painted);
    if (opaque != opaque_) {
        opaque_ = opaque;
        emit opaqueRegionChanged(opaque_);
    }
}

void SurfaceView::setTranslucent(bool translucent) {
    if (translucent == translucent_) return;
    translucent_ = translucent;
    // The frame holds edges made for the other kind of window: drawn again, wholly.
    stage_.invalidateAll();
    present();
}

void SurfaceView::abandonPress() {
    stage_.pointerRelease(QPointF(-kWindowWidth, -kWindowHeight));
    present();
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A translucent window's pixels are the frame's own, alpha and all.
    if (translucent_) painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The frame has the device's resolution: stage rectangle r is the frame's r scaled.
    const qreal ratio = frame_.devicePixelRatio();
    for (const QRect& r : event->region()) {
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        painter.drawImage(QRectF(r), frame_, source);
    }
    // A frame with changes still to present is not the one deferred work waits for.
    if (!presentPosted_) scheduleDeferredWork();
}

void SurfaceView::mousePressEvent(QMouseEvent* event) {
    commitComposition();
    if (event->button() == Qt::RightButton) return showContextMenu(event->position(), event->globalPosition().toPoint());
    if (event->button() == Qt::MiddleButton) {
        stage_.middlePress(event->position());
        showCaret();
        present();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    stage_.pointerPress(event->position(), static_cast<int>(event->modifiers()));
    showCaret();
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
    // Three lines per notch of 120. Fine wheels and touchpads send parts of a notch:
    // they add up, and a turn the other way starts afresh.
    constexpr int kPerLine = 120 / 3;
    const int angle = event->angleDelta().y();
    if ((angle > 0 && wheelRest_ < 0) || (angle < 0 && wheelRest_ > 0)) wheelRest_ = 0;
    wheelRest_ += angle;
    const int lines = wheelRest_ / kPerLine;
    wheelRest_ -= lines * kPerLine;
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
    showCaret();
    present();
}

void SurfaceView::showContextMenu(QPointF at, QPoint global) {
    // The press focuses a field under it first, so that its menu acts on it.
    const surface::MenuItems items = stage_.contextPress(at);
    present();
    if (items.empty()) return;
    QMenu menu(this);
    std::vector<QAction*> actions;
    for (const surface::MenuItem& item : items) {
        QAction* action = menu.addAction(item.label);
        action->setEnabled(item.enabled);
        actions.push_back(action);
    }
    QAction* chosen = menu.exec(global);
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen && items[i].run) stage_.run(items[i].run);
    showCaret();
    present();
}

// Tab moves between the surface's own fields, not between widgets.
bool SurfaceView::focusNextPrevChild(bool) { return false; }

}  // namespace host
