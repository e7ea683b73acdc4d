#include "loancalc_app.h"

#include <QApplication>
#include <QStringList>
#include <QUrl>

#include <cstdio>

#include "address_opener.h"
#include "app_identity.h"
#include "command_line.h"
#include "desktop_session.h"
#include "loancalc_dlg.h"
#include "single_instance.h"
#include "surface/font_warm_up.h"
#include "surface/stage.h"
#include "surface_view.h"

namespace host {

namespace {

void put(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
}

}  // namespace

int CLoanCalcApp::run(int argc, char** argv) {
    // Before the application object, which needs a display: help, version and a wrong
    // option are answered without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const auto commandLine = readCommandLine(arguments);
    if (const auto* answer = std::get_if<CommandLineAnswer>(&commandLine)) {
        put(stdout, answer->out);
        put(stderr, answer->err);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? answer->status : 1;
    }
    const QString displayOption = std::get<StartOptions>(commandLine).display;

    // The window's changing shape and its see-through key colour need X11; on a Wayland
    // desktop the calculator runs through XWayland unless a platform is asked for.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
        (qEnvironmentVariableIsSet("DISPLAY") || !displayOption.isEmpty())) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    surface::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    fontConfig.wait();
    QApplication::setApplicationName(QStringLiteral("loancalc"));
    QApplication::setApplicationDisplayName(kAppTitle);
    QApplication::setQuitOnLastWindowClosed(false);  // hidden in the tray is still running
    QApplication::setWindowIcon(applicationIcon());

    // One calculator per desktop session: the display is part of the key, so a start on
    // another display is not sent to a window it cannot see.
    const QString session = desktopSession(displaySeenNow(displayOption));
    SingleInstance instance(instanceKey(kAppTitle, session));
    switch (instance.claim()) {
    case SingleInstance::Claim::First: break;
    case SingleInstance::Claim::HandedOver:
        // Said where a user who started it from a terminal sees it: nothing else happens here.
        std::fprintf(stderr, "loancalc: already running on %s; its window is shown there\n", qPrintable(session));
        return 0;
    case SingleInstance::Claim::NoAnswer:
        // A copy that cannot be reached must not keep the user from a calculator.
        std::fprintf(stderr, "loancalc: already running on %s, but it does not answer; showing a window of its own\n",
                     qPrintable(session));
        break;
    }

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
