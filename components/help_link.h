#pragma once
// The help link `item` in the input panel's footer: underlined under the pointer, and
// opening the home page in the browser when released.

#include <QString>

#include "surface/text_field.h"

namespace vnl {

class HelpLink {
public:
    static inline const QString kText = QStringLiteral("了解房贷计算器的使用及房贷知识");

    // Makes `field` the link to `homePage`.
    static void attach(surface::TextField& field, QString homePage);
};

}  // namespace vnl
