#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

namespace {

const QByteArray kShowRequest = "show\n";

QString instanceFolder(const QString& folder) {
    if (!folder.isEmpty()) return folder;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

// The title may hold any characters; the file names hold only its digest and the user.
QString baseName(const QString& key) {
    const QByteArray digest = QCryptographicHash::hash(
        key.toUtf8() + '/' + QByteArray::number(static_cast<qulonglong>(::getuid())), QCryptographicHash::Sha256);
    return QStringLiteral("loancalc-") + QString::fromLatin1(digest.toHex().left(16));
}

bool askToShow(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(500)) return false;
    socket.write(kShowRequest);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

}  // namespace

SingleInstance::SingleInstance(const QString& key, const QString& folder) {
    const QString dir = instanceFolder(folder);
    QDir().mkpath(dir);
    const QString base = QDir(dir).filePath(baseName(key));
    socketPath_ = base + QStringLiteral(".sock");
    lockPath_ = base + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (lockFd_ >= 0) ::close(lockFd_);  // lets the lock go
}

SingleInstance::Lock SingleInstance::tryLock() {
    if (lockFd_ < 0) {
        // Never follows a link planted in the folder; the file holds nothing.
        lockFd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lockFd_ < 0) return Lock::Unavailable;
    }
    return ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0 ? Lock::Held : Lock::Taken;
}

bool SingleInstance::claim(int waitMs) {
    const Lock lock = tryLock();
    if (lock == Lock::Unavailable) {
        // A folder we cannot write to must not keep the calculator from starting.
        qWarning("loancalc: no single-instance lock at %s; running without one", qUtf8Printable(lockPath_));
        return true;
    }
    if (lock == Lock::Held) {
        // A copy that crashed may have left its socket behind.
        QLocalServer::removeServer(socketPath_);
        server_ = std::make_unique<QLocalServer>();
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
        server_->listen(socketPath_);
        return true;
    }
    // Another copy holds the lock. It may be between taking the lock and listening, so
    // try for a while.
    QDeadlineTimer deadline(waitMs);
    while (!askToShow(socketPath_) && !deadline.hasExpired()) QThread::msleep(50);
    return false;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kShowRequest && showRequested_) showRequested_();
            }
        });
    }
}

}  // namespace host
