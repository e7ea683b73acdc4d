#pragma once
// The desktop's notification area through QSystemTrayIcon.

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

#include "tray_icon.h"

namespace host {

class SystemTrayArea : public QObject, public TrayArea {
    Q_OBJECT
public:
    // `notify` receives the icon's mouse events, as the window's tray handler expects them.
    explicit SystemTrayArea(std::function<void(TrayMouse)> notify);

    bool add(const QIcon& icon, const QString& tip) override;
    bool modify(const QIcon& icon, const QString& tip) override;
    bool remove() override;
    int trackPopup(const std::vector<TrayMenuItem>& items) override;
    bool available() const override;

private:
    void listen();

    // Made by the first add(): making one already talks to the desktop.
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::function<void(TrayMouse)> notify_;
};

}  // namespace host
