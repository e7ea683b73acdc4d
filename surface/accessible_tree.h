// The stage's described objects as assistive technology sees them.
//
// An object is in the tree while it carries a description (DisplayObject::setAccessible),
// it and its ancestors are visible and not wholly transparent, enough of it lies inside
// the window's shape and inside every mask that clips it (a table's rows scrolled out of
// its window are not there), and nothing opaque drawn after it covers its middle (a panel
// waiting under another). Its children are the nearest described objects inside it, in depth
// order; the described objects nearest the root are the children of the host's view.
#pragma once

#include "surface/weak.h"

#include <QAccessible>
#include <QPoint>
#include <QRegion>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAccessibleInterface;

namespace surface {

class DisplayObject;
class Stage;

class AccessibleTree {
public:
    explicit AccessibleTree(Stage& stage);
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree&) = delete;
    AccessibleTree& operator=(const AccessibleTree&) = delete;

    Stage& stage() const { return stage_; }

    // What stands for the stage: the interface of the widget showing it, where the
    // stage's top-left lies on the screen (logical pixels), and the part of the stage the
    // window shows (stage pixels; what lies outside it is not in the tree). Without a
    // host the tree has no parent above its top objects, lies at the screen's origin and
    // shows the whole stage.
    struct Host {
        std::function<QAccessibleInterface*()> interface = {};
        std::function<QPoint()> origin = {};
        std::function<QRegion()> shown = {};
        // What the boxes given to assistive technology are multiplied by: the screen's
        // device pixel ratio where the platform's bridge hands them on as they are.
        std::function<qreal()> scale = {};
    };
    void setHost(Host host) { host_ = std::move(host); }
    QAccessibleInterface* hostInterface() const;
    QPoint screenOrigin() const;
    // A box on the stage as assistive technology is told it, and back for a point.
    QRect toScreen(const QRectF& stageBox) const;
    QPointF fromScreen(const QPoint& screenPoint) const;

    // The described objects shown directly inside `object` (nullptr: the stage).
    std::vector<DisplayObject*> childrenOf(const DisplayObject* object) const;
    // The nearest described ancestor of `object`, nullptr for one shown at the top.
    DisplayObject* parentOf(const DisplayObject* object) const;
    // Whether `object` is in the tree.
    bool shown(const DisplayObject* object) const;
    // The interface standing for a described object: made and registered with Qt on
    // first use, the same one afterwards, let go when the object dies. nullptr when the
    // object carries no description.
    QAccessibleInterface* interfaceFor(DisplayObject* object);
    // The described object that holds the keyboard focus or contains the object that
    // does; nullptr for none.
    DisplayObject* focused() const;
    // Whether the keyboard focus is on `object` (or on something inside it that has no
    // description of its own).
    bool hasFocus(const DisplayObject* object) const { return object && focused() == object; }

    // Called after every outermost entry point of the stage. While assistive technology
    // listens, it hears what appeared and what went, names, values and states that
    // changed, and where the focus went, as the matching Qt accessibility events.
    void settled();
    // Hears every event the tree sends, also while no assistive technology listens (a
    // platform without an accessibility bridge drops them); nullptr stops it.
    void setEventTap(std::function<void(QAccessibleEvent&)> tap) { tap_ = std::move(tap); }

private:
    struct Seen {
        Weak<DisplayObject> object;
        // Where its interface is filed, also once it has died.
        const DisplayObject* key = nullptr;
        // The described parent; empty at the top (then `top`).
        Weak<DisplayObject> parent;
        bool top = false;
        QString name;
        QString value;
        quint64 states = 0;
    };
    // Every object in the tree as it stands, parents before their children.
    std::vector<Seen> snapshot();
    void collect(const DisplayObject* parent, std::vector<Seen>& out);
    // What of the stage the window shows (stage pixels): asked of the host once per search.
    QRegion windowShape() const;
    bool shownIn(const DisplayObject* object, const QRegion& shape) const;
    // Whether something opaque drawn after `object` covers the middle of `box`.
    bool covered(const DisplayObject& object, const QRectF& box) const;
    // Whether `object` would be in the tree, its ancestors and masks already judged
    // (`window`: what they leave of the stage; `shape`: windowShape()).
    bool readable(const DisplayObject& object, const QRectF& window, const QRegion& shape) const;
    void collectChildren(const DisplayObject& node, const QRectF& window, const QRegion& shape,
                         std::vector<DisplayObject*>& out) const;
    std::vector<DisplayObject*> findChildren(const DisplayObject& from, const QRegion& shape) const;
    void send(QAccessibleEvent& event);
    // Lets go of the interfaces of objects that died.
    void forgetDead();
    // The interface made for the object filed under `key`, while it is the object `now`
    // (nullptr once that one died): nullptr when none was made or another object took
    // the address.
    QAccessibleInterface* met(const DisplayObject* key, const DisplayObject* now) const;

    Stage& stage_;
    Host host_;
    struct Made {
        Weak<DisplayObject> object;
        QAccessible::Id id = 0;
    };
    std::map<const DisplayObject*, Made> made_;
    std::vector<Seen> seen_;
    Weak<DisplayObject> focusSeen_;
    std::function<void(QAccessibleEvent&)> tap_;
    // Children found since the stage last changed: assistive technology asks for them
    // again and again while it walks the tree.
    mutable std::map<const DisplayObject*, std::vector<Weak<DisplayObject>>> childrenCache_;
    mutable std::uint64_t cacheSerial_ = 0;
    mutable QRegion cacheRegion_;
};

// An object's box on the stage as assistive technology is given it (stage pixels).
QRectF accessibleBox(const DisplayObject& object);

// The states the tree tells of changes in (see AccessibleObject::state), the others
// cleared, as the bits of a QAccessible::State: two such values XOR to the changed states.
quint64 stateBits(const QAccessible::State& state);

}  // namespace surface
