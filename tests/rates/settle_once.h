#pragma once
// Runs a rate start-up and waits for its single outcome, checking that it comes once and
// never from inside start().

#include <gtest/gtest.h>

#include <chrono>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "rates/rate_loader.h"

namespace ratestest {

inline rates::RateData settleOnce(rates::RateLoader& loader) {
    rates::RateData result;
    int calls = 0;
    QEventLoop loop;
    loader.start([&](const rates::RateData& d) {
        result = d;
        ++calls;
        loop.quit();
    });
    EXPECT_EQ(calls, 0) << "the outcome must not run inside start()";
    // A guard against a hang, far above any time-out the tests set.
    QTimer::singleShot(std::chrono::seconds(10), &loop, [&] {
        ADD_FAILURE() << "no outcome";
        loop.quit();
    });
    if (calls == 0) loop.exec();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    return result;
}

}  // namespace ratestest
