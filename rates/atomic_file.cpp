#include "rates/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace rates {

namespace {

const QLatin1StringView kMark(".loancalc-part-");
constexpr int kRandomChars = 6;
const char kRandomAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A writer at work renames its temporary within moments; one untouched for a minute
// belongs to no running writer.
constexpr std::time_t kStaleSeconds = 60;

QString temporaryPrefix(const QString& fileName) { return QLatin1Char('.') + fileName + kMark; }

QString randomChars() {
    QString out;
    for (int i = 0; i < kRandomChars; ++i)
        out += QLatin1Char(kRandomAlphabet[QRandomGenerator::global()->bounded(int(sizeof kRandomAlphabet) - 1)]);
    return out;
}

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The path the bytes are for: a link is written through, as an editor would.
QString finalPath(const QString& file) {
    const QFileInfo info(file);
    if (!info.isSymLink()) return file;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

}  // namespace

bool isTemporaryName(const QString& name, const QString& fileName) {
    const QString prefix = temporaryPrefix(fileName);
    if (name.size() != prefix.size() + kRandomChars || !name.startsWith(prefix)) return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
    }
    return true;
}

bool replaceFile(const QString& file, const QByteArray& bytes, QString* failure) {
    const auto fail = [failure](QString why) {
        if (failure) *failure = std::move(why);
        return false;
    };
    const QString target = finalPath(file);
    const QFileInfo info(target);
    const QString prefix = QDir(info.absolutePath()).filePath(temporaryPrefix(info.fileName()));

    QByteArray temporary;
    int fd = -1;
    // Never into anything that is there already, and never through a link planted
    // under the name chosen.
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temporary = QFile::encodeName(prefix + randomChars());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail(errnoText(errno));
    }
    if (fd < 0) return fail(errnoText(EEXIST));

    // The file it replaces keeps its permissions: a cache the user closed stays closed.
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.constData());
        return fail(errnoText(written ? errno : writeError));
    }
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.constData());
        return fail(errnoText(renameError));
    }
    return true;
}

void removeStaleTemporaries(const QString& file) {
    const QFileInfo info(file);
    const QDir dir = info.absoluteDir();
    const std::time_t stale = std::time(nullptr) - kStaleSeconds;
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!isTemporaryName(name, info.fileName())) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        // Not a link, not a folder, not anyone else's: only what replaceFile makes.
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (st.st_mtime < stale) ::unlink(path.constData());
    }
}

}  // namespace rates
