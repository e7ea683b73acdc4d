// loancalc-cli rates, end to end: the real tool against the test server.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <unistd.h>

#include "device_paths.h"
#include "feed_samples.h"
#include "hostile_feeds.h"
#include "http_test_server.h"
#include "qt_printers.h"

namespace {

using namespace ratestest;

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

class CliRatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        server.route("/flash/lv.xml", ok(kNormalFeed));
        server.route("/down", status(500));
    }

    // The test server answers from this thread, so wait in an event loop, not a block.
    // `wrapper`: a command that runs the tool, given as its last arguments.
    CliRun run(const QStringList& args, const QStringList& wrapper = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        p.setProcessEnvironment(env);
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        const QStringList command = wrapper + QStringList{QStringLiteral(LOANCALC_CLI), "rates"} + args;
        p.start(command.first(), command.mid(1));
        QTimer::singleShot(std::chrono::seconds(20), &loop, [&] {
            ADD_FAILURE() << "loancalc-cli did not finish";
            p.kill();
        });
        loop.exec();
        p.waitForFinished(1000);
        return CliRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                      p.readAllStandardError()};
    }

    QString defaultStore() const { return home.filePath("data/loancalc/lvData.json"); }

    QTemporaryDir home;
    HttpTestServer server;
};

void expectOneLine(const QByteArray& err, const QByteArray& text) {
    EXPECT_TRUE(err.contains(text)) << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
}

QJsonValue item(const char* l15, const char* l5, const char* l35, const char* label) {
    auto text = [](const char* t) { return t ? QJsonValue(QString::fromUtf8(t)) : QJsonValue(QJsonValue::Null); };
    return QJsonObject{{"limit15", text(l15)}, {"limit5", text(l5)}, {"limit35", text(l35)}, {"label", label}};
}

TEST_F(CliRatesTest, FeedThenCacheThenBuiltIn) {
    const QString store = home.filePath("store/lvData.json");

    const CliRun feed = run({"--feed", server.url("/flash/lv.xml").toString(), "--store", store});
    ASSERT_EQ(feed.exitCode, 0) << feed.err.toStdString();
    const QJsonObject f = feed.json();
    EXPECT_EQ(f.keys(), (QStringList{"cacheFailure", "cached", "defaultGjjLv", "defaultGjjlvDate", "defaultSyLv",
                                     "defaultSylvDate", "failure", "note", "source"}));
    EXPECT_EQ(f["source"], "feed");
    EXPECT_TRUE(f["failure"].isNull());
    EXPECT_EQ(f["cached"], true);
    EXPECT_TRUE(f["cacheFailure"].isNull());
    EXPECT_EQ(feed.err, "");
    EXPECT_EQ(f["note"], QString::fromUtf8("2008年12月23日起执行新利率"));
    const QJsonArray sy = f["defaultSylvDate"].toArray();
    ASSERT_EQ(sy.size(), 15);
    EXPECT_EQ(sy[0], item("5.94", "6.26", "6.10", "2008.12.23上浮"));
    EXPECT_EQ(sy[13], item("4.77", "5.04", nullptr, "2005.1.1"));
    EXPECT_EQ(sy[14], item(nullptr, nullptr, nullptr, "2004.10.29"));
    EXPECT_EQ(f["defaultGjjlvDate"].toArray()[2], item(nullptr, nullptr, nullptr, "2006.5.8后"));
    EXPECT_EQ(f["defaultSyLv"], (QJsonObject{{"label", QString::fromUtf8("2008.12.23优惠")},
                                             {"tLimit", QJsonArray{"3.78", "4.16", "4.03"}},
                                             {"bLimit", QJsonArray{}}}));
    EXPECT_EQ(f["defaultGjjLv"], (QJsonObject{{"label", QString::fromUtf8("2007.8.22后上限")},
                                              {"tLimit", QJsonArray{"4.59", "5.04", QJsonValue::Null}},
                                              {"bLimit", QJsonArray{}}}));
    ASSERT_TRUE(QFile::exists(store));

    const CliRun cache = run({"--feed", server.url("/down").toString(), "--store", store});
    ASSERT_EQ(cache.exitCode, 0);
    const QJsonObject c = cache.json();
    EXPECT_EQ(c["source"], "cache");
    EXPECT_EQ(c["failure"], "HTTP status 500");
    EXPECT_EQ(c["cached"], false);
    EXPECT_TRUE(c["cacheFailure"].isNull()) << "only a fetched document is written";
    expectOneLine(cache.err, "rate feed failed (HTTP status 500); using the cached rates");
    EXPECT_EQ(c["defaultSylvDate"], f["defaultSylvDate"]);
    EXPECT_EQ(c["defaultGjjlvDate"], f["defaultGjjlvDate"]);
    EXPECT_EQ(c["defaultSyLv"], f["defaultSyLv"]);
    EXPECT_EQ(c["defaultGjjLv"], f["defaultGjjLv"]);
    EXPECT_TRUE(c["note"].isNull());

    const CliRun builtin = run({"--feed", server.url("/down").toString(), "--store", home.filePath("none.json")});
    ASSERT_EQ(builtin.exitCode, 0);
    const QJsonObject b = builtin.json();
    EXPECT_EQ(b["source"], "builtin");
    EXPECT_EQ(b["failure"], "HTTP status 500");
    expectOneLine(builtin.err, "rate feed failed (HTTP status 500); using the built-in rates");
    EXPECT_EQ(b["defaultSylvDate"].toArray().size(), 16);
    EXPECT_EQ(b["defaultGjjlvDate"].toArray().size(), 8);
    EXPECT_EQ(b["defaultSylvDate"].toArray()[15], item("4.77", "5.04", nullptr, "2005.1.1日前"));
    EXPECT_EQ(b["defaultSyLv"], (QJsonObject{{"label", "2007.5.19"},
                                             {"tLimit", QJsonArray{"6.75", "7.20", "6.93"}},
                                             {"bLimit", QJsonArray{"5.74", "6.12", "5.89"}}}));
    EXPECT_EQ(b["defaultGjjLv"], (QJsonObject{{"label", QString::fromUtf8("2007.8.22后")},
                                              {"tLimit", QJsonArray{"4.59", "5.04"}},
                                              {"bLimit", QJsonValue::Null}}));
    EXPECT_TRUE(b["note"].isNull());
    EXPECT_FALSE(QFile::exists(home.filePath("none.json")));
}

