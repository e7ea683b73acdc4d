// The stage: root of the display list, frame tick, clock, input entry points,
// keyboard focus, outgoing host requests and rendering.
#pragma once

#include "surface/context_menu.h"
#include "surface/display_object.h"

#include <QImage>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class QPainter;

namespace surface {

class TextField;
class AccessibleTree;

// Drives Stage::tick() 30 times a second while the stage has work for it: the
// stage starts it when something needs frames and stops it when nothing does, so
// that an idle window never wakes. Tests call tick() themselves and need none.
class TickSource {
public:
    virtual ~TickSource() = default;
    // Calls onTick framesPerSecond times a second until stop(); a second start()
    // replaces the first.
    virtual void start(std::function<void()> onTick, int framesPerSecond) = 0;
    virtual void stop() = 0;
};

// A QTimer-based tick source (needs a running Qt event loop).
std::unique_ptr<TickSource> makeQtTickSource();

// A clock that tests advance by hand.
class ManualClock {
public:
    std::int64_t now() const { return *ms_; }
    void advance(std::int64_t ms) { *ms_ += ms; }
    void set(std::int64_t ms) { *ms_ = ms; }
    // For Stage::setClock; stays valid after this ManualClock is gone.
    std::function<std::int64_t()> source() const {
        auto ms = ms_;
        return [ms] { return *ms; };
    }

private:
    std::shared_ptr<std::int64_t> ms_ = std::make_shared<std::int64_t>(0);
};

// Global mouse listener: called for every pointer event wherever it happens,
// before the objects' own handlers. Any member may be left empty. The wheel
// delta is in lines, positive when the wheel turns away from the user (the host
// gives 3 per notch).
struct MouseListener {
    std::function<void()> onMouseDown = {};
    std::function<void()> onMouseMove = {};
    std::function<void()> onMouseUp = {};
    std::function<void(int delta)> onMouseWheel = {};
};

enum class Cursor { Arrow, Hand, IBeam };

class Stage {
public:
    static constexpr int kStageWidth = 705;
    static constexpr int kStageHeight = 448;
    static constexpr int kSurfaceWidth = 706;
    static constexpr int kSurfaceHeight = 448;
    static constexpr int kFramesPerSecond = 30;
    // What shows where nothing is painted (the host's colour key).
    static constexpr Rgb kBackground = 0x00FF00;

    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The root object (origin = stage top-left, never removed).
    DisplayObject* root() const { return root_.get(); }
    int width() const { return kStageWidth; }
    int height() const { return kStageHeight; }
    // Finds an object by dotted path from the root ("mainUI.panelA"); nullptr if absent.
    DisplayObject* find(std::string_view path) const;

    // ---- time ------------------------------------------------------------------
    // Millisecond clock (default: monotonic time since the stage was made).
    void setClock(std::function<std::int64_t()> nowMs);
    std::int64_t nowMs() const;
    // Sets (or replaces) the source that calls tick() 30 times a second. The source
    // runs only while frames have work: an object with a tick, a frame listener or a
    // queued load step; it is stopped when an entry point or a frame ends with none.
    void setTickSource(std::unique_ptr<TickSource> source);
    // Whether the tick source is running (always false without one).
    bool ticking() const;
    // Whether frames have work now (what keeps the tick source running).
    bool needsTicks() const;
    // One frame: frame listeners, then the objects' ticks (each in the order it
    // was set), then the load steps queued meanwhile and the roll-over/out that
    // moved objects cause under a still pointer. Works with or without a source.
    void tick();
    std::uint64_t frameCount() const { return frames_; }

    using ListenerId = std::uint64_t;
    // Called at the start of every frame until removed.
    ListenerId addFrameListener(std::function<void()> fn);
    void removeFrameListener(ListenerId id);

    // Runs fn as an event of its own (for work that starts outside the stage's
    // input and ticks, such as a finished network request or the start-up), then
    // runs the queued load steps.
    void run(const std::function<void()>& fn);
    // Runs the queued load steps now (they also run after every entry point).
    void runLoadSteps();
    // Work that can wait until the frame in hand has been shown, such as building a
    // part that is still out of sight. The host runs it once it has painted that
    // frame; runDeferred() runs it sooner wherever it is needed first.
    void deferPastFrame(std::function<void()> job);
    bool hasDeferred() const;
    // Runs the work deferred so far, in the order it came, each job as an event of its
    // own; work it defers in turn waits for the next frame.
    void runDeferred();
    // Called when an outermost entry point (input, tick, run, focus change) has
    // finished: the host repaints what it left changed and follows the focus, even
    // when no frame is coming.
    void setSettledHandler(std::function<void()> fn);

