#pragma once
// An option list as the items a combo box shows.

#include <array>
#include <cstddef>
#include <vector>

#include "components/combo_item.h"
#include "forms/rules/options.h"

namespace vnl::forms {

template <std::size_t N>
std::vector<components::ComboItem> comboItems(const std::array<Option, N>& options) {
    std::vector<components::ComboItem> items;
    items.reserve(N);
    for (const Option& o : options)
        items.push_back({o.data, QString::fromUtf8(o.label.data(), static_cast<qsizetype>(o.label.size()))});
    return items;
}

}  // namespace vnl::forms
