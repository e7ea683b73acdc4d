#pragma once
// Registration and synchronous delivery of named events.
//
// A listener is an object deriving from Listener. It receives an event through the
// method it declared under the event's name (method("collapse", ...)) and through
// handleEvent() when it overrides it; a FunctionListener wraps a plain function instead.
// Each call also comes in a typed form (typed_event.h): the event is named by its struct
// and the listener's method receives the struct, so names and fields are checked where
// they are written.
// Listeners and dispatchers know each other: a listener that dies leaves every list it
// is on, a dispatcher that dies lets go of its listeners, so no event ever reaches a
// destroyed object and no dangling pointer is left either way.
//
// Registering and removing cost no more with a thousand listeners on one name than with
// one: a listener remembers its own entries, so neither needs to search the list (the
// detail table registers every one of its rows).

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/event.h"
#include "events/typed_event.h"

namespace vnl {

class EventDispatcher;
class Listener;

namespace detail {
// One place on a dispatcher's list; empty once removed (a delivery in progress skips it).
struct ListenerEntry {
    Listener* listener;
};
}  // namespace detail

class Listener {
public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener();

protected:
    using Method = std::function<void(const Event&)>;
    // Leaves every list of every dispatcher now (a component that leaves the stage
    // before its memory goes calls it, so no event reaches it in between).
    void stopListening();
    // Declares the method called for events named `eventName` (replacing an earlier one).
    void method(std::string eventName, Method handler);
    // The method for the typed event E: `handler` receives E's payload.
    template <TypedEvent E, std::invocable<const E&> F>
    void method(F handler) {
        method(std::string(E::kName), [handler = std::move(handler)](const Event& e) { handler(payloadOf<E>(e)); });
    }
    // Called with every event delivered to this object, before its named method.
    virtual void handleEvent(const Event&) {}

private:
    friend class EventDispatcher;
    // How one delivery reaches this listener; FunctionListener calls its function instead.
    virtual void deliver(const Event& e);
    void dispatcherGone(EventDispatcher* d);

    std::map<std::string, Method, std::less<>> methods_;
    // Where this listener stands: a few entries at most, one per dispatcher and name.
    struct Registration {
        EventDispatcher* dispatcher;
        std::string event;
        std::shared_ptr<detail::ListenerEntry> entry;
    };
    std::vector<Registration> registrations_;
};

// A plain function as a listener. The object is the function's identity: registering
// it again moves it to the end, destroying it unregisters it.
class FunctionListener final : public Listener {
public:
    explicit FunctionListener(std::function<void(const Event&)> fn) : fn_(std::move(fn)) {}

private:
    void deliver(const Event& e) override { fn_(e); }
    std::function<void(const Event&)> fn_;
};

// A plain function as the listener of the typed event E. It has a method for E alone,
// so whatever list it is put on, it hears nothing else.
template <TypedEvent E>
class TypedListener final : public Listener {
public:
    template <std::invocable<const E&> F>
    explicit TypedListener(F fn) {
        method<E>(std::move(fn));
    }
};

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // Appends `handler` to the list of `event`; one already there is moved to the end.
    void addEventListener(std::string_view event, Listener& handler);
    void removeEventListener(std::string_view event, Listener& handler);
    // Fills in the target when empty, then calls the listeners of e.type, newest first.
    void dispatchEvent(Event e);

    // Number of listeners registered for `event`.
    std::size_t listenerCount(std::string_view event) const;

    // The same for the typed event E; dispatching sends `payload` as the record's params.
    template <TypedEvent E>
    void addEventListener(Listener& handler) {
        addEventListener(E::kName, handler);
    }
    template <TypedEvent E>
    void removeEventListener(Listener& handler) {
        removeEventListener(E::kName, handler);
    }
    template <TypedEvent E>
    void dispatchEvent(const E& payload) {
        dispatchEvent(toEvent(payload));
    }
    template <TypedEvent E>
    std::size_t listenerCount() const {
        return listenerCount(E::kName);
    }

private:
    friend class Listener;
    // Removed entries stay in place, emptied, until they outnumber the live ones: then
    // the list is compacted once, so removing n listeners costs O(n) in all.
    struct List {
        std::vector<std::shared_ptr<detail::ListenerEntry>> entries;
        std::size_t removed = 0;
    };
    // Empties `entry` on the list of `event` (its listener has already forgotten it).
    void drop(std::string_view event, detail::ListenerEntry& entry);

    std::map<std::string, List, std::less<>> lists_;
};

}  // namespace vnl
