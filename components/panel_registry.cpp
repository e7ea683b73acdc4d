#include "components/panel_registry.h"

namespace vnl {

PanelRegistry& PanelRegistry::instance() {
    static PanelRegistry registry;
    return registry;
}

void PanelRegistry::set(std::string_view name, surface::DisplayObject* panel) { entries_[std::string(name)] = panel; }

surface::DisplayObject* PanelRegistry::get(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

void PanelRegistry::remove(std::string_view name, const surface::DisplayObject* panel) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    if (panel && it->second.get() != panel) return;
    entries_.erase(it);
}

}  // namespace vnl
