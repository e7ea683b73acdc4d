// One calculator per key: a later start reaches the first and asks it to show itself.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>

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

// --- What the first copy's server holds for its clients -----------------------------------

namespace {

int openDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// A client in another process, where it holds nothing of ours: `run` gets a connected
// descriptor maker and writes what it has to report to `report`.
class ChildClient {
public:
    ChildClient(const QString& path, const std::function<void(const std::function<int()>& connectOne, int report)>& run) {
        const QByteArray name = QFile::encodeName(path);
        if (::pipe(pipe_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::signal(SIGPIPE, SIG_IGN);
            ::close(pipe_[0]);
            run(
                [name] {
                    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                    sockaddr_un address{};
                    address.sun_family = AF_UNIX;
                    std::copy(name.begin(), name.end(), address.sun_path);
                    return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : -1;
                },
                pipe_[1]);
            ::pause();
            ::_exit(0);
        }
        ::close(pipe_[1]);
        ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    }
    ~ChildClient() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(pipe_[0]);
    }
    // What the child reported, once it has, while the server serves.
    std::optional<long long> report(int ms = 10000) {
        long long value = 0;
        std::optional<long long> got;
        pumpUntil(
            [&] {
                if (::read(pipe_[0], &value, sizeof value) == sizeof value) got = value;
                return got.has_value();
            },
            ms);
        return got;
    }

private:
    int pipe_[2] = {-1, -1};
    pid_t pid_ = -1;
};

}  // namespace

// A client that sends without a line end is dropped at the request's cap: what it got
// in before the drop is what the system buffers, not what it sent. The next start is
// still served.
TEST(SingleInstanceServer, ARequestWithoutEndIsDroppedAtItsCap) {
    QTemporaryDir dir;
    SingleInstance first(QStringLiteral("title"), dir.path());
    int shows = 0;
    first.onShowRequested([&] { ++shows; });
    ASSERT_EQ(first.claim(), Claim::First);
    constexpr long long kSends = 256LL << 20;
    ChildClient flood(first.socketPath(), [](const auto& connectOne, int report) {
        const int fd = connectOne();
        const QByteArray chunk(65536, 'a');
        long long sent = 0;
        while (fd >= 0 && sent < kSends) {
            const ssize_t n = ::write(fd, chunk.constData(), chunk.size());
            if (n <= 0) break;
            sent += n;
        }
        [[maybe_unused]] ssize_t w = ::write(report, &sent, sizeof sent);
    });
    const auto sent = flood.report(20000);
    ASSERT_TRUE(sent.has_value()) << "the client was never dropped";
    EXPECT_LT(*sent, 16LL << 20) << "what the server took before it dropped the client";

    SingleInstance second(QStringLiteral("title"), dir.path());
    EXPECT_EQ(second.claim(0), Claim::HandedOver);
    pumpUntil([&] { return shows == 1; });
    EXPECT_EQ(shows, 1);
}

// Clients that connect and say nothing: no more than the cap are held at once, and each
// goes when it has been idle for a while. Then a start is served again.
TEST(SingleInstanceServer, IdleClientsAreFewAndDropped) {
    QTemporaryDir dir;
    SingleInstance first(QStringLiteral("title"), dir.path());
    int shows = 0;
    first.onShowRequested([&] { ++shows; });
    ASSERT_EQ(first.claim(), Claim::First);
    // With the pipe the child reports through.
    const int before = openDescriptors() + 1;
    constexpr long long kClients = 300;
    ChildClient idle(first.socketPath(), [](const auto& connectOne, int report) {
        long long connected = 0;
        for (int i = 0; i < kClients; ++i) connected += connectOne() >= 0;
        [[maybe_unused]] ssize_t w = ::write(report, &connected, sizeof connected);
    });
    const auto connected = idle.report();
    ASSERT_TRUE(connected.has_value());
    EXPECT_EQ(*connected, kClients);
    int most = 0;
    pumpUntil(
        [&] {
            most = std::max(most, openDescriptors() - before);
            return false;
        },
        500);
    EXPECT_LE(most, SingleInstance::kMaxClients) << "descriptors held for idle clients";
    // Every one is dropped once idle, those the server took and those it turned away.
    pumpUntil([&] { return openDescriptors() <= before; }, 3 * SingleInstance::kIdleMs);
    EXPECT_LE(openDescriptors(), before);

    SingleInstance second(QStringLiteral("title"), dir.path());
    EXPECT_EQ(second.claim(0), Claim::HandedOver);
    pumpUntil([&] { return shows == 1; });
    EXPECT_EQ(shows, 1);
}

// What is at the socket's path is no socket (a folder): the first copy runs without a
// server and says so; a later start does not wait for an answer that cannot come.
TEST(SingleInstanceServer, ASocketThatCannotBeMadeIsToldAndNotWaitedFor) {
    QTemporaryDir dir;
    QString path;
    {
        SingleInstance probe(QStringLiteral("title"), dir.path());
        path = probe.socketPath();
    }
    ASSERT_TRUE(QDir().mkdir(path));
    SingleInstance first(QStringLiteral("title"), dir.path());
    testing::internal::CaptureStderr();
    ASSERT_EQ(first.claim(), Claim::First);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(first.serving());
    EXPECT_NE(said.find("cannot listen at " + path.toStdString()), std::string::npos) << said;

    SingleInstance second(QStringLiteral("title"), dir.path());
    constexpr int kWait = 40000;
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(second.claim(kWait), Claim::NoAnswer);
    EXPECT_LT(waited.elapsed(), kWait / 2) << "waited out the whole wait for a socket that cannot be";
}
