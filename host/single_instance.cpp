#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

const QByteArray kShowRequest = "show\n";

// A directory owned by this user and closed to everyone else. `throughLink`: the path may
// be a link to one (the runtime folder the system names); a folder we make ourselves in a
// shared place must not be, or whoever planted the link would own what it leads to.
bool isPrivateFolder(const QString& path, bool throughLink) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if ((throughLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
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

QString SingleInstance::privateFolder(const QString& runtimeFolder, const QString& tempFolder) {
    if (QDir::isAbsolutePath(runtimeFolder) && isPrivateFolder(runtimeFolder, true)) return runtimeFolder;
    // Without a runtime folder (a session started without a login manager, su, a
    // container), the temporary folder is shared by every user: ours is a folder in it
    // that only we can enter, one per user, named by the user's id.
    if (tempFolder.isEmpty()) return {};
    const QString own =
        QDir(tempFolder).filePath(QStringLiteral("loancalc-") + QString::number(static_cast<qulonglong>(::getuid())));
    const QByteArray name = QFile::encodeName(own);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // Ours but opened up since: closing it again is safe, as no one else may rename or
    // replace it in a sticky temporary folder.
    if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077))
        ::chmod(name.constData(), 0700);
    return isPrivateFolder(own, false) ? own : QString();
}

QString SingleInstance::privateFolder() {
    return privateFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}

SingleInstance::SingleInstance(const QString& key, const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty()) {
        dir = privateFolder();
    } else {
        QDir().mkpath(dir);
    }
    if (dir.isEmpty()) return;  // no lock to be had; claim() says so
    const QString base = QDir(dir).filePath(baseName(key));
    socketPath_ = base + QStringLiteral(".sock");
    lockPath_ = base + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (lockFd_ >= 0) ::close(lockFd_);  // lets the lock go
}

SingleInstance::Lock SingleInstance::tryLock() {
    if (lockPath_.isEmpty()) return Lock::Unavailable;
    if (lockFd_ < 0) {
        // Never follows a link planted in the folder; the file holds nothing.
        lockFd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lockFd_ < 0) return Lock::Unavailable;
    }
    return ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0 ? Lock::Held : Lock::Taken;
}

SingleInstance::Claim SingleInstance::claim(int waitMs) {
    const Lock lock = tryLock();
    if (lock == Lock::Unavailable) {
        // A folder we cannot write to must not keep the calculator from starting.
        if (lockPath_.isEmpty()) {
            qWarning("loancalc: no folder of this user's own for the single-instance lock; running without one");
        } else {
            qWarning("loancalc: no single-instance lock at %s; running without one", qUtf8Printable(lockPath_));
        }
        return Claim::First;
    }
    if (lock == Lock::Held) {
        // A copy that crashed may have left its socket behind.
        QLocalServer::removeServer(socketPath_);
        server_ = std::make_unique<QLocalServer>();
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
        server_->listen(socketPath_);
        return Claim::First;
    }
    // Another copy holds the lock. It may be between taking the lock and listening, so
    // try for a while.
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (askToShow(socketPath_)) return Claim::HandedOver;
        if (deadline.hasExpired()) return Claim::NoAnswer;
        QThread::msleep(50);
    }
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
