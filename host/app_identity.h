#pragma once
// The calculator's name as the desktop sees it: window title, tray tip, single-instance key.

#include <QIcon>
#include <QString>

namespace host {

inline const QString kAppTitle = QStringLiteral("Varnel房贷计算器");

// Our own application icon, drawn at run time (window, taskbar and tray).
QIcon applicationIcon();

}  // namespace host
