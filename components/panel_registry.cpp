#include "components/panel_registry.h"

#include <utility>

namespace vnl {

void PanelRegistry::setEntry(std::string_view name, surface::DisplayObject* panel) {
    entries_[std::string(name)] = panel;
}

surface::DisplayObject* PanelRegistry::entry(std::string_view name) const {
    if (surface::DisplayObject* panel = find(name)) return panel;
    if (!lateBuilder_) return nullptr;
    completeLateBuilds();
    return find(name);
}

surface::DisplayObject* PanelRegistry::find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

void PanelRegistry::completeLateBuilds() const {
    // Taken out first: what the builder looks up while it builds must not start it again.
    const std::function<void()> build = std::exchange(lateBuilder_, nullptr);
    if (build) build();
}

void PanelRegistry::removeEntry(std::string_view name, const surface::DisplayObject* panel) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    if (panel && it->second.get() != panel) return;
    entries_.erase(it);
}

}  // namespace vnl
