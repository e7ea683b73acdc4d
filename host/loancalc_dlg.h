#pragma once
// CLoanCalcDlg: the calculator's borderless main window. Its visible shape follows the
// calculator (loading box, input panel, both panels), pixels of the colour key are
// see-through, and it is dragged by the top strip of the input panel. While its icon is
// docked in a notification area, closing it only hides it (the icon brings it back and
// ends the program); without one, closing ends the program. A notification area that
// starts later gets the icon then.

#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "desktop_compositor.h"
#include "tray_icon.h"

namespace host {

class SurfaceView;

class CLoanCalcDlg : public QWidget {
    Q_OBJECT
public:
    // `view` fills the window; `trayArea` is the notification area (nullptr: the desktop's).
    explicit CLoanCalcDlg(SurfaceView* view, std::unique_ptr<TrayArea> trayArea = nullptr);
    ~CLoanCalcDlg() override;

    // The latest the tray icon comes after OnInitDialog when the input panel is late.
    static constexpr int kTrayIconLatestMs = 1000;
    // How often a missing notification area is looked for again.
    static constexpr int kTrayRetryMs = 2000;

    // Icon, title, size, shapes and the loading shape; the surface starts.
    void OnInitDialog();
    // Adds the tray icon, once; normally called for the input panel's first paint.
    void showTrayIcon();
    // A shell command of the calculator.
    void OnFSCommand(const QString& command, const QString& args);
    // A mouse event of the tray icon; returns what the tray icon made of it.
    int OnTrayNotify(int id, TrayMouse message);
    // A tray menu command (ID_TRAY_SHOW, ID_TRAY_EXIT).
    void OnCommand(int id);
    // A later start of the program asks this one to show itself.
    void showFromSecondStart();

    // The shape currently applied (before the colour key).
    const QRegion& currentShape() const { return shape_; }
    // What the window shows and takes clicks on: the shape less the colour-key pixels.
    QRegion visibleRegion() const;
    bool isDragging() const { return dragging_; }

    bool m_bExit = false;
    bool m_bOpened = false;
    QRegion m_rgnLoading;
    QRegion m_rgnInputOnly;
    QRegion m_rgnFull;
    QRegion m_rgnTwoPanels;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setShape(const QRegion& shape);
    void applyMask();
    void showNormalAndRaise();
    void centreOnScreen();

    SurfaceView* view_;
    // Whether the desktop blends the window by its alpha, followed while it runs.
    DesktopCompositor compositor_;
    std::unique_ptr<CTrayIcon> m_trayIcon;
    // Docks the icon if a notification area has come; stops once it is docked.
    void retryTrayIcon();

    QTimer trayTimer_;
    QTimer trayRetry_;
    bool trayIconAdded_ = false;
    QRegion shape_;
    bool dragging_ = false;
    bool systemMoveTried_ = false;
    QPoint grabOffset_;
};

}  // namespace host
