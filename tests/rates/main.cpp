// The rate tests need an event loop (the fetch is asynchronous) and must never touch
// the real per-user folders: data and settings go to a temporary home.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "rates/app_settings.h"

int main(int argc, char** argv) {
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    // Loopback requests must not go through a proxy that the environment may name.
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("HTTPS_PROXY");
    qunsetenv("all_proxy");
    qunsetenv("ALL_PROXY");

    QCoreApplication app(argc, argv);
    rates::AppSettings::applyProgramNames();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
