// The retained display list: objects with depth-keyed children, masks, pointer
// handlers, a per-frame tick and a deferred load step.
#pragma once

#include "surface/context_menu.h"
#include "surface/graphics.h"
#include "surface/weak.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace surface {

// What an object tells assistive technology (surface/accessible.h): only the sources
// that describe or read one include it.
struct Accessible;
class Stage;
class TextField;

namespace detail {
// Where the object under construction goes; set by createChild, consumed by the
// DisplayObject constructor so that a subclass can already build children in its
// own constructor.
struct Placement {
    Stage* stage = nullptr;
    class surface::DisplayObject* parent = nullptr;
    std::string name;
    int depth = 0;
};
void pushPlacement(Placement p);
}  // namespace detail

// A node of the display list.
//
// Ownership: the parent owns its children, one child per depth; the Stage owns the
// root. Objects are only made through createChild (or createTextField) on their
// parent; derive from DisplayObject for a component with its own construction
// (its constructor may create children; `this` already sits under its parent then,
// but the parent's lookup by name finds it only once createChild has returned).
//
// Death: placing a child at an occupied depth, remove(), removeChild() or the death
// of an ancestor removes the object from the tree at once: its tick, load step,
// pointer handlers, global mouse listeners it owns and destroy hooks end, Weak
// handles to it empty, and its children die with it. Its memory is released after
// the event or tick being handled has returned, so a handler may remove its own
// object (or an ancestor) safely.
class DisplayObject {
public:
    using Callback = std::function<void()>;

    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // ---- identity and tree ------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string name);
    int depth() const { return depth_; }
    DisplayObject* parent() const { return parent_; }
    Stage* stage() const { return stage_; }
    // False once the object has died (see above).
    bool isAlive() const { return static_cast<bool>(life_); }
    // Path of names from the root, dotted ("mainUI.panelA.top"); the root is "".
    std::string path() const;

    // Creates a T (default: a plain DisplayObject) named `name` at `depth`,
    // constructed with `args`. An object already at that depth dies first. The
    // new object's load step is queued; it runs after the current handler returns.
    template <class T = DisplayObject, class... Args>
    T* createChild(std::string name, int depth, Args&&... args) {
        prepareDepth(depth);
        detail::pushPlacement({stage_, this, std::move(name), depth});
        std::unique_ptr<T> object(new T(std::forward<Args>(args)...));
        T* raw = object.get();
        adopt(std::move(object));
        return raw;
    }
    // A text field with its box at (x, y), width x height (see TextField).
    TextField* createTextField(std::string name, int depth, double x, double y, double width, double height);

    // The child of that name (the lowest depth wins when several share it), or nullptr.
    DisplayObject* child(std::string_view name) const;
    // Same as child(name) cast to T (nullptr when absent or of another class).
    template <class T>
    T* childAs(std::string_view name) const {
        return dynamic_cast<T*>(child(name));
    }
    DisplayObject* childAt(int depth) const;
    // Children in depth order, lowest (drawn first) to highest.
    std::vector<DisplayObject*> children() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // One above the highest depth in use, 0 when there are no children.
    int nextHighestDepth() const;
    // Kills the child at that depth; false when there is none.
    bool removeChild(int depth);
    // Kills this object (the root cannot be removed).
    void remove();
    // Moves this object to another depth of its parent; an object there takes this
    // object's old depth (nothing dies).
    void swapDepths(int depth);

    // A Weak handle to this object.
    template <class T = DisplayObject>
    Weak<T> weak() {
        return Weak<T>(static_cast<T*>(this));
    }
    // Shared token whose expiry marks death (used by Weak).
    std::shared_ptr<const void> lifeToken() const { return life_; }

