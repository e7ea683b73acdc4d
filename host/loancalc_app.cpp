#include "loancalc_app.h"

#include <QApplication>
#include <QUrl>

#include "address_opener.h"
#include "app_identity.h"
#include "loancalc_dlg.h"
#include "single_instance.h"
#include "surface/font_warm_up.h"
#include "surface/stage.h"
#include "surface_view.h"

namespace host {

int CLoanCalcApp::run(int argc, char** argv) {
    // The window's changing shape and its see-through key colour need X11; on a Wayland
    // desktop the calculator runs through XWayland unless a platform is asked for.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    surface::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    fontConfig.wait();
    QApplication::setApplicationName(QStringLiteral("loancalc"));
    QApplication::setApplicationDisplayName(kAppTitle);
    QApplication::setQuitOnLastWindowClosed(false);  // hidden in the tray is still running
    QApplication::setWindowIcon(applicationIcon());

    SingleInstance instance(kAppTitle);
    if (!instance.claim()) return 0;

    surface::Stage stage;
    auto* view = new SurfaceView(stage);
    CLoanCalcDlg dialog(view);
    instance.onShowRequested([&dialog] { dialog.showFromSecondStart(); });

    stage.setShellCommandHandler(
        [&dialog](const QString& command, const QString& arg) { dialog.OnFSCommand(command, arg); });
    // What the openers it started answer ends with it, before the stage goes.
    AddressOpener opener;
    stage.setOpenUrlHandler([&opener](const QString& address, const QString&, std::function<void()> failed) {
        opener.open(QUrl(address), [address, failed](const QString& reason) {
            qWarning("loancalc: cannot open %s: %s", qUtf8Printable(address), qUtf8Printable(reason));
            failed();
        });
    });

    dialog.OnInitDialog();
    std::shared_ptr<void> calculator = buildStage_ ? buildStage_(stage) : nullptr;
    view->present();
    dialog.show();
    const int status = app.exec();
    // The calculator goes first; then nothing the stage does while it is taken down
    // may reach the window, which goes before the stage.
    calculator.reset();
    stage.setShellCommandHandler(nullptr);
    stage.setOpenUrlHandler(nullptr);
    stage.setCursorChanged(nullptr);
    return status;
}

}  // namespace host
