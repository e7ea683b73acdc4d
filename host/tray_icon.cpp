#include "tray_icon.h"

#include "app_identity.h"

namespace host {

QString clampTip(const QString& tip) { return tip.left(63); }

CTrayIcon::CTrayIcon(int id, std::unique_ptr<TrayArea> area) : id_(id), area_(std::move(area)) {}

CTrayIcon::~CTrayIcon() { UpdateIcon(nullptr, nullptr); }

void CTrayIcon::SetTarget(std::function<void(int)> target) { target_ = std::move(target); }

bool CTrayIcon::ShowResourceIcon(int resourceId) {
    if (resourceId == 0) return UpdateIcon(nullptr, nullptr);
    if (resourceId != IDR_MAINFRAME) return false;  // the only icon we carry
    tip_ = clampTip(kAppTitle);
    const QIcon icon = applicationIcon();
    return UpdateIcon(&icon, nullptr);
}

bool CTrayIcon::UpdateIcon(const QIcon* icon, const QString* tip) {
    if (!icon && !shown_) return true;
    if (tip) tip_ = clampTip(*tip);
    bool ok = false;
    if (icon) {
        ok = shown_ ? area_->modify(*icon, tip_) : area_->add(*icon, tip_);
        icon_ = *icon;
        shown_ = ok;  // a refused add leaves no icon, so the next update adds it again
    } else {
        ok = area_->remove();
        shown_ = false;
        icon_ = QIcon();
    }
    return ok;
}

std::vector<TrayMenuItem> CTrayIcon::menuItems() {
    return {
        {QStringLiteral("显示界面"), ID_TRAY_SHOW, true},
        {QString(), 0, false},
        {QStringLiteral("退出"), ID_TRAY_EXIT, false},
    };
}

int CTrayIcon::HandleNotify(int id, TrayMouse message) {
    if (id != id_) return 0;
    if (message != TrayMouse::RightUp && message != TrayMouse::LeftDoubleClick) return 0;
    const auto items = menuItems();
    if (message == TrayMouse::RightUp) {
        const int chosen = area_->trackPopup(items);
        if (chosen != 0 && target_) target_(chosen);
    } else if (target_) {
        target_(items.front().command);
    }
    return 1;
}

}  // namespace host
