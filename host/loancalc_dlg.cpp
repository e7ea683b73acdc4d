#include "loancalc_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "app_identity.h"
#include "desktop_compositor.h"
#include "drag_strip.h"
#include "host_geometry.h"
#include "shell_command.h"
#include "surface_view.h"
#include "system_tray_area.h"
#include "window_regions.h"

namespace host {

CLoanCalcDlg::CLoanCalcDlg(SurfaceView* view, std::unique_ptr<TrayArea> trayArea)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), view_(view) {
    if (!trayArea) {
        trayArea = std::make_unique<SystemTrayArea>([this](TrayMouse message) { OnTrayNotify(IDR_TRAYMENU, message); });
    }
    m_trayIcon = std::make_unique<CTrayIcon>(IDR_TRAYMENU, std::move(trayArea));
    m_trayIcon->SetTarget([this](int command) { OnCommand(command); });
    // Docking the icon asks the desktop several questions (and may start a session bus),
    // which would hold up the first screen; it is done once the input panel has been
    // painted, or after kTrayIconLatestMs while the rates are still loading.
    trayTimer_.setSingleShot(true);
    connect(&trayTimer_, &QTimer::timeout, this, &CLoanCalcDlg::showTrayIcon);
    trayRetry_.setInterval(kTrayRetryMs);
    connect(&trayRetry_, &QTimer::timeout, this, &CLoanCalcDlg::retryTrayIcon);

    view_->setParent(this);
    view_->move(0, 0);
    view_->show();  // a reparented widget starts hidden
    view_->installEventFilter(this);
    connect(view_, &SurfaceView::opaqueRegionChanged, this, [this] { applyMask(); });

    // Asked for whenever the platform may give it: the visual is chosen once, with the
    // window, and a compositing manager may come later.
    if (DesktopCompositor::platformOffersAlpha()) setAttribute(Qt::WA_TranslucentBackground);
    connect(&compositor_, &DesktopCompositor::translucentChanged, this, [this](bool translucent) {
        view_->setTranslucent(translucent);
        applyMask();
    });
}

CLoanCalcDlg::~CLoanCalcDlg() = default;

void CLoanCalcDlg::OnInitDialog() {
    setWindowIcon(applicationIcon());
    setWindowTitle(kAppTitle);
    setFixedSize(kWindowWidth, kWindowHeight);
    view_->setGeometry(0, 0, kWindowWidth, kWindowHeight);

    m_rgnLoading = loadingRegion();
    m_rgnInputOnly = inputOnlyRegion();
    m_rgnFull = fullRegion();
    m_rgnTwoPanels = twoPanelsRegion();

    centreOnScreen();
    if (DesktopCompositor::platformOffersAlpha()) {
        // The window is made now, so that the first frame is drawn for the desktop it is on.
        winId();
        compositor_.watch(windowHandle());
        view_->setTranslucent(compositor_.translucent());
    }
    setShape(m_rgnLoading);
    view_->setFocus();
    view_->start();
    trayTimer_.start(kTrayIconLatestMs);
}

void CLoanCalcDlg::showTrayIcon() {
    trayTimer_.stop();
    if (trayIconAdded_ || m_bExit) return;
    trayIconAdded_ = true;
    if (!m_trayIcon->ShowResourceIcon(IDR_MAINFRAME)) trayRetry_.start();
}

void CLoanCalcDlg::retryTrayIcon() {
    if (m_bExit || m_trayIcon->isDocked()) return trayRetry_.stop();
    if (!m_trayIcon->isShown() && !m_trayIcon->ShowResourceIcon(IDR_MAINFRAME)) return;
    trayRetry_.stop();
}

void CLoanCalcDlg::centreOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - kWindowWidth) / 2, area.y() + (area.height() - kWindowHeight) / 2);
}

void CLoanCalcDlg::setShape(const QRegion& shape) {
    shape_ = shape;
    applyMask();
}

QRegion CLoanCalcDlg::visibleRegion() const { return shape_.intersected(view_->opaqueRegion()); }

void CLoanCalcDlg::applyMask() {
    QRegion visible = visibleRegion();
    // An empty mask would show the whole window; a pixel outside it shows nothing.
    if (visible.isEmpty()) visible = QRegion(-1, -1, 1, 1);
    // Blended by its alpha, the window shows all of its shape: the drawing's soft edges and
    // transparent pixels between them. Clicks still pass wherever the drawing shows nothing.
    setMask(compositor_.translucent() ? shape_ : visible);
    setInputShape(windowHandle(), visible);
}

void CLoanCalcDlg::OnFSCommand(const QString& command, const QString& args) {
    switch (shellActionFor(command, args)) {
    case ShellAction::Minimise: showMinimized(); break;
    case ShellAction::Close: close(); break;
    case ShellAction::ShowInputOnly: setShape(m_rgnInputOnly); break;
    case ShellAction::ShowFull: setShape(m_rgnFull); break;
    case ShellAction::ShowTwoPanels:
        m_bOpened = true;
        setShape(m_rgnTwoPanels);
        break;
    case ShellAction::None: break;
    }
}

void CLoanCalcDlg::showNormalAndRaise() {
    showNormal();
    raise();
    activateWindow();
}

int CLoanCalcDlg::OnTrayNotify(int id, TrayMouse message) {
    if (message == TrayMouse::LeftDown) showNormalAndRaise();
    return m_trayIcon->HandleNotify(id, message);
}

void CLoanCalcDlg::OnCommand(int id) {
    if (id == ID_TRAY_SHOW) {
        showNormalAndRaise();
    } else if (id == ID_TRAY_EXIT) {
        m_bExit = true;
        close();
    }
}

void CLoanCalcDlg::showFromSecondStart() {
    // A hidden window shows again; a minimised one stays minimised but comes to the front.
    show();
    raise();
    activateWindow();
}

void CLoanCalcDlg::closeEvent(QCloseEvent* event) {
    // Hidden without an icon to bring it back, the window would be lost: only a second
    // start could show it, and nothing could end it.
    if (!m_bExit && !m_trayIcon->isDocked()) m_bExit = true;
    if (m_bExit) {
        trayTimer_.stop();
        trayRetry_.stop();
        m_trayIcon->ShowResourceIcon(0);
        event->accept();
        QCoreApplication::quit();
        return;
    }
    event->ignore();
    hide();
}

bool CLoanCalcDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // Queued: it runs once this paint has reached the screen.
        if (!trayIconAdded_ && shape_ != m_rgnLoading) {
            QMetaObject::invokeMethod(this, &CLoanCalcDlg::showTrayIcon, Qt::QueuedConnection);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A right press goes on to the view, which opens a menu only where the surface
        // offers one (a text field, a result panel); anywhere else it has no effect.
        if (mouse->button() == Qt::LeftButton) {
            grabOffset_ = mouse->position().toPoint();
            if (isInDragStrip(grabOffset_, m_bOpened)) {
                dragging_ = true;
                systemMoveTried_ = false;
            }
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_ || !(mouse->buttons() & Qt::LeftButton)) break;
        // Prefer the window manager's own move; it only starts once the pointer moves,
        // so a click on a button in the strip stays a click.
        if (!systemMoveTried_) {
            systemMoveTried_ = true;
            if (windowHandle() && windowHandle()->startSystemMove()) {
                dragging_ = false;
                view_->abandonPress();
                return true;
            }
        }
        move(mouse->globalPosition().toPoint() - grabOffset_);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) dragging_ = false;
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace host
