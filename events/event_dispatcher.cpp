#include "events/event_dispatcher.h"

#include <algorithm>

namespace vnl {

// ---- Listener ----

Listener::~Listener() {
    // Copy first: purge() reports back through detached(), which edits the map.
    std::vector<EventDispatcher*> ds;
    for (const auto& [d, n] : dispatchers_) ds.push_back(d);
    for (EventDispatcher* d : ds) d->purge(this);
}

void Listener::method(std::string eventName, Method handler) { methods_[std::move(eventName)] = std::move(handler); }

void Listener::deliver(const Event& e) {
    handleEvent(e);
    auto it = methods_.find(e.type);
    if (it == methods_.end() || !it->second) return;
    // A copy: the handler may destroy this listener, and with it the stored function.
    Method m = it->second;
    m(e);
}

void Listener::detached(EventDispatcher* d) {
    auto it = dispatchers_.find(d);
    if (it != dispatchers_.end() && --it->second <= 0) dispatchers_.erase(it);
}

// ---- EventDispatcher ----

EventDispatcher::~EventDispatcher() {
    for (auto& [name, list] : lists_) {
        for (auto& entry : list) {
            if (entry->listener) entry->listener->dispatcherGone(this);
            entry->listener = nullptr;  // a delivery still running on a snapshot stops here
        }
    }
}

bool EventDispatcher::eraseFrom(List& list, Listener* l) {
    auto it = std::find_if(list.begin(), list.end(), [l](const auto& e) { return e->listener == l; });
    if (it == list.end()) return false;
    (*it)->listener = nullptr;
    list.erase(it);
    return true;
}

void EventDispatcher::addEventListener(std::string_view event, Listener& handler) {
    auto it = lists_.find(event);
    if (it == lists_.end()) it = lists_.emplace(std::string(event), List{}).first;
    if (eraseFrom(it->second, &handler)) handler.detached(this);
    it->second.push_back(std::make_shared<Entry>(Entry{&handler}));
    handler.attached(this);
}

void EventDispatcher::removeEventListener(std::string_view event, Listener& handler) {
    auto it = lists_.find(event);
    if (it == lists_.end()) return;
    if (eraseFrom(it->second, &handler)) handler.detached(this);
}

void EventDispatcher::purge(Listener* l) {
    for (auto& [name, list] : lists_) {
        if (eraseFrom(list, l)) l->detached(this);
    }
}

void EventDispatcher::dispatchEvent(Event e) {
    if (!e.target) e.target = this;
    auto it = lists_.find(e.type);
    if (it == lists_.end()) return;
    // Listeners may register, unregister or die while we call them, and may dispatch
    // further events: walk a snapshot and skip every entry removed in the meantime.
    // Nothing of *this is touched inside the loop, so the dispatcher itself may die too.
    const List snapshot = it->second;
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
        if (Listener* l = (*entry)->listener) l->deliver(e);
    }
}

std::size_t EventDispatcher::listenerCount(std::string_view event) const {
    auto it = lists_.find(event);
    return it == lists_.end() ? 0 : it->second.size();
}

}  // namespace vnl
