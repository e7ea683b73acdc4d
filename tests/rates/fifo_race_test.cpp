// The files the start-up reads (the shipped rate document, the cache, the settings),
// each with a FIFO swapped in and out of its place while it is read: no read waits on
// the FIFO, each reads the regular file or refuses what is there.

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QTemporaryDir>

#include "feed_samples.h"
#include "fifo_race.h"
#include "rates/app_settings.h"
#include "rates/lv_data.h"
#include "rates/rate_document.h"

namespace {

using namespace rates;
using namespace ratestest;

// A reader that checks the path and then opens it met the FIFO it had not checked in
// every run of this many.
constexpr int kTries = 20000;

class FifoRace : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(FifoRace, TheShippedDocumentIsReadOrRefused) {
    const QByteArray regular = kNormalFeed;
    const auto results = readWhileSwapping<std::pair<std::optional<QByteArray>, QString>>(
        dir.filePath("lv.xml"), regular, "<lv>from the FIFO</lv>", kTries, [&] {
            QString failure;
            auto bytes = readDocumentFile(dir.filePath("lv.xml"), &failure);
            return std::make_pair(std::move(bytes), failure);
        });
    ASSERT_EQ(results.size(), std::size_t(kTries));
    int refused = 0;
    for (const auto& [bytes, failure] : results) {
        if (bytes) {
            ASSERT_EQ(*bytes, regular);
        } else {
            ASSERT_EQ(failure.toStdString(), "not a regular file");
            ++refused;
        }
    }
    // The FIFO was met, and refused.
    EXPECT_GT(refused, 0);
}

TEST_F(FifoRace, TheCacheIsReadOrCountsAsNone) {
    const QByteArray regular = listsToJson(normalCommercial(), normalProvidentFund());
    const QByteArray fromFifo = listsToJson(normalProvidentFund(), normalCommercial());
    const auto results = readWhileSwapping<std::optional<std::pair<RateList, RateList>>>(
        dir.filePath("lvData.json"), regular, fromFifo, kTries, [&] { return LvData(dir.filePath("lvData.json")).read(); });
    ASSERT_EQ(results.size(), std::size_t(kTries));
    int none = 0;
    for (const auto& lists : results) {
        if (!lists) {
            ++none;
            continue;
        }
        ASSERT_EQ(lists->first, normalCommercial());
        ASSERT_EQ(lists->second, normalProvidentFund());
    }
    EXPECT_GT(none, 0);
}

TEST_F(FifoRace, TheSettingsAreReadOrTheDefaultsTaken) {
    // A refused file is told on the standard error each time: a thousand lines here.
    QLoggingCategory::setFilterRules(QStringLiteral("loancalc.settings.warning=false"));
    const auto results = readWhileSwapping<QString>(
        dir.filePath("settings.ini"), "[rates]\nfeedHost=http://regular.example\n",
        "[rates]\nfeedHost=http://fifo.example\n", kTries,
        [&] { return AppSettings(dir.filePath("settings.ini")).feedHost(); });
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(results.size(), std::size_t(kTries));
    int defaults = 0;
    for (const QString& host : results) {
        ASSERT_TRUE(host == "http://regular.example" || host == AppSettings::kDefaultFeedHost) << host.toStdString();
        defaults += host == AppSettings::kDefaultFeedHost;
    }
    EXPECT_GT(defaults, 0);
}

}  // namespace
