#include "address_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "open_address.h"

namespace host {

AddressOpener::AddressOpener(QObject* parent) : QObject(parent) {}

AddressOpener::~AddressOpener() {
    // A QProcess that dies kills its process; these are let go instead, and end with the
    // program's own exit as any detached opener would.
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        process->setParent(nullptr);
    }
}

void AddressOpener::open(const QUrl& url, Failed failed) {
    if (!isOpenableAddress(url)) {
        failed(QStringLiteral("not a web page or a local file"));
        return;
    }
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(url)) failed(QStringLiteral("no xdg-open and no browser to open it with"));
        return;
    }
    auto* process = new QProcess(this);
    process->setProgram(xdgOpen);
    // As Qt hands it over: the encoded address, so that a path with spaces or Chinese in
    // it stays one argument of plain ASCII.
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::errorOccurred, this, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // the other errors end in finished()
        failed(QStringLiteral("%1 could not be started: %2").arg(process->program(), process->errorString()));
        process->deleteLater();
    });
    connect(process, &QProcess::finished, this, [process, failed](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            failed(QStringLiteral("%1 ended by a signal").arg(process->program()));
        else if (code != 0)
            failed(QStringLiteral("%1 exited with status %2").arg(process->program()).arg(code));
        process->deleteLater();
    });
    process->start();
}

int AddressOpener::running() const {
    int n = 0;
    for (const QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
        if (process->state() != QProcess::NotRunning) ++n;
    return n;
}

}  // namespace host
