// One calculator per key: a later start reaches the first and asks it to show itself.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "single_instance.h"

using host::SingleInstance;
using Claim = host::SingleInstance::Claim;

namespace {
void pumpUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
}  // namespace

TEST(SingleInstance, SecondStartAsksTheFirstToShowItself) {
    QTemporaryDir dir;
    SingleInstance first(QStringLiteral("Varnel房贷计算器"), dir.path());
    int shows = 0;
    first.onShowRequested([&] { ++shows; });
    ASSERT_EQ(first.claim(), Claim::First);

    {
        SingleInstance second(QStringLiteral("Varnel房贷计算器"), dir.path());
        // claim() blocks in the second copy while the first's server answers from the
        // event loop, so let the first serve from the event loop of this thread between tries.
        EXPECT_EQ(second.claim(0), Claim::HandedOver);
    }
    pumpUntil([&] { return shows == 1; });
    EXPECT_EQ(shows, 1);

    // Another title is another instance.
    SingleInstance other(QStringLiteral("another"), dir.path());
    EXPECT_EQ(other.claim(), Claim::First);
}

TEST(SingleInstance, ALeftoverSocketFileDoesNotStopANewFirstCopy) {
    QTemporaryDir dir;
    QString path;
    {
        SingleInstance gone(QStringLiteral("title"), dir.path());
        ASSERT_EQ(gone.claim(), Claim::First);
        path = gone.socketPath();
    }
    QFile stale(path);
    if (!stale.exists()) {
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));  // as a crashed copy would leave it
        stale.close();
    }
    SingleInstance again(QStringLiteral("title"), dir.path());
    int shows = 0;
    again.onShowRequested([&] { ++shows; });
    ASSERT_EQ(again.claim(), Claim::First);
    SingleInstance later(QStringLiteral("title"), dir.path());
    EXPECT_EQ(later.claim(0), Claim::HandedOver);
    pumpUntil([&] { return shows == 1; });
    EXPECT_EQ(shows, 1);
}

TEST(SingleInstance, TheLockGoesWithItsHolderHoweverItEnds) {
    QTemporaryDir dir;
    QString lockPath;
    {
        SingleInstance probe(QStringLiteral("title"), dir.path());
        lockPath = probe.socketPath();
    }
    lockPath.replace(QStringLiteral(".sock"), QStringLiteral(".lock"));
    // Another process holds the lock, as a running copy does, and then dies unannounced.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0600);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    {
        // The holder serves no socket: a start is told it got no answer, not that a window
        // was shown.
        SingleInstance second(QStringLiteral("title"), dir.path());
        EXPECT_EQ(second.claim(0), Claim::NoAnswer);
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(QFile::exists(lockPath));  // left behind, but no longer held
    SingleInstance next(QStringLiteral("title"), dir.path());
    EXPECT_EQ(next.claim(0), Claim::First);
}

TEST(SingleInstance, AFolderWithoutRoomForALockDoesNotStopTheCalculator) {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SingleInstance instance(QStringLiteral("title"), notAFolder);
    EXPECT_EQ(instance.claim(0), Claim::First);
}

// --- Where the lock and the socket live ----------------------------------------------------

namespace {

struct Folder {
    bool isDir = false, isLink = false;
    uid_t owner = 0;
    mode_t mode = 0;
};

Folder folderAt(const QString& path) {
    struct stat st {};
    Folder f;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return f;
    f.isLink = S_ISLNK(st.st_mode);
    f.isDir = S_ISDIR(st.st_mode);
    f.owner = st.st_uid;
    f.mode = st.st_mode & 07777;
    return f;
}

QString ownFolderIn(const QString& temp) { return temp + QStringLiteral("/loancalc-") + QString::number(::getuid()); }

}  // namespace

TEST(SingleInstanceFolder, TheUsersRuntimeFolderWhenItIsTheirsAlone) {
    QTemporaryDir runtime, temp;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    EXPECT_EQ(SingleInstance::privateFolder(runtime.path(), temp.path()), runtime.path());
    EXPECT_FALSE(QFile::exists(ownFolderIn(temp.path())));

    // A runtime folder others may enter, one that is not there, or not a path: the own one.
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
    for (const QString& unusable :
         {open.path(), runtime.path() + QStringLiteral("/gone"), QStringLiteral("run"), QString()}) {
        EXPECT_EQ(SingleInstance::privateFolder(unusable, temp.path()), ownFolderIn(temp.path()))
            << qPrintable(unusable);
    }
}

TEST(SingleInstanceFolder, WithoutARuntimeFolderOneOfTheUsersOwnInTheTemporaryFolder) {
    QTemporaryDir temp;
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 01777), 0);  // as /tmp is
    const QString folder = SingleInstance::privateFolder(QString(), temp.path());
    ASSERT_EQ(folder, ownFolderIn(temp.path()));
    const Folder f = folderAt(folder);
    EXPECT_TRUE(f.isDir);
    EXPECT_EQ(f.owner, ::getuid());
    EXPECT_EQ(f.mode, 0700u);
    // The same folder for every session of the user: the key tells the sessions apart.
    EXPECT_EQ(SingleInstance::privateFolder(QString(), temp.path()), folder);

    // Opened up since: closed again and kept.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_EQ(SingleInstance::privateFolder(QString(), temp.path()), folder);
    EXPECT_EQ(folderAt(folder).mode, 0700u);
}

TEST(SingleInstanceFolder, WhatSomeoneElsePlantedInItsPlaceIsNotUsed) {
    QTemporaryDir temp, elsewhere;
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0700), 0);
    const QString path = ownFolderIn(temp.path());

    // A link, even to a folder of the user's own: whoever made it chose where it leads.
    ASSERT_TRUE(QFile::link(elsewhere.path(), path));
    EXPECT_EQ(SingleInstance::privateFolder(QString(), temp.path()), QString());
    ASSERT_TRUE(QFile::remove(path));

    // A file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(SingleInstance::privateFolder(QString(), temp.path()), QString());
    ASSERT_TRUE(QFile::remove(path));

    // Another user's folder, open to all (only root can make one to try): not ours to
    // close, and not ours to use.
    if (::getuid() == 0) {
        ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
        EXPECT_EQ(SingleInstance::privateFolder(QString(), temp.path()), QString());
        EXPECT_EQ(folderAt(path).mode, 0777u);
    }
}

TEST(SingleInstanceFolder, WithoutAFolderOfItsOwnTheCalculatorStillStarts) {
    QTemporaryDir temp, elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), ownFolderIn(temp.path())));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    {
        SingleInstance first(QStringLiteral("title"));
        SingleInstance second(QStringLiteral("title"));
        EXPECT_EQ(first.claim(0), Claim::First);
        EXPECT_EQ(second.claim(0), Claim::First);
    }
    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
    // Nothing was made where the link leads.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}