    // ---- pointer ---------------------------------------------------------------
    // Stage coordinates. A button press or release; a move with or without a button.
    // Shift held on a press into the focused field extends its selection.
    void pointerPress(QPointF p, int modifiers = 0);
    void pointerMove(QPointF p);
    void pointerRelease(QPointF p);
    // delta: lines, positive away from the user.
    void wheel(QPointF p, int delta);
    // A right press at p: a text field under it takes the focus (keeping its caret and
    // selection), then the menu at p is returned as contextMenuAt(p) gives it.
    MenuItems contextPress(QPointF p);
    // A middle press at p (X11 paste): an input field under it takes the focus, its
    // caret goes to p and the primary selection is inserted there as the user's input
    // (over the whole text where a click would select it all).
    void middlePress(QPointF p);
    // A click on `object` wherever it is, as assistive technology asks for one: the
    // mouse listeners hear a press and a release at its centre (but for those owned by the
    // object or an ancestor: a pop-up's watch for presses outside it), and its own press
    // and release handlers run, whatever lies above it.
    void activate(DisplayObject* object);
    // The pointer leaves the surface (rolls out what it was over).
    void pointerLeave();
    // Off the surface (-1e6, -1e6) before the first pointer event and after pointerLeave.
    QPointF pointer() const { return pointer_; }
    bool buttonDown() const { return buttonDown_; }
    // The object that would take a press at p, or nullptr.
    DisplayObject* pointerTargetAt(QPointF p) const;
    // The object under the pointer now (after the last pointer event).
    DisplayObject* hovered() const { return hovered_.get(); }
    Cursor cursor() const { return cursor_; }
    void setCursorChanged(std::function<void(Cursor)> fn) { cursorChanged_ = std::move(fn); }

    // Global mouse listeners. With an owner, the listener ends when the owner dies.
    // A listener added during an event is first called for the next event.
    ListenerId addMouseListener(MouseListener listener, DisplayObject* owner = nullptr);
    void removeMouseListener(ListenerId id);

    // ---- keyboard --------------------------------------------------------------
    // A key (Qt::Key), its modifiers (Qt::KeyboardModifiers as int) and the text it
    // types. The key listeners hear it first; then Tab / Shift+Tab (without Ctrl or Alt)
    // move the focus along focusOrder(); then the focused field edits with it (Ctrl+A
    // selects all), and what it leaves goes to the key handlers of the focused object and
    // its ancestors, or with no focus, of the key target and its ancestors. Returns true
    // when the key was used.
    bool keyPress(int key, int modifiers = 0, const QString& text = {});
    // Pastes into the focused field (filtered by its restriction and limit).
    void paste(const QString& text);
    // What a copy takes: the focused field's selection, or when it holds none, the copy
    // text of the topmost visible object on the stage that has a non-empty one (see
    // DisplayObject::setCopyText). Cut takes only a selection and deletes it (a user edit).
    QString copySelection() const;
    QString cutSelection();
    TextField* focus() const;
    // Gives the keyboard focus to a field (nullptr removes it). Disabled, invisible
    // or Static fields cannot take it: returns false.
    bool setFocus(TextField* field);
    // Fields in the tab order (tabIndex >= 0, enabled, selectable, visible on the stage).
    std::vector<TextField*> tabOrder() const;
    // The object holding the keyboard focus: a text field (then also focus()) or a
    // focusable control; nullptr for none.
    DisplayObject* focusObject() const;
    // Gives the focus to a text field (as setFocus does) or to a focusable control that
    // is enabled and visible on the stage; nullptr removes it. False when refused.
    bool setFocusObject(DisplayObject* object);
    // What Tab visits: the fields of tabOrder() and the focusable, enabled controls with a
    // tab index, visible on the stage, by ascending index, ties in tree order.
    std::vector<DisplayObject*> focusOrder() const;
    // Hears every key before the focus does, the newest first, until one uses it: what an
    // open list or pop-up takes while it is up. With an owner, it ends when the owner dies.
    ListenerId addKeyListener(DisplayObject::KeyHandler handler, DisplayObject* owner = nullptr);
    void removeKeyListener(ListenerId id);
    // Where keys go while nothing holds the focus (and on up its ancestors).
    void setKeyTarget(DisplayObject* object);

