#pragma once
// The panel registry: the table of named references through which the calculator's
// components find each other, one per session. An entry is reached through its key
// (panel_keys.h), which knows the type the entry has, so a misspelt name or a wrong type
// does not compile. It holds references, not ownership: a component removed from the
// stage is never handed out.

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "surface/display_object.h"
#include "surface/weak.h"

namespace vnl {

// The registry name of a component of type T (often an interface the component has).
template <class T>
struct PanelKey {
    std::string_view name;
};

class PanelRegistry {
public:
    // Enters `panel` under `key`, replacing what was there.
    template <class T, class P>
    requires std::derived_from<P, T> && std::derived_from<P, surface::DisplayObject>
    void set(PanelKey<T> key, P* panel) { setEntry(key.name, panel); }
    // The live component under `key`, or nullptr (never a removed one).
    template <class T>
    T* get(PanelKey<T> key) const {
        return dynamic_cast<T*>(entry(key.name));
    }
    // The same component seen as a U (another interface it has), or nullptr.
    template <class U, class T>
    U* getAs(PanelKey<T> key) const {
        return dynamic_cast<U*>(entry(key.name));
    }
    // Calls `fn` with the live component under `key`; a component that has gone, or
    // never came, is skipped. Returns whether `fn` ran.
    template <class T, class Fn>
    bool with(PanelKey<T> key, Fn&& fn) const {
        return withAs<T>(key, std::forward<Fn>(fn));
    }
    // The same, with the component seen as a U.
    template <class U, class T, class Fn>
    bool withAs(PanelKey<T> key, Fn&& fn) const {
        U* panel = getAs<U>(key);
        if (!panel) return false;
        std::forward<Fn>(fn)(*panel);
        return true;
    }
    // Forgets `key` (only while it still refers to `panel`, when one is given).
    template <class T>
    void remove(PanelKey<T> key, const surface::DisplayObject* panel = nullptr) {
        removeEntry(key.name, panel);
    }

    // For panels built later than they may first be asked for: the builder runs, once,
    // at the first lookup that finds nothing or at completeLateBuilds(), whichever
    // comes first. A new builder replaces one that has not run.
    void setLateBuilder(std::function<void()> build) { lateBuilder_ = std::move(build); }
    void completeLateBuilds() const;

private:
    void setEntry(std::string_view name, surface::DisplayObject* panel);
    surface::DisplayObject* entry(std::string_view name) const;
    surface::DisplayObject* find(std::string_view name) const;
    void removeEntry(std::string_view name, const surface::DisplayObject* panel);

    std::map<std::string, surface::Weak<surface::DisplayObject>, std::less<>> entries_;
    mutable std::function<void()> lateBuilder_;
};

}  // namespace vnl
