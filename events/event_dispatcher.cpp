#include "events/event_dispatcher.h"

#include <algorithm>

namespace vnl {

// ---- Listener ----

Listener::~Listener() { stopListening(); }

void Listener::stopListening() {
    // Taken first: nothing below may find this listener any more.
    std::vector<Registration> registrations;
    registrations.swap(registrations_);
    for (Registration& r : registrations) r.dispatcher->drop(r.event, *r.entry);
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

void Listener::dispatcherGone(EventDispatcher* d) {
    std::erase_if(registrations_, [d](const Registration& r) { return r.dispatcher == d; });
}

// ---- EventDispatcher ----

EventDispatcher::~EventDispatcher() {
    for (auto& [name, list] : lists_) {
        for (auto& entry : list.entries) {
            if (Listener* l = entry->listener) {
                entry->listener = nullptr;  // a delivery still running on a snapshot stops here
                l->dispatcherGone(this);
            }
        }
    }
}

void EventDispatcher::drop(std::string_view event, detail::ListenerEntry& entry) {
    entry.listener = nullptr;
    auto it = lists_.find(event);
    if (it == lists_.end()) return;
    List& list = it->second;
    if (++list.removed * 2 <= list.entries.size()) return;
    std::erase_if(list.entries, [](const auto& e) { return e->listener == nullptr; });
    list.removed = 0;
}

void EventDispatcher::addEventListener(std::string_view event, Listener& handler) {
    auto& regs = handler.registrations_;
    auto known = std::find_if(regs.begin(), regs.end(), [&](const Listener::Registration& r) {
        return r.dispatcher == this && r.event == event;
    });
    if (known != regs.end()) {
        std::shared_ptr<detail::ListenerEntry> old = std::move(known->entry);
        regs.erase(known);
        drop(event, *old);
    }
    auto it = lists_.find(event);
    if (it == lists_.end()) it = lists_.emplace(std::string(event), List{}).first;
    auto entry = std::make_shared<detail::ListenerEntry>(detail::ListenerEntry{&handler});
    it->second.entries.push_back(entry);
    regs.push_back({this, std::string(event), std::move(entry)});
}

void EventDispatcher::removeEventListener(std::string_view event, Listener& handler) {
    auto& regs = handler.registrations_;
    auto known = std::find_if(regs.begin(), regs.end(), [&](const Listener::Registration& r) {
        return r.dispatcher == this && r.event == event;
    });
    if (known == regs.end()) return;
    std::shared_ptr<detail::ListenerEntry> entry = std::move(known->entry);
    regs.erase(known);
    drop(event, *entry);
}

void EventDispatcher::dispatchEvent(Event e) {
    if (!e.target) e.target = this;
    auto it = lists_.find(e.type);
    if (it == lists_.end()) return;
    // Listeners may register, unregister or die while we call them, and may dispatch
    // further events: walk a snapshot and skip every entry removed in the meantime.
    // Nothing of *this is touched inside the loop, so the dispatcher itself may die too.
    const std::vector<std::shared_ptr<detail::ListenerEntry>> snapshot = it->second.entries;
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
        if (Listener* l = (*entry)->listener) l->deliver(e);
    }
}

std::size_t EventDispatcher::listenerCount(std::string_view event) const {
    auto it = lists_.find(event);
    return it == lists_.end() ? 0 : it->second.entries.size() - it->second.removed;
}

}  // namespace vnl
