#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>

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

// A path that is there and no socket: a folder, say, which no copy can listen on.
bool holdsNoSocket(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISSOCK(st.st_mode);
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
        if (!server_->listen(socketPath_)) {
            // Running on is better than not running, but a later start would wait for an
            // answer that never comes: it is told so, and shows a window of its own.
            std::fprintf(stderr, "loancalc: cannot listen at %s (%s); a later start will show a window of its own\n",
                         qUtf8Printable(socketPath_), qUtf8Printable(server_->errorString()));
            server_.reset();
        }
        return Claim::First;
    }
    // Another copy holds the lock. It may be between taking the lock and listening, so
    // try for a while.
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (askToShow(socketPath_)) return Claim::HandedOver;
        if (deadline.hasExpired() || holdsNoSocket(socketPath_)) return Claim::NoAnswer;
        QThread::msleep(50);
    }
}

bool SingleInstance::serving() const { return server_ && server_->isListening(); }

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // The server's sockets not yet gone, this one among them.
        if (server_->findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly).size() > kMaxClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

void SingleInstance::serve(QLocalSocket* socket) {
    // What the socket takes from the system before we read it: a client that sends
    // without end fills only the system's buffer.
    socket->setReadBufferSize(kMaxRequestBytes);
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, drop);
    idle->start(kIdleMs);
    const auto take = [this, socket, drop] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() >= kMaxRequestBytes) drop();
            return;
        }
        // One request a connection: a later start sends it and goes.
        const bool show = socket->readLine(kMaxRequestBytes + 1) == kShowRequest;
        drop();
        if (show && showRequested_) showRequested_();
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    // What a client sent just before it went still counts.
    const auto gone = [socket, take, drop] {
        if (socket->bytesAvailable() > 0) take();
        drop();
    };
    connect(socket, &QLocalSocket::disconnected, this, gone);
    // A client may have said all and gone before it was taken.
    if (socket->state() != QLocalSocket::ConnectedState)
        gone();
    else if (socket->bytesAvailable() > 0)
        take();
}

}  // namespace host