    // ---- placement and appearance ----------------------------------------------
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    // Scale factors, 1 = 100 %.
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double s);
    void setScaleY(double s);
    void setScale(double sx, double sy);
    // Degrees, clockwise on screen.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    // 0 to 100; multiplies down the tree. Alpha 0 paints nothing but still takes the pointer.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // An invisible object neither paints nor takes the pointer, nor do its children.
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    // Animation access by property name: "_x", "_y", "_alpha", "_xscale" and
    // "_yscale" (percent), "_rotation", "_visible" (0 or 1), and read-only
    // "_width", "_height" (bounds in the parent's coordinates). Unknown names read
    // NaN and setProperty returns false.
    double property(std::string_view name) const;
    bool setProperty(std::string_view name, double value);

    // ---- drawing and masks -----------------------------------------------------
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // Clips this object (painting and pointer) to the shape of `mask`: the fills of
    // the mask and its children, where the mask stands in the tree. The mask itself
    // is then not painted. nullptr removes the mask. A mask that dies clears itself.
    void setMask(DisplayObject* mask);
    DisplayObject* mask() const { return mask_.get(); }
    // True while this object serves as another object's mask.
    bool isMask() const { return !maskedBy_.empty(); }

    // ---- coordinates -----------------------------------------------------------
    // From the parent's coordinates to this object's.
    QTransform localTransform() const;
    // From this object's coordinates to the stage's.
    QTransform globalTransform() const;
    QPointF localToGlobal(QPointF p) const;
    QPointF globalToLocal(QPointF p) const;
    // Bounds of this object's drawing, text and visible descendants, in the
    // coordinates of `space` (nullptr: this object's own). Masks are ignored.
    // An empty object gives an empty rectangle at its origin.
    QRectF bounds(const DisplayObject* space = nullptr) const;
    // bounds() in the parent's coordinates, width and height.
    double width() const;
    double height() const;
    // The pointer position in this object's coordinates.
    QPointF mousePosition() const;
    // True when the stage point lies on this object's shapes (shape = true) or
    // inside its bounding box (shape = false). Honours masks and visibility.
    bool hitTest(QPointF stagePoint, bool shape = true) const;

    // ---- pointer ---------------------------------------------------------------
    // An object with any pointer handler takes the pointer over its own shapes
    // and its descendants' shapes (a text field's box counts as a shape). The
    // topmost such object under the pointer is the target; when a target's
    // descendant also has handlers, the descendant wins. Events do not bubble.
    // press: button pressed over the object. release: released over the object
    // it was pressed on. releaseOutside: released elsewhere. rollOver/rollOut: the
    // pointer enters/leaves while no button is held (while a press is held, the
    // pressed object gets dragOut/dragOver instead and no other object gets rolls).
    void setOnPress(Callback cb);
    void setOnRelease(Callback cb);
    void setOnReleaseOutside(Callback cb);
    void setOnRollOver(Callback cb);
    void setOnRollOut(Callback cb);
    void setOnDragOver(Callback cb);
    void setOnDragOut(Callback cb);
    // Removes all pointer handlers (the object stops taking the pointer).
    void clearPointerHandlers();
    bool hasPointerHandlers() const;
    // Show the hand cursor over this object when it takes the pointer (default true).
    void setHandCursor(bool on) { handCursor_ = on; }
    bool handCursor() const { return handCursor_; }
    // A disabled object does not take the pointer (default enabled). For a text
    // field it also means no focus and no editing.
    virtual void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // Follows the pointer until stopDrag (or another startDrag): the object keeps
    // its offset to the pointer, or with lockCenter its origin sits on the pointer;
    // the position is clamped to `limits` (parent coordinates: left, top, right,
    // bottom) when given.
    void startDrag(bool lockCenter = false, std::optional<QRectF> limits = std::nullopt);
    void stopDrag();

    // ---- device pixels ----------------------------------------------------------
    // Draw this object and everything in it moved by less than a device pixel, so that
    // its origin lands on a whole device pixel: a panel placed at x 265.5 keeps its
    // one-pixel lines sharp instead of spreading each over two half-tone columns. What
    // lies inside keeps its positions relative to the panel; hit tests are not moved.
    void setSnapsToDevicePixels(bool on) { snapsToDevicePixels_ = on; }
    bool snapsToDevicePixels() const { return snapsToDevicePixels_; }

    // ---- context menu and copy -------------------------------------------------
    // The items a right click on this object (or on a descendant without a menu of its
    // own) offers, asked for at the click; no function or no items: no menu.
    void setContextMenu(std::function<MenuItems()> items) { contextMenu_ = std::move(items); }
    const std::function<MenuItems()>& contextMenu() const { return contextMenu_; }
    // What a copy (Ctrl+C) takes while this object is visible on the stage and no field
    // holds a selection: see Stage::copySelection.
    void setCopyText(std::function<QString()> text) { copyText_ = std::move(text); }
    const std::function<QString()>& copyText() const { return copyText_; }

    // ---- accessibility -----------------------------------------------------------
    // Describes this object to assistive technology; it then appears in the stage's
    // accessibility tree, with the described objects inside it as its children.
    void setAccessible(Accessible description);
    const Accessible* accessible() const { return accessible_.get(); }

    // ---- keyboard ----------------------------------------------------------------
    // A key (Qt::Key), its modifiers and the text it types; true when the handler used it.
    using KeyHandler = std::function<bool(int key, int modifiers, const QString& text)>;
    // Keys go to the object holding the keyboard focus, then up its ancestors, until a
    // handler uses one (see Stage::keyPress). An object needs no focus to have one: a
    // panel's handler hears what its controls leave.
    void setOnKey(KeyHandler handler) { onKey_ = std::move(handler); }
    // Offers a key to this object's own handler only; whether it used it.
    bool offerKey(int key, int modifiers, const QString& text);
    // A control other than a text field may hold the keyboard focus once focusable:
    // given by Stage::setFocusObject (a click handler may call it) and, with a tab index
    // of 0 or more, by the Tab key (see Stage::focusOrder). Making it unfocusable drops
    // the focus. Text fields follow their own rules (TextField::setTabIndex).
    void setFocusable(bool on, int tabIndex = -1);
    bool focusable() const { return focusable_; }
    int focusTabIndex() const { return focusTabIndex_; }
    // Called when the object gains (true) or loses (false) the focus.
    void setOnFocusChanged(std::function<void(bool in)> cb) { onFocusChanged_ = std::move(cb); }
    bool holdsFocus() const;

    // ---- frame tick, load step, death ------------------------------------------
    // Called once per frame (30 per second) while set; nullptr stops it. An object
    // made during a tick first ticks on the next frame.
    void setOnTick(Callback cb);
    bool hasTick() const { return static_cast<bool>(onTick_); }
    // The load step: called once, after the handler that created the object has
    // returned (queue drained after every event and tick, first made, first run).
    // Setting it after the step already ran does nothing. Subclasses may instead
    // override onLoad().
    void setOnLoad(Callback cb) { onLoadCb_ = std::move(cb); }
    bool loaded() const { return loaded_; }
    // Called once when the object dies (in registration order).
    void addDestroyHook(Callback cb);

