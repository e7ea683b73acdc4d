#pragma once
// The widget that shows the calculator's surface: it paints the stage's frames, drives
// its 30-per-second tick (only while the stage has work for it) and hands it the
// pointer and the keyboard.

#include <QImage>
#include <QInputMethodEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace surface {
class Stage;
}

namespace host {

class SurfaceView : public QWidget {
    Q_OBJECT
public:
    SurfaceView(surface::Stage& stage, QWidget* parent = nullptr);
    ~SurfaceView() override;

    surface::Stage& stage() const { return stage_; }
    // Gives the stage its tick source (the surface comes alive when the window
    // initialises); the stage runs it only while frames have work.
    void start();
    // Paints what changed since the last frame and shows it.
    void present();
    // The pixels that are not the colour key, as of the last frame.
    const QRegion& opaqueRegion() const { return opaque_; }
    const QImage& frame() const { return frame_; }
    // Whether the window blends the frame with what lies beneath it by its alpha (a
    // compositing desktop): edges keep their coverage; otherwise they are made opaque
    // for a hard-edged shape.
    void setTranslucent(bool translucent);
    bool translucent() const { return translucent_; }
    // Ends a press the surface holds without a release over anything (the window
    // manager has taken the pointer to move the window).
    void abandonPress();
    // The caret of the focused field blinks (the view calls this twice a second); any
    // key or press shows it again at once.
    void blinkCaret();
    // Whether the caret's timer runs: only while a field has the focus in the active
    // window, so that an idle window without one never wakes.
    bool caretBlinking() const { return blinker_.isActive(); }
    // What an input method asks of the focused field: its text, caret and selection,
    // and the caret's box in the view's pixels for the candidate window.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // The see-through part of the frame changed.
    void opaqueRegionChanged(const QRegion& opaque);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    // Input methods: what they commit is typed into the focused field; what they are
    // composing shows at its caret.
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The stage's menu for a right click at `at` (surface pixels), shown at `global`.
    void showContextMenu(QPointF at, QPoint global);

    void showCaret();
    // Starts or stops the caret's timer for the focus and the window's activation.
    void followFocus();
    // Input methods are on while a field has the focus, and learn where its caret is.
    void followInputMethod();
    // A composition still open when the pointer acts elsewhere is committed first.
    void commitComposition();
    // What an entry point of the stage left changed is painted soon, once.
    void schedulePresent();
    // The stage's deferred work runs once the frame it waited for is on the screen.
    void scheduleDeferredWork();
    // Queues fn unless the call `posted` marks is queued already.
    void postOnce(bool& posted, std::function<void()> fn);

    surface::Stage& stage_;
    QTimer blinker_;
    bool presentPosted_ = false;
    bool deferredPosted_ = false;
    bool caretOn_ = true;
    bool screenWatched_ = false;
    bool translucent_ = false;
    // Wheel turn not yet worth a whole line (eighths of a degree, as Qt gives them).
    int wheelRest_ = 0;
    QImage frame_;
    QRegion opaque_;
    // The caret box the input method was last told of (widget pixels).
    QRect imCaret_;
};

// The stage pixels of `rect` (stage coordinates) that a frame at any device pixel ratio
// shows: drawn at least half over at their centre, and not exactly the colour key.
QRegion opaquePixels(const QImage& frame, const QRect& rect);
// Within stage rectangle `rect` of a frame drawn over a clear backdrop: every pixel the
// drawing covers only partly takes the drawing's own colour, opaque (what the window's
// hard-edged shape shows of it), and uncovered ones turn black.
void showCoveredAsOpaque(QImage& frame, const QRect& rect);
// Within stage rectangle `rect` of such a frame shown with its alpha: pixels of exactly the
// colour key become fully transparent, as see-through as the shape makes them elsewhere.
void clearKeyPixels(QImage& frame, const QRect& rect);

}  // namespace host
