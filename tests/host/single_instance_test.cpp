// One calculator per user: a later start reaches the first and asks it to show itself.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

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
