#include "events/event.h"

namespace vnl {

std::optional<std::string> Event::text(std::string_view name) const {
    if (!params) return std::nullopt;
    auto it = params->find(name);
    if (it == params->end()) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

std::optional<double> Event::number(std::string_view name) const {
    if (!params) return std::nullopt;
    auto it = params->find(name);
    if (it == params->end()) return std::nullopt;
    if (const auto* d = std::get_if<double>(&it->second)) return *d;
    return std::nullopt;
}

}  // namespace vnl
