// The rate document that ships with the program: what it holds, and how the start-up
// reads it when no feed host is set.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "feed_samples.h"
#include "http_test_server.h"
#include "qt_printers.h"
#include "settle_once.h"
#include "rates/document_check.h"
#include "rates/lv_data.h"
#include "rates/rate_document.h"
#include "rates/rate_loader.h"

namespace {

using namespace rates;
using namespace ratestest;

RateData shipped() {
    QString failure;
    const auto bytes = readDocumentFile(QStringLiteral(LOANCALC_SHIPPED_RATES), &failure);
    EXPECT_TRUE(bytes) << failure.toStdString();
    auto data = settleDocument(bytes.value_or(QByteArray()), &failure);
    EXPECT_TRUE(data) << failure.toStdString();
    return data.value_or(RateData{});
}

double number(const RateText& text) { return text ? text->toDouble() : -1; }

TEST(ShippedDocument, IsAcceptedWithoutWarnings) {
    const RateData d = shipped();
    EXPECT_TRUE(hasDefaultRates(d));
    EXPECT_EQ(documentWarnings(d), std::vector<QString>{});
    ASSERT_TRUE(d.note.has_value());
    EXPECT_TRUE(d.note->startsWith(QString::fromUtf8("利率数据更新至"))) << d.note->toStdString();
}

// Newest first, the newest from 2025 on; the old built-in periods kept at the end.
TEST(ShippedDocument, ListsRunNewestFirstFromTodaysPeriodBackToTheBuiltInOnes) {
    const RateData d = shipped();
    for (const RateList* list : {&d.defaultSylvDate, &d.defaultGjjlvDate}) {
        ASSERT_FALSE(list->empty());
        EXPECT_GE(labelMonth(list->front().label).value_or(0), 202501) << list->front().label.toStdString();
        for (std::size_t i = 1; i < list->size(); ++i)
            EXPECT_LE(labelMonth((*list)[i].label), labelMonth((*list)[i - 1].label)) << (*list)[i].label.toStdString();
    }
    const RateList builtinSy = fromBuiltin().defaultSylvDate, builtinGjj = fromBuiltin().defaultGjjlvDate;
    ASSERT_GE(d.defaultSylvDate.size(), builtinSy.size());
    EXPECT_TRUE(std::equal(builtinSy.begin(), builtinSy.end(), d.defaultSylvDate.end() - builtinSy.size()));
    ASSERT_GE(d.defaultGjjlvDate.size(), builtinGjj.size());
    EXPECT_TRUE(std::equal(builtinGjj.begin(), builtinGjj.end(), d.defaultGjjlvDate.end() - builtinGjj.size()));
}

// The prepayment form's month pick needs 上浮 / 基准 / 优惠 in every commercial period
// from 2007-09, in that order, with all three bands; the provident-fund periods have one
// level and two bands.
TEST(ShippedDocument, EveryCommercialPeriodSince2007SeptemberHasThreeLevels) {
    const RateData d = shipped();
    const QString levels[] = {QString::fromUtf8("上浮"), QString::fromUtf8("基准"), QString::fromUtf8("优惠")};
    std::size_t i = 0, periods = 0;
    for (; i < d.defaultSylvDate.size() && labelMonth(d.defaultSylvDate[i].label) >= 200709; i += 3, ++periods) {
        ASSERT_LE(i + 3, d.defaultSylvDate.size());
        const QString start = d.defaultSylvDate[i].label.chopped(2);
        for (int level = 0; level < 3; ++level) {
            const RateItem& item = d.defaultSylvDate[i + level];
            EXPECT_EQ(item.label, start + levels[level]);
            for (const RateText& rate : {item.limit15, item.limit5, item.limit35})
                EXPECT_GT(number(rate), 0) << item.label.toStdString();
        }
        // The preferential rate never lies above the benchmark.
        EXPECT_LE(number(d.defaultSylvDate[i + 2].limit5), number(d.defaultSylvDate[i + 1].limit5)) << start.toStdString();
    }
    EXPECT_GE(periods, 35u) << "20 benchmark and 15 loan-prime-rate changes at least";
    EXPECT_EQ(d.defaultSylvDate[i].label, QString::fromUtf8("2007.8.22上限")) << "then the built-in periods";
    for (const RateItem& item : d.defaultGjjlvDate) {
        EXPECT_GT(number(item.limit15), 0) << item.label.toStdString();
        EXPECT_GT(number(item.limit5), 0) << item.label.toStdString();
        EXPECT_FALSE(item.limit35.has_value()) << item.label.toStdString();
    }
}

// The calculator starts with the newest preferential long-band rate and the newest
// provident-fund long-band rate: today's first-home rates.
TEST(ShippedDocument, InitialRatesAreTodaysFirstHomeRates) {
    const RateData d = shipped();
    ASSERT_GE(d.defaultSylvDate.size(), 3u);
    EXPECT_TRUE(d.defaultSylvDate[2].label.endsWith(QString::fromUtf8("优惠")));
    EXPECT_EQ(d.defaultSyLv.tLimit[1], d.defaultSylvDate[2].limit5);
    EXPECT_EQ(d.defaultGjjLv.tLimit[1], d.defaultGjjlvDate[0].limit5);
    EXPECT_GT(number(d.defaultSyLv.tLimit[1]), 2);
    EXPECT_LT(number(d.defaultSyLv.tLimit[1]), 4);
    EXPECT_GT(number(d.defaultGjjLv.tLimit[1]), 1.5);
    EXPECT_LT(number(d.defaultGjjLv.tLimit[1]), 3.5);
}

// The build tree keeps a copy beside the programs, as an installation does under share/.
TEST(ShippedDocument, IsFoundBesideTheProgramsAndUnderShare) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("bin") && QDir(dir.path()).mkpath("share/loancalc/rates"));
    EXPECT_EQ(shippedDocumentFile(dir.filePath("bin")), QString());
    QFile installed(dir.filePath("share/loancalc/rates/lv.xml"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    EXPECT_EQ(QFileInfo(shippedDocumentFile(dir.filePath("bin"))).canonicalFilePath(),
              QFileInfo(installed).canonicalFilePath());
    ASSERT_TRUE(QDir(dir.path()).mkpath("bin/rates"));
    QFile beside(dir.filePath("bin/rates/lv.xml"));
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(QFileInfo(shippedDocumentFile(dir.filePath("bin"))).canonicalFilePath(),
              QFileInfo(beside).canonicalFilePath());
    EXPECT_FALSE(shippedDocumentFile(QStringLiteral(LOANCALC_BUILD_DIR)).isEmpty());
}

TEST(DocumentCheck, WarnsOfLabelsWithoutAMonthAndOfPeriodsOutOfOrder) {
    const auto warnings = [](const char* xml) {
        const auto data = settleDocument(QByteArray(xml));
        EXPECT_TRUE(data) << xml;
        std::vector<std::string> out;
        for (const QString& w : documentWarnings(data.value_or(RateData{}))) out.push_back(w.toStdString());
        return out;
    };
    EXPECT_EQ(labelMonth(u"2007.8.22上限"), 200708);
    EXPECT_EQ(labelMonth(u"2025.12"), 202512);
    EXPECT_EQ(labelMonth(u"2025.13.1"), std::nullopt);
    EXPECT_EQ(labelMonth(u"2025.123"), std::nullopt);
    EXPECT_EQ(labelMonth(u"最新"), std::nullopt);
    // Three commercial items and one provident-fund item are enough to be accepted.
    EXPECT_EQ(warnings("<r><sy><p start='2024.7.22'><l lv1='3.35' lv2='3.85' lv35='3.35'/></p>"
                       "<p start='2025.5.20'><l lv1='3.00' lv2='3.50' lv35='3.00'/><l lv1='3.00' lv2='3.50' lv35='3.00'/></p>"
                       "</sy><gjj><p start='2025.5.8后'><l lv1='2.10' lv2='2.60'/></p></gjj><n title=''/></r>"),
              std::vector<std::string>{});
    EXPECT_EQ(warnings("<r><sy><p start='2025.5.20'><l lv1='3.00' lv2='3.50' lv35='3.00'/></p>"
                       "<p start='2024.7.22'><l lv1='3.35' lv2='3.85' lv35='3.35'/></p>"
                       "<p start='latest'><l lv1='3.00' lv2='3.50' lv35='3.00'/></p>"
                       "</sy><gjj><p start='2025.5.8后'><l lv1='2.10' lv2='2.60'/></p></gjj><n title=''/></r>"),
              (std::vector<std::string>{
                  "commercial period \"latest\" does not begin with year.month (such as 2025.5.20)",
                  "commercial period \"2025.5.20\" is listed before the older \"2024.7.22\": list periods oldest first"}));
}

class ShippedStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store = dir.filePath("lvData.json");
        settings = dir.filePath("settings.ini");
    }

    RateData settle(const QString& shippedFile) {
        RateLoader loader{AppSettings(settings)};
        loader.setShippedFile(shippedFile);
        loader.setStoreFile(store);
        return settleOnce(loader);
    }

    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    QTemporaryDir dir;
    QString store, settings;
};

