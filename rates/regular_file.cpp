#include "rates/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace rates {

namespace {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

RegularFileRead failed(QString why, bool missing = false) { return RegularFileRead{std::nullopt, std::move(why), missing}; }

RegularFileRead notRegular() { return failed(QStringLiteral("not a regular file")); }

}  // namespace

RegularFileRead readRegularFile(const QString& file, qint64 maxBytes) {
    const QByteArray path = QFile::encodeName(file);
    // What is plainly no regular file is not even opened: opening some devices does
    // something.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return errno == ENOENT ? failed(QStringLiteral("no such file"), true) : failed(errnoText(errno));
    if (!S_ISREG(st.st_mode)) return notRegular();

    // A FIFO swapped in since is opened without waiting for a writer, and then refused.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? failed(QStringLiteral("no such file"), true) : failed(errnoText(errno));
    const auto closeAnd = [fd](RegularFileRead result) {
        ::close(fd);
        return result;
    };
    if (::fstat(fd, &st) != 0) return closeAnd(failed(errnoText(errno)));
    if (!S_ISREG(st.st_mode)) return closeAnd(notRegular());

    // One byte past the cap rather than the size the file reports: it may grow meanwhile.
    QByteArray bytes;
    const qint64 want = maxBytes + 1;
    bytes.resize(std::min<qint64>(want, std::max<qint64>(st.st_size + 1, 4096)));
    qint64 have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= want) break;
            bytes.resize(std::min<qint64>(want, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, static_cast<size_t>(bytes.size() - have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return closeAnd(failed(errnoText(errno)));
        if (n == 0) break;
        have += n;
    }
    ::close(fd);
    if (have > maxBytes) return failed(QStringLiteral("larger than %1 bytes").arg(maxBytes));
    bytes.truncate(have);
    return RegularFileRead{std::move(bytes), QString(), false};
}

}  // namespace rates
