#pragma once
// The help link `item` in the input panel's footer: underlined under the pointer, and
// opening the home page in the browser when released; when nothing can open it, the
// message window says so.

#include <QString>

#include "surface/text_field.h"

namespace vnl {

class HelpLink {
public:
    static inline const QString kText = QStringLiteral("了解房贷计算器的使用及房贷知识");
    // Shown when the desktop has nothing to open the page with (mostly: no browser); one
    // clause a line, as the message window's two lines hold them.
    static inline const QString kCannotOpen = QStringLiteral("无法打开帮助页面，\n请确认已安装浏览器。");

    // Makes `field` the link to `homePage`.
    static void attach(surface::TextField& field, QString homePage);
};

}  // namespace vnl
