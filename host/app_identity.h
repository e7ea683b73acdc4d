#pragma once
// The calculator's name as the desktop sees it: window title, tray tip, single-instance key.

#include <QIcon>
#include <QImage>
#include <QString>

namespace host {

inline const QString kAppTitle = QStringLiteral("Varnel房贷计算器");

// Our own application icon, drawn at run time (window, taskbar and tray).
QIcon applicationIcon();

// One size of that icon; also what the icon files the desktop's menus show are made from,
// so the installed icon is the one the window wears.
QImage applicationIconImage(int size);

}  // namespace host