    // ---- clipboard and context menus -------------------------------------------
    // The host's clipboards; without a handler the stage keeps a clipboard of its own
    // (for tests).
    void setClipboardHandler(ClipboardHandler handler);
    QString clipboardText(ClipboardMode mode = ClipboardMode::Clipboard) const;
    void setClipboardText(const QString& text, ClipboardMode mode = ClipboardMode::Clipboard);
    // What a right click at p offers: the menu of the topmost visible object whose box
    // holds p and that has a menu; empty for none. The host shows it and runs the chosen
    // item with run().
    MenuItems contextMenuAt(QPointF p) const;

    // ---- host requests ---------------------------------------------------------
    // Shell command to the host (the calculator's "ffish_run" + argument).
    void setShellCommandHandler(std::function<void(const QString& command, const QString& arg)> fn);
    void shellCommand(const QString& command, const QString& arg);
    // Open an address in the browser ("_blank": a new window). The handler hands the
    // address on and calls `failed` when nothing could open it (no program to open it
    // with, or the one started gave up), at once or later. The stage then runs the
    // caller's onFailure, once, as an event of its own, unless the stage is gone by then;
    // with no handler at all the address fails at once.
    using OpenUrlHandler =
        std::function<void(const QString& url, const QString& window, std::function<void()> failed)>;
    void setOpenUrlHandler(OpenUrlHandler fn);
    void openUrl(const QString& url, const QString& window = QStringLiteral("_blank"),
                 std::function<void()> onFailure = {});

    // ---- rendering -------------------------------------------------------------
    // The area changed since the last call (stage pixels, whole-pixel rectangles),
    // and forgets it. Empty when nothing changed.
    QRegion takeDirtyRegion();
    // True when something waits to be repainted.
    bool hasDirty() const;
    // Marks the whole surface for repainting.
    void invalidateAll();
    // What shows where nothing is painted: the colour key (the default), or nothing at
    // all (transparent), so that pixels the drawing only partly covers keep the drawing's
    // own colour with their coverage as alpha instead of a blend with the key.
    enum class Backdrop { Key, Clear };
    void setBackdrop(Backdrop backdrop);
    Backdrop backdrop() const;
    // Paints the backdrop and the tree inside `region` (stage pixels, clipped to it). The
    // painter's origin must be the surface's top-left; on a device with a pixel ratio
    // above 1 everything is drawn at the device's resolution, each object's origin on a
    // whole device pixel so that its one-pixel lines stay sharp.
    void render(QPainter& painter, const QRegion& region) const;
    // takeDirtyRegion() and render() into `image`, of 706 x 448 stage pixels at `ratio`
    // device pixels each (made anew, and wholly painted, when missing or of another
    // size or ratio). Returns the repainted region in stage pixels; an idle frame paints
    // nothing and returns an empty region.
    QRegion renderInto(QImage& image, qreal ratio = 1.0);
    // A fresh image of everything at `ratio` (does not touch the dirty region).
    QImage renderFull(qreal ratio = 1.0) const;
    // Statistics of the last render(): objects whose content was painted.
    int lastPaintedCount() const { return lastPainted_; }

    // ---- accessibility ---------------------------------------------------------
    // The described objects as assistive technology sees them (see AccessibleTree).
    AccessibleTree& accessibility() const;

    // ---- services --------------------------------------------------------------
    // What the program keeps per stage for the objects on it to find (one of each
    // type), without the stage knowing what it is. The stage owns it and lets it go
    // after the whole tree has died, so objects may still reach it as they die.
    template <class T>
    T& provide(std::shared_ptr<T> service) {
        T& held = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return held;
    }
    // The service of type T, or nullptr.
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Lets the service of type T go (at once).
    template <class T>
    void withdraw() {
        services_.erase(std::type_index(typeid(T)));
    }

    // ---- inspection ------------------------------------------------------------
    // One line per object, indented by depth in the tree:
    //   name@depth (x, y)[ hidden][ mask][ text="..."]
    // positions rounded to 2 decimals; texts for text fields.
    QString dump(const DisplayObject* from = nullptr) const;

private:
    friend class DisplayObject;
    friend class TextField;
    friend class Graphics;
    friend class AccessibleTree;
    struct Impl;
    // Declared first, so destroyed last: after the tree and everything it reached.
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::unique_ptr<Impl> d_;
    std::unique_ptr<DisplayObject> root_;

    // Fields touched from the inline accessors above.
    QPointF pointer_{-1e6, -1e6};  // off the surface until the first pointer event
    bool buttonDown_ = false;
    Weak<DisplayObject> hovered_;
    Cursor cursor_ = Cursor::Arrow;
    std::function<void(Cursor)> cursorChanged_;
    std::uint64_t frames_ = 0;
    mutable int lastPainted_ = 0;
};

}  // namespace surface
