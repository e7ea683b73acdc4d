#pragma once
// CTrayIcon keeps the calculator's icon in the notification area and answers its mouse
// events: a right click opens the menu "显示界面" / "退出", a double click shows the window.

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace host {

// Resource and command ids the tray shares with the main window.
constexpr int IDR_MAINFRAME = 128;  // application icon and title
constexpr int IDR_TRAYMENU = 131;   // the tray icon's id and its menu
constexpr int ID_TRAY_SHOW = 32772;
constexpr int ID_TRAY_EXIT = 32774;

// The mouse events of the icon that the tray distinguishes.
enum class TrayMouse { LeftDown, LeftDoubleClick, RightUp, Other };

struct TrayMenuItem {
    QString text;     // empty for a separator
    int command = 0;  // 0 for a separator
    bool isDefault = false;
};

// The desktop's notification area, as the tray icon uses it. The real one wraps
// QSystemTrayIcon; tests record the calls instead.
class TrayArea {
public:
    virtual ~TrayArea() = default;
    // Each returns false when the notification area refused or is missing.
    virtual bool add(const QIcon& icon, const QString& tip) = 0;
    virtual bool modify(const QIcon& icon, const QString& tip) = 0;
    virtual bool remove() = 0;
    // Shows the menu at the pointer and waits; returns the chosen command or 0.
    virtual int trackPopup(const std::vector<TrayMenuItem>& items) = 0;
    // Whether a notification area is there to show an added icon now: a desktop may
    // have none, start one later or end it.
    virtual bool available() const { return true; }
};

class CTrayIcon {
public:
    CTrayIcon(int id, std::unique_ptr<TrayArea> area);
    ~CTrayIcon();  // removes the icon if it is shown
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Where menu commands go (the main window's command handler).
    void SetTarget(std::function<void(int command)> target);
    // For IDR_MAINFRAME: the application icon with the title as its tip. For 0: removes it.
    bool ShowResourceIcon(int resourceId);
    // Adds, changes or (icon == nullptr) removes the icon; returns the area's answer.
    bool UpdateIcon(const QIcon* icon, const QString* tip);
    // Returns 1 when the event was handled (menu or show command), 0 otherwise.
    int HandleNotify(int id, TrayMouse message);

    bool isShown() const { return shown_; }
    // Shown, in a notification area that is there: the icon can bring the window back.
    bool isDocked() const { return shown_ && area_->available(); }
    const QString& tip() const { return tip_; }
    // The items of the tray menu, in order.
    static std::vector<TrayMenuItem> menuItems();

private:
    int id_;
    std::unique_ptr<TrayArea> area_;
    std::function<void(int)> target_;
    QIcon icon_;
    bool shown_ = false;
    QString tip_;
};

// A tip holds at most 63 characters.
QString clampTip(const QString& tip);

}  // namespace host
