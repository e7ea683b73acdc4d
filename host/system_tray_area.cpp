#include "system_tray_area.h"

#include <QCursor>
#include <QMenu>

namespace host {

SystemTrayArea::SystemTrayArea(std::function<void(TrayMouse)> notify) : notify_(std::move(notify)) {}

bool SystemTrayArea::add(const QIcon& icon, const QString& tip) {
    // Without a notification area the program runs on without its icon.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        listen();
    }
    tray_->setIcon(icon);
    tray_->setToolTip(tip);
    tray_->show();
    return true;
}

void SystemTrayArea::listen() {
    // Queued: the icon's own mouse handler must have returned before the menu runs,
    // since "退出" removes the icon, and with it the widget that handler belongs to.
    connect(
        tray_.get(), &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason why) {
            switch (why) {
            case QSystemTrayIcon::Trigger: notify_(TrayMouse::LeftDown); break;
            case QSystemTrayIcon::DoubleClick: notify_(TrayMouse::LeftDoubleClick); break;
            case QSystemTrayIcon::Context: notify_(TrayMouse::RightUp); break;
            default: notify_(TrayMouse::Other); break;
            }
        },
        Qt::QueuedConnection);
}

bool SystemTrayArea::modify(const QIcon& icon, const QString& tip) {
    if (!tray_) return false;
    tray_->setIcon(icon);
    tray_->setToolTip(tip);
    return tray_->isVisible();
}

bool SystemTrayArea::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool SystemTrayArea::remove() {
    if (tray_) tray_->hide();
    return true;
}

int SystemTrayArea::trackPopup(const std::vector<TrayMenuItem>& items) {
    // The menu may still be the target of the event that closed it, so it goes only
    // once the event loop is back.
    auto* menu = new QMenu;
    for (const auto& item : items) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.text);
        action->setData(item.command);
        if (item.isDefault) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            menu->setDefaultAction(action);
        }
    }
    QAction* chosen = menu->exec(QCursor::pos());
    const int command = chosen ? chosen->data().toInt() : 0;
    menu->deleteLater();
    return command;
}

}  // namespace host