protected:
    // Only through createChild.
    DisplayObject();

    // The load step; the default calls the callback given to setOnLoad.
    virtual void onLoad();
    // Paints this object's own content (graphics; text for text fields) with the
    // painter set to this object's coordinates and opacity.
    virtual void paintContent(QPainter& painter) const;
    // Own content bounds (drawing, text box), own coordinates.
    virtual QRectF contentBounds() const;
    // True when the point (own coordinates) lies on own content.
    virtual bool contentContains(QPointF p) const;
    // Whether this object takes the pointer even without handlers (input fields).
    virtual bool takesPointerItself() const { return false; }
    // Text shown by dump(); empty for plain objects.
    virtual QString dumpText() const;

    // Marks this object's painted area as changed (old and new area repaint).
    void invalidate();
    // Marks own content bounds as changed (after a drawing or text change).
    void contentChanged();

private:
    bool snapsToDevicePixels_ = false;
    std::function<MenuItems()> contextMenu_;
    std::function<QString()> copyText_;
    std::shared_ptr<const Accessible> accessible_;

    friend class Stage;
    friend class Graphics;
    friend class TextField;

    void prepareDepth(int depth);
    void adopt(std::unique_ptr<DisplayObject> child);
    void die();                          // removal from the tree, recursive
    void invalidateBoundsUpwards();      // subtree bounds caches up the chain
    QRectF subtreeBoundsLocal() const;   // cached, own coordinates, visible parts only
    bool hitLocal(QPointF local) const;  // shape test of the subtree, masks honoured
    void pointerSetupChanged();          // handlers or enabled state changed

    // One slot per pointer handler: the public setters differ only in the slot they fill.
    enum class PointerHandler { Press, Release, ReleaseOutside, RollOver, RollOut, DragOver, DragOut };
    // DragOut stays last: it sizes the table.
    static constexpr std::size_t kPointerHandlerCount = static_cast<std::size_t>(PointerHandler::DragOut) + 1;
    void setPointerHandler(PointerHandler which, Callback cb);
    const Callback& pointerHandler(PointerHandler which) const {
        return pointerHandlers_[static_cast<std::size_t>(which)];
    }

    Stage* stage_ = nullptr;
    DisplayObject* parent_ = nullptr;
    std::string name_;
    int depth_ = 0;
    std::map<int, std::unique_ptr<DisplayObject>> children_;
    std::shared_ptr<const void> life_;

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 100;
    bool visible_ = true;
    bool enabled_ = true;
    bool handCursor_ = true;
    bool loaded_ = false;
    bool tickRegistered_ = false;

    Graphics graphics_;
    Weak<DisplayObject> mask_;
    std::vector<Weak<DisplayObject>> maskedBy_;

    std::array<Callback, kPointerHandlerCount> pointerHandlers_;
    KeyHandler onKey_;
    std::function<void(bool)> onFocusChanged_;
    bool focusable_ = false;
    int focusTabIndex_ = -1;
    Callback onTick_;
    Callback onLoadCb_;
    std::vector<Callback> destroyHooks_;

    // caches
    mutable QRectF subtreeBounds_;
    mutable bool subtreeBoundsValid_ = false;
    bool pendingRepaint_ = false;  // old area already recorded this frame
};

}  // namespace surface