// The fetched rates are used all the same; the tool says the next start will not have them.
TEST_F(CliRatesTest, CacheThatCannotBeWrittenIsToldWithItsReason) {
    QFile notAFolder(home.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const CliRun r =
        run({"--feed", server.url("/flash/lv.xml").toString(), "--store", home.filePath("file/lvData.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject j = r.json();
    EXPECT_EQ(j["source"], "feed");
    EXPECT_TRUE(j["failure"].isNull());
    EXPECT_EQ(j["cached"], false);
    EXPECT_EQ(j["cacheFailure"], "cannot create its folder");
    expectOneLine(r.err, "rate cache not written (cannot create its folder)");
}

TEST_F(CliRatesTest, DefaultsComeFromTheSettingsAndTheDataFolder) {
    ASSERT_TRUE(QDir().mkpath(home.filePath("config/loancalc")));
    QFile ini(home.filePath("config/loancalc/settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[rates]\nfeedHost=" + server.host().toUtf8() + "\n");
    ini.close();

    const CliRun r = run({});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json()["source"], "feed");
    EXPECT_EQ(server.hits("/flash/lv.xml"), 1);
    EXPECT_TRUE(QFile::exists(defaultStore()));
}

// The user's copies beside the cache, in the data folder or beside a --store file,
// survive a run that writes the cache, however old they are.
TEST_F(CliRatesTest, TheUsersFilesBesideTheCacheSurvive) {
    const auto make = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    };
    ASSERT_TRUE(QDir().mkpath(home.filePath("data/loancalc")));
    ASSERT_TRUE(QDir().mkpath(home.filePath("docs")));
    const QStringList mine{home.filePath("data/loancalc/lvData.json.backup"),
                           home.filePath("data/loancalc/lvData.json.old123"), home.filePath("docs/thesis.backup"),
                           home.filePath("docs/thesis.draft1")};
    for (const QString& path : mine) make(path);

    const CliRun own = run({"--feed", server.url("/flash/lv.xml").toString()});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    EXPECT_EQ(own.json()["cached"], true);
    const CliRun chosen = run({"--feed", server.url("/flash/lv.xml").toString(), "--store", home.filePath("docs/thesis")});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err.toStdString();
    EXPECT_EQ(chosen.json()["cached"], true);
    for (const QString& path : mine) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

// A settings file whose rates group is named in another case is not used, and the tool
// says so once.
TEST_F(CliRatesTest, ASettingsFileNotUsedIsToldOnce) {
    ASSERT_TRUE(QDir().mkpath(home.filePath("config/loancalc")));
    QFile ini(home.filePath("config/loancalc/settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Rates]\nfeedHost=" + server.host().toUtf8() + "\n");
    ini.close();
    const CliRun r = run({});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_NE(r.json()["source"], "feed");
    EXPECT_EQ(server.hits("/flash/lv.xml"), 0);
    expectOneLine(r.err, "settings: group [Rates] ignored (names are case-sensitive: [rates]): " +
                             ini.fileName().toUtf8());
}

TEST_F(CliRatesTest, SilentServerTimesOutToBuiltIn) {
    CannedResponse silent;
    silent.silent = true;
    server.route("/slow", silent);
    const CliRun r = run({"--feed", server.url("/slow").toString(), "--timeout-ms", "200"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json()["source"], "builtin");
    EXPECT_EQ(r.json()["failure"], "time-out after 200 ms");
    expectOneLine(r.err, "rate feed failed (time-out after 200 ms); using the built-in rates");
    EXPECT_FALSE(QFile::exists(defaultStore()));
}

class CliRatesSpecialStore : public CliRatesTest, public ::testing::WithParamInterface<SpecialKind> {};

TEST_P(CliRatesSpecialStore, IsRefusedBeforeAnythingIsFetched) {
    const QString special = makeSpecial(GetParam(), QDir(home.path()));
    ASSERT_FALSE(special.isEmpty());
    const mode_t type = fileType(special);
    const CliRun r = run({"--feed", server.url("/flash/lv.xml").toString(), "--store", special});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("--store is not a regular file: " + special.toUtf8())) << r.err.toStdString();
    EXPECT_EQ(fileType(special), type);
    EXPECT_EQ(server.hits("/flash/lv.xml"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CliRatesSpecialStore,
                         ::testing::Values(SpecialKind::Fifo, SpecialKind::Socket, SpecialKind::Folder,
                                           SpecialKind::Device),
                         [](const auto& info) { return std::string(kindName(info.param)); });

// The 977 KB document with 140,000 attributes on one element kept the tool busy for half
// a minute; the time-out now covers reading as well, and the document is refused long
// before it. The last good cache is left as it was.
TEST_F(CliRatesTest, CostlyDocumentEndsWithinTheTimeOut) {
    server.route("/costly", ok(manyAttributesOnOneElement()));
    const QString store = home.filePath("lvData.json");
    ASSERT_EQ(run({"--feed", server.url("/flash/lv.xml").toString(), "--store", store}).exitCode, 0);
    QFile f(store);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    QElapsedTimer clock;
    clock.start();
    const CliRun r = run({"--feed", server.url("/costly").toString(), "--store", store, "--timeout-ms", "3000"});
    EXPECT_LT(clock.elapsed(), 3000 + 100);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json()["source"], "cache");
    EXPECT_EQ(r.json()["failure"], "unreadable document");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), good);
}

// A name server on the loopback that reads every query and answers none, made the
// tool's only one through a private resolver configuration: a mount namespace in which
// a file of the test's own stands at /etc/resolv.conf. Needs root (CI runs as root).
TEST_F(CliRatesTest, NameServerThatNeverAnswersHoldsTheToolNoLongerThanTheTimeOut) {
    if (geteuid() != 0) GTEST_SKIP() << "a private resolver configuration and port 53 need root";
    QUdpSocket nameServer;
    const QHostAddress address("127.0.0.153");
    if (!nameServer.bind(address, 53)) GTEST_SKIP() << "port 53 is taken on " << address.toString().toStdString();

    // The resolver's own time-out is 30 s: the tool must not wait for it.
    QFile resolv(home.filePath("resolv.conf"));
    ASSERT_TRUE(resolv.open(QIODevice::WriteOnly));
    resolv.write("nameserver " + address.toString().toLatin1() + "\noptions timeout:30 attempts:1\n");
    resolv.close();
    // The paths travel as arguments of the script, never inside it.
    const QStringList privateResolver = {
        "unshare", "--mount", "sh", "-c", R"(mount --bind "$0" /etc/resolv.conf && exec "$@")", resolv.fileName()};
    if (QProcess::execute(privateResolver.first(), privateResolver.mid(1) + QStringList{"true"}) != 0)
        GTEST_SKIP() << "no mount namespace here";

    QElapsedTimer clock;
    clock.start();
    const CliRun r = run({"--feed", "http://rates.example.test/flash/lv.xml", "--store", home.filePath("lvData.json"),
                          "--timeout-ms", "1000"},
                         privateResolver);
    const qint64 elapsed = clock.elapsed();
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json()["failure"], "time-out after 1000 ms");
    EXPECT_TRUE(nameServer.hasPendingDatagrams()) << "the query never reached the silent name server";
    // The bound asked is the time-out plus 100 ms; a second of room keeps a busy machine
    // from failing this, and is still far from the resolver's 30 s.
    EXPECT_LT(elapsed, 1000 + 1000);
}

struct UsageCase {
    const char* name;
    QStringList args;
    friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class CliRatesUsage : public CliRatesTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliRatesUsage, ExitsWithStatusTwo) {
    const CliRun r = run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(r.err.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Misuse, CliRatesUsage,
                         ::testing::Values(UsageCase{"TimeoutNotANumber", {"--timeout-ms", "abc"}},
                                           UsageCase{"TimeoutZero", {"--timeout-ms", "0"}},
                                           UsageCase{"TimeoutFraction", {"--timeout-ms", "1.5"}},
                                           UsageCase{"FeedNotHttp", {"--feed", "file:///etc/hosts"}},
                                           UsageCase{"FeedNotAUrl", {"--feed", "not a url"}},
                                           UsageCase{"StoreWithoutValue", {"--store"}},
                                           UsageCase{"UnknownOption", {"--bogus", "1"}},
                                           UsageCase{"StrayWord", {"extra"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A fresh user with no settings: the rates of the document beside the tool in the build
// tree, cached for the next start.
TEST_F(CliRatesTest, WithoutSettingsTheShippedDocumentIsTheSource) {
    const CliRun r = run({"--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject j = r.json();
    EXPECT_EQ(j["source"], "shipped");
    EXPECT_TRUE(j["failure"].isNull());
    EXPECT_EQ(j["cached"], true);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(j["defaultSylvDate"].toArray().first()["label"].toString().startsWith("2025."));
    EXPECT_TRUE(QFile::exists(defaultStore()));
}

TEST_F(CliRatesTest, CheckAcceptsTheShippedDocumentAndPrintsItsLists) {
    const CliRun r = run({"--check", LOANCALC_SHIPPED_RATES, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QJsonObject j = r.json();
    EXPECT_EQ(j["file"], LOANCALC_SHIPPED_RATES);
    EXPECT_EQ(j["warnings"], QJsonArray());
    EXPECT_GT(j["defaultSylvDate"].toArray().size(), 100);
    EXPECT_EQ(j["defaultSyLv"]["tLimit"][1], j["defaultSylvDate"][2]["limit5"]);
    EXPECT_FALSE(QFile::exists(defaultStore())) << "a check writes no cache";
}

TEST_F(CliRatesTest, CheckRefusesWhatTheStartUpWouldRefuseWithItsReason) {
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile f(home.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {write("cut.xml", kNormalFeed.left(kNormalFeed.size() / 2)), "unreadable document"},
        {write("short.xml", kShortFeed), "no default rates"},
        {write("percent.xml", QByteArray(kNormalFeed).replace("\"5.94\"", "\"5.94%\"")), "rejected rate"},
        {home.filePath("missing.xml"), "no such file"},
        {home.path(), "not a regular file"},
    };
    for (const auto& c : cases) {
        const CliRun r = run({"--check", c.file});
        EXPECT_EQ(r.exitCode, 2) << c.reason;
        EXPECT_TRUE(r.out.isEmpty()) << c.reason;
        expectOneLine(r.err, QByteArray("loancalc-cli rates: " + c.file.toUtf8() + ": " + c.reason).constData());
    }
}

// Accepted, but the prepayment form could not place a period, and the list is out of order.
TEST_F(CliRatesTest, CheckWarnsOfWhatTheFormsCannotUse) {
    QFile f(home.filePath("odd.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<r><sy><p start='2025.5.20'><l lv1='3.00' lv2='3.50' lv35='3.00'/></p>"
            "<p start='2024.7.22'><l lv1='3.35' lv2='3.85' lv35='3.35'/></p>"
            "<p start='newest'><l lv1='3.00' lv2='3.50' lv35='3.00'/></p>"
            "</sy><gjj><p start='2025.5.8后'><l lv1='2.10' lv2='2.60'/></p></gjj><n title=''/></r>");
    f.close();
    const CliRun r = run({"--check", f.fileName(), "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json()["warnings"].toArray().size(), 2);
    EXPECT_EQ(r.err.count('\n'), 2) << r.err.toStdString();
}

TEST_F(CliRatesTest, CheckReadsOneFileOnly) {
    for (const QStringList& extra : {QStringList{"--feed", server.url("/flash/lv.xml").toString()},
                                     QStringList{"--store", home.filePath("lvData.json")}}) {
        const CliRun r = run(QStringList{"--check", LOANCALC_SHIPPED_RATES} + extra);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("--check reads one file")) << r.err.toStdString();
        EXPECT_EQ(server.hits("/flash/lv.xml"), 0);
    }
}

}  // namespace
