#pragma once
// A FIFO swapped in for a regular file while a reader looks at it, as fast as renames
// go: a reader that checks the path and then opens it blocking finds, now and then, the
// FIFO it did not check, and waits there for a writer. Every such reader is let go with
// `fifoBytes`, so a run always ends, and a read that shows those bytes is one that
// waited on the FIFO.

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace ratestest {

// The result of `read` at each of `tries`, while `path` is a regular file holding
// `regularBytes` and a FIFO in turn.
template <class Result>
std::vector<Result> readWhileSwapping(const QString& path, const QByteArray& regularBytes, const QByteArray& fifoBytes,
                                      int tries, const std::function<Result()>& read) {
    const QByteArray target = QFile::encodeName(path);
    // Each keeps a second name, from which it is linked in and renamed over the path: the
    // two swaps take the same time, and a reader waiting on the FIFO can still be reached
    // after it has been renamed away.
    const QByteArray fifo = target + ".fifo", regular = target + ".regular", staged = target + ".staged";
    ::unlink(fifo.constData());
    if (::mkfifo(fifo.constData(), 0600) != 0) return {};
    {
        QFile f(QFile::decodeName(regular));
        if (!f.open(QIODevice::WriteOnly) || f.write(regularBytes) != regularBytes.size()) return {};
    }
    const auto put = [&](const QByteArray& from) {
        if (::link(from.constData(), staged.constData()) == 0) ::rename(staged.constData(), target.constData());
    };
    put(regular);
    // A reader that refuses the FIFO closes it before the bytes are written.
    const auto savedPipe = std::signal(SIGPIPE, SIG_IGN);

    std::atomic<bool> done{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        while (!done) {
            put(fifo);
            put(regular);
            ++swaps;
        }
    });
    while (swaps == 0) std::this_thread::yield();
    std::thread releaser([&] {
        while (!done) {
            // Opens only while a reader has the FIFO open.
            const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                [[maybe_unused]] const ssize_t n = ::write(writer, fifoBytes.constData(), fifoBytes.size());
                ::close(writer);
            }
            std::this_thread::yield();
        }
    });

    std::vector<Result> results;
    results.reserve(tries);
    for (int i = 0; i < tries; ++i) results.push_back(read());
    done = true;
    swapper.join();
    releaser.join();
    std::signal(SIGPIPE, savedPipe);
    for (const QByteArray& name : {fifo, regular, staged}) ::unlink(name.constData());
    return results;
}

}  // namespace ratestest
