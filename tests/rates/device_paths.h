#pragma once
// Paths that exist but are not regular files, as a mistyped --store or a tampered data
// folder may name them: each kind made inside a test's own folder, except the device,
// which only the system has.

#include <ostream>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QString>

namespace ratestest {

enum class SpecialKind { Fifo, Socket, Folder, Device };

inline const char* kindName(SpecialKind kind) {
    switch (kind) {
    case SpecialKind::Fifo: return "Fifo";
    case SpecialKind::Socket: return "Socket";
    case SpecialKind::Folder: return "Folder";
    case SpecialKind::Device: return "Device";
    }
    return "?";
}

inline void PrintTo(SpecialKind kind, std::ostream* os) { *os << kindName(kind); }

// The file type bits of `path` (not following a final link); 0 when it does not exist.
inline mode_t fileType(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Makes a path of that kind in `dir` (the device is /dev/null); empty when it cannot.
inline QString makeSpecial(SpecialKind kind, const QDir& dir) {
    const QString path = dir.filePath(QString::fromLatin1(kindName(kind)));
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case SpecialKind::Fifo: return ::mkfifo(native.constData(), 0600) == 0 ? path : QString();
    case SpecialKind::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || native.size() >= qsizetype(sizeof address.sun_path)) return QString();
        std::copy(native.begin(), native.end(), address.sun_path);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);  // the socket's file stays behind
        return bound ? path : QString();
    }
    case SpecialKind::Folder: return dir.mkdir(QString::fromLatin1(kindName(kind))) ? path : QString();
    case SpecialKind::Device: return QStringLiteral("/dev/null");
    }
    return QString();
}

}  // namespace ratestest
