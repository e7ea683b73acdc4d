// Internal state of a Stage, shared by the surface's own sources only.
#pragma once

#include "surface/stage.h"
#include "surface/text_field.h"

#include <QElapsedTimer>

#include <deque>
#include <optional>

namespace surface {

// Only stage.cpp makes, drives and destroys the tree: the other sources leave Qt's
// accessibility headers out.
class AccessibleTree;

// Calls a copy of a callback, so that the callback may replace or clear itself
// (or kill its object) while it runs.
template <class F, class... A>
void callCopy(const F& f, A&&... args) {
    if (!f) return;
    F copy = f;
    copy(std::forward<A>(args)...);
}

struct Stage::Impl {
    using PointerHandler = DisplayObject::PointerHandler;

    explicit Impl(Stage* stage);
    ~Impl();

    Stage* q;

    // time
    std::function<std::int64_t()> clock;
    QElapsedTimer elapsed;
    std::unique_ptr<TickSource> tickSource;
    bool ticking = false;
    std::function<void()> settled;
    std::vector<std::function<void()>> deferred;

    // listeners
    ListenerId nextId = 1;
    struct FrameEntry {
        ListenerId id;
        std::function<void()> fn;
    };
    std::vector<FrameEntry> frameListeners;
    struct MouseEntry {
        ListenerId id;
        MouseListener listener;
        bool owned;
        Weak<DisplayObject> owner;
    };
    std::vector<MouseEntry> mouseListeners;
    std::vector<Weak<DisplayObject>> tickers;

    // lifetime
    std::deque<Weak<DisplayObject>> loadQueue;
    std::vector<std::unique_ptr<DisplayObject>> graveyard;
    int eventDepth = 0;

    // pointer
    Weak<DisplayObject> pressed;
    bool pressedOver = false;
    Weak<TextField> selecting;
    Weak<DisplayObject> dragged;
    QPointF dragOffset;
    std::optional<QRectF> dragLimits;

    // keyboard
    Weak<DisplayObject> focus;
    // The object that has heard its focus-in and not yet its focus-out; it lags behind
    // `focus` while a focus-out handler runs (and may move the focus elsewhere).
    Weak<DisplayObject> focusTold;
    struct KeyEntry {
        ListenerId id;
        DisplayObject::KeyHandler handler;
        bool owned;
        Weak<DisplayObject> owner;
    };
    std::vector<KeyEntry> keyListeners;
    Weak<DisplayObject> keyTarget;
    // Moves the focus (already judged acceptable) and tells the objects concerned.
    bool moveFocus(DisplayObject* to);

    Backdrop backdrop = Backdrop::Key;

    std::unique_ptr<AccessibleTree> accessibility;

    // clipboards: the host's, else these
    ClipboardHandler clipboard;
    QString ownClipboard[2];

    // host channels
    std::function<void(const QString&, const QString&)> shellHandler;
    OpenUrlHandler urlHandler;

    // Bumped by every change that can move what lies under the pointer; the
    // hover check after a frame is skipped while neither it nor the pointer moved.
    std::uint64_t changeSerial = 1;
    std::uint64_t hoverSerial = 0;
    QPointF hoverPoint;

    // repaint bookkeeping
    QRegion dirty;
    std::vector<Weak<DisplayObject>> pending;
    // Objects that serve (or served) as masks: a change above one of them moves
    // the window of what it clips, wherever that stands in the tree.
    std::vector<Weak<DisplayObject>> masks;

    // An entry point's scope: when the outermost one ends, the load steps run,
    // the hover state is brought up to date and dead objects are freed.
    struct Scope {
        explicit Scope(Impl* impl) : d(impl) { ++d->eventDepth; }
        ~Scope() { d->leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Impl* d;
    };
    void leave();

    // Starts the tick source when frames have work; stops it when they have none.
    void wantTicks();
    void settleTicks();
    bool needsTicks() const;

    void drainLoads();
    void updateHover();
    void updateCursor();
    void objectChanged(DisplayObject* o);
    QRectF paintedRect(const DisplayObject* o) const;
    void addDirty(const QRectF& r);
    void dragTo(QPointF stagePoint);
    // Named after the MouseListener callback that each one reaches.
    enum class MouseEvent { Down, Move, Up, Wheel };
    // `inside`: a press made on that object without the pointer (see Stage::activate);
    // listeners owned by it or an ancestor are not told, as a pointer already over it
    // would have disarmed their watch for presses outside.
    void dispatchMouse(MouseEvent event, int delta = 0, const DisplayObject* inside = nullptr);
    DisplayObject* findTarget(DisplayObject* node, QPointF p, const QTransform& parentT, bool ancestorTakes) const;
    void paintNode(const DisplayObject* node, QPainter& painter, const QTransform& base, const QTransform& parentT,
                   double opacity, const QRectF& cull, int& painted) const;
};

}  // namespace surface
