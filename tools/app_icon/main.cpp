// loancalc-icons DIR SIZE...: writes DIR/SIZExSIZE/apps/loancalc.png for each size, the
// hicolor theme's layout, from the very drawing the window and the tray use.
//
// Runs during the build, where there may be no display: it always draws offscreen.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "host/app_identity.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: loancalc-icons DIR SIZE...\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end || size < 1 || size > 1024) {
            std::fprintf(stderr, "loancalc-icons: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = root.filePath(folder + QStringLiteral("/loancalc.png"));
        if (!root.mkpath(folder) || !host::applicationIconImage(int(size)).save(file, "PNG")) {
            std::fprintf(stderr, "loancalc-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
