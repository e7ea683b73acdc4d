#pragma once
// An item of a combo box: the value it reports and the text it shows.

#include <QString>

namespace vnl::components {

struct ComboItem {
    double data = 0;
    QString label;

    bool operator==(const ComboItem&) const = default;
};

}  // namespace vnl::components
