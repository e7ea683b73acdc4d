// One calculator per user: a later start reaches the first and asks it to show itself.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "single_instance.h"

using host::SingleInstance;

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
    ASSERT_TRUE(first.claim());

    {
        SingleInstance second(QStringLiteral("Varnel房贷计算器"), dir.path());
        // claim() blocks in the second copy while the first's server answers from the
        // event loop, so let the first serve from the event loop of this thread between tries.
        EXPECT_FALSE(second.claim(0));
    }
    pumpUntil([&] { return shows == 1; });
    EXPECT_EQ(shows, 1);

    // Another title is another instance.
    SingleInstance other(QStringLiteral("another"), dir.path());
    EXPECT_TRUE(other.claim());
}

TEST(SingleInstance, ALeftoverSocketFileDoesNotStopANewFirstCopy) {
    QTemporaryDir dir;
    QString path;
    {
        SingleInstance gone(QStringLiteral("title"), dir.path());
        ASSERT_TRUE(gone.claim());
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
    ASSERT_TRUE(again.claim());
    SingleInstance later(QStringLiteral("title"), dir.path());
    EXPECT_FALSE(later.claim(0));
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
        SingleInstance second(QStringLiteral("title"), dir.path());
        EXPECT_FALSE(second.claim(0));
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(QFile::exists(lockPath));  // left behind, but no longer held
    SingleInstance next(QStringLiteral("title"), dir.path());
    EXPECT_TRUE(next.claim(0));
}

TEST(SingleInstance, AFolderWithoutRoomForALockDoesNotStopTheCalculator) {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SingleInstance instance(QStringLiteral("title"), notAFolder);
    EXPECT_TRUE(instance.claim(0));
}