TEST_F(ShippedStartUp, WithoutAFeedHostTheShippedDocumentIsReadAndCached) {
    const RateData d = settle(QStringLiteral(LOANCALC_SHIPPED_RATES));
    const RateData expected = shipped();
    EXPECT_EQ(d.source, RateSource::Shipped);
    EXPECT_TRUE(d.failure.isEmpty()) << d.failure.toStdString();
    EXPECT_EQ(d.defaultSylvDate, expected.defaultSylvDate);
    EXPECT_EQ(d.defaultGjjlvDate, expected.defaultGjjlvDate);
    EXPECT_EQ(d.defaultSyLv, expected.defaultSyLv);
    EXPECT_EQ(d.note, expected.note);
    EXPECT_TRUE(d.cached);
    const auto cached = LvData(store).read();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->first, expected.defaultSylvDate);
}

// Missing, broken or special: the cache serves, else the built-in tables, and the cache
// stays as it was.
TEST_F(ShippedStartUp, AnUnusableShippedDocumentFallsBackToTheCacheThenTheBuiltInTables) {
    QDir(dir.path()).mkdir("folder");
    const struct {
        const char* what;
        QString file;
        const char* failure;
    } cases[] = {
        {"none found", QString(), "no shipped rate document"},
        {"missing", dir.filePath("gone.xml"), "no such file"},
        {"a folder", dir.filePath("folder"), "not a regular file"},
        {"broken", write("broken.xml", "<rates><commercial>"), "unreadable document"},
        {"too short", write("short.xml", kShortFeed), "no default rates"},
    };
    for (const auto& c : cases) {
        QFile::remove(store);
        RateData d = settle(c.file);
        EXPECT_EQ(d.source, RateSource::Builtin) << c.what;
        EXPECT_EQ(d.failure, c.failure) << c.what;
        EXPECT_FALSE(QFile::exists(store)) << c.what;

        ASSERT_TRUE(LvData(store).write(normalCommercial(), normalProvidentFund()));
        d = settle(c.file);
        EXPECT_EQ(d.source, RateSource::Cache) << c.what;
        EXPECT_EQ(d.defaultSylvDate, normalCommercial()) << c.what;
    }
}

// Whoever runs a rate server names it; the shipped document then stays unread.
TEST_F(ShippedStartUp, AConfiguredFeedStillWins) {
    HttpTestServer server;
    server.route("/flash/lv.xml", ok(kNormalFeed));
    write("settings.ini", "[rates]\nfeedHost=" + server.host().toUtf8() + "\n");
    const RateData d = settle(QStringLiteral(LOANCALC_SHIPPED_RATES));
    EXPECT_EQ(d.source, RateSource::Feed);
    EXPECT_EQ(d.defaultSylvDate, normalCommercial());
    EXPECT_EQ(server.hits("/flash/lv.xml"), 1);

    // A blank host is no host.
    write("settings.ini", "[rates]\nfeedHost=  \n");
    EXPECT_EQ(settle(QStringLiteral(LOANCALC_SHIPPED_RATES)).source, RateSource::Shipped);
}

}  // namespace
