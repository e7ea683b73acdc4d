#pragma once
// The panel registry: one process-wide table of named references through which the
// calculator's components find each other ("syOut", "mxTable", "tabA", ...). It holds
// references, not ownership: a component removed from the stage is never handed out.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "surface/display_object.h"
#include "surface/weak.h"

namespace vnl {

class PanelRegistry {
public:
    static PanelRegistry& instance();

    // Enters `panel` under `name`, replacing what was there.
    void set(std::string_view name, surface::DisplayObject* panel);
    // The live component under `name`, or nullptr (never a removed one).
    surface::DisplayObject* get(std::string_view name) const;
    template <class T>
    T* getAs(std::string_view name) const {
        return dynamic_cast<T*>(get(name));
    }
    // Calls `fn` with the live component under `name` when it is a T; a component that
    // has gone, or never came, is skipped. Returns whether `fn` ran.
    template <class T, class Fn>
    bool with(std::string_view name, Fn&& fn) const {
        T* panel = getAs<T>(name);
        if (!panel) return false;
        std::forward<Fn>(fn)(*panel);
        return true;
    }
    // Forgets `name` (only while it still refers to `panel`, when one is given).
    void remove(std::string_view name, const surface::DisplayObject* panel = nullptr);
    void clear() {
        entries_.clear();
        lateBuilder_ = nullptr;
    }

    // For panels built later than they may first be asked for: the builder runs, once,
    // at the first lookup that finds nothing or at completeLateBuilds(), whichever
    // comes first. A new builder replaces one that has not run.
    void setLateBuilder(std::function<void()> build) { lateBuilder_ = std::move(build); }
    void completeLateBuilds() const;

private:
    surface::DisplayObject* find(std::string_view name) const;

    std::map<std::string, surface::Weak<surface::DisplayObject>, std::less<>> entries_;
    mutable std::function<void()> lateBuilder_;
};

}  // namespace vnl
