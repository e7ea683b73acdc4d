// The whole rate start-up against a real HTTP server on 127.0.0.1.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "feed_samples.h"
#include "http_test_server.h"
#include "qt_printers.h"
#include "settle_once.h"
#include "rates/lv_data.h"
#include "rates/rate_loader.h"
#include "tls_material.h"

namespace {

using namespace rates;
using namespace ratestest;
using namespace std::chrono_literals;

RateText t(const char* text) { return QString::fromUtf8(text); }

// A valid feed document padded with whitespace after its root to exactly `size` bytes:
// cut anywhere in the padding it is still valid, so only the size cap can refuse it.
QByteArray feedOfSize(qsizetype size) {
    QByteArray doc = kNormalFeed;
    doc += QByteArray(size - doc.size(), ' ');
    return doc;
}

// What a cache holds before a test: valid, in a layout our writer never produces, so
// any rewrite shows in the bytes.
const QByteArray kPriorCache = R"({"defaultGjjlvDate":[{"label":"2007.8.22后","limit15":"4.59","limit5":"5.04"}],)"
                               R"("defaultSylvDate":[{"label":"A","limit15":"1.00","limit5":"2.00","limit35":"3.00"},)"
                               R"({"label":"B","limit15":"4.00","limit5":"5.00","limit35":null},)"
                               R"({"label":"C上限","limit15":"6.00","limit5":"7.00","limit35":"8.00"}]})";

class RateLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store = dir.filePath("lvData.json");
        server.route("/flash/lv.xml", ok(kNormalFeed));
    }

    // Runs the start-up once and waits for its single outcome.
    RateData run(const QUrl& url, std::chrono::milliseconds timeout = 2000ms, HostLookup lookup = lookUpHost) {
        RateLoader loader{AppSettings(dir.filePath("settings.ini"))};
        if (!url.isEmpty()) loader.setFeedUrl(url);
        loader.setStoreFile(store);
        loader.setTimeout(timeout);
        loader.setHostLookup(std::move(lookup));
        loader.setInternalAddresses(internal);
        return settle(loader);
    }

    RateData settle(RateLoader& loader) { return settleOnce(loader); }

    void writeStore(const QByteArray& bytes) {
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray storeBytes() const {
        QFile f(store);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::optional<std::pair<RateList, RateList>> cached() const { return LvData(store).read(); }

    void expectBuiltin(const RateData& d) {
        EXPECT_EQ(d.source, RateSource::Builtin);
        EXPECT_EQ(d.defaultSylvDate.size(), 16u);
        EXPECT_EQ(d.defaultGjjlvDate.size(), 8u);
        EXPECT_EQ(d.defaultSyLv.label, t("2007.5.19"));
        EXPECT_EQ(d.defaultSyLv.tLimit[1], t("7.20"));
        EXPECT_EQ(d.defaultSyLv.bLimit, (std::vector<RateText>{t("5.74"), t("6.12"), t("5.89")}));
        EXPECT_EQ(d.defaultGjjLv.tLimit[1], t("5.04"));
        EXPECT_FALSE(d.defaultGjjLv.bLimit.has_value());
        EXPECT_FALSE(d.note.has_value());
    }

    QTemporaryDir dir;
    QString store;
    HttpTestServer server;
    // Which addresses count as the user's own machine or network.
    std::function<bool(const QHostAddress&)> internal = isInternalAddress;
};

TEST_F(RateLoaderTest, NormalFeedSettlesListsDefaultsNoteAndWritesTheCache) {
    writeStore(kPriorCache);
    const RateData d = run(server.url("/flash/lv.xml"));
    EXPECT_EQ(d.source, RateSource::Feed);
    EXPECT_EQ(d.defaultSylvDate, normalCommercial());
    EXPECT_EQ(d.defaultGjjlvDate, normalProvidentFund());
    EXPECT_EQ(d.defaultSyLv.label, t("2008.12.23优惠"));
    EXPECT_EQ(d.defaultSyLv.tLimit, (std::vector<RateText>{t("3.78"), t("4.16"), t("4.03")}));
    EXPECT_EQ(d.defaultSyLv.bLimit, std::vector<RateText>{});
    EXPECT_EQ(d.defaultGjjLv.label, t("2007.8.22后上限"));
    EXPECT_EQ(d.defaultGjjLv.tLimit, (std::vector<RateText>{t("4.59"), t("5.04"), std::nullopt}));
    EXPECT_EQ(d.note, t("2008年12月23日起执行新利率"));
    EXPECT_TRUE(d.failure.isEmpty());
    EXPECT_TRUE(d.cached);
    EXPECT_TRUE(d.cacheFailure.isEmpty());

    const auto c = cached();
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->first, normalCommercial());
    EXPECT_EQ(c->second, normalProvidentFund());
}

TEST_F(RateLoaderTest, SettingsHostIsAskedForFlashLvXml) {
    QFile ini(dir.filePath("settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[rates]\nfeedHost=" + server.host().toUtf8() + "\n");
    ini.close();
    const RateData d = run(QUrl());
    EXPECT_EQ(d.source, RateSource::Feed);
    EXPECT_EQ(server.hits("/flash/lv.xml"), 1);
}

TEST_F(RateLoaderTest, FailedFetchAfterASuccessfulRunUsesThatRunsLists) {
    const RateData first = run(server.url("/flash/lv.xml"));
    ASSERT_EQ(first.source, RateSource::Feed);
    const QByteArray written = storeBytes();

    const RateData d = run(server.url("/missing"));
    EXPECT_EQ(d.source, RateSource::Cache);
    EXPECT_EQ(d.defaultSylvDate, first.defaultSylvDate);
    EXPECT_EQ(d.defaultGjjlvDate, first.defaultGjjlvDate);
    EXPECT_EQ(d.defaultSyLv, first.defaultSyLv);
    EXPECT_EQ(d.defaultGjjLv, first.defaultGjjLv);
    EXPECT_FALSE(d.note.has_value());
    EXPECT_EQ(storeBytes(), written);
}

// The run keeps its fetched rates; the caller learns that the next one will not.
TEST_F(RateLoaderTest, CacheThatCannotBeWrittenIsReportedNotFatal) {
    QFile notAFolder(dir.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    store = dir.filePath("file/lvData.json");
    const RateData d = run(server.url("/flash/lv.xml"));
    EXPECT_EQ(d.source, RateSource::Feed);
    EXPECT_EQ(d.defaultSylvDate, normalCommercial());
    EXPECT_TRUE(d.failure.isEmpty());
    EXPECT_FALSE(d.cached);
    EXPECT_EQ(d.cacheFailure, "cannot create its folder");
}

TEST_F(RateLoaderTest, FailedFetchWithoutCacheUsesTheBuiltInTables) {
    server.route("/flash/lv.xml", status(404));
    expectBuiltin(run(server.url("/flash/lv.xml")));
    EXPECT_FALSE(QFile::exists(store)) << "a failed fetch never writes the cache";
}

// The fewest rates that still give both default records their rate: three commercial
// items and one provident-fund item with its long band.
TEST_F(RateLoaderTest, JustEnoughRatesAreASuccess) {
    server.route("/few", ok(R"(<lv><sy><p start="2008.1"><l lv2="1"/><l lv2="2"/><l lv2="3"/></p></sy>)"
                            R"(<gjj><p start="2008.2"><l lv2="4"/></p></gjj><note/></lv>)"));
    const RateData d = run(server.url("/few"));
    EXPECT_EQ(d.source, RateSource::Feed);
    EXPECT_EQ(d.defaultSyLv.tLimit, (std::vector<RateText>{std::nullopt, t("3"), std::nullopt}));
    EXPECT_EQ(d.defaultGjjLv.tLimit, (std::vector<RateText>{std::nullopt, t("4"), std::nullopt}));
    EXPECT_TRUE(cached().has_value());
}

TEST_F(RateLoaderTest, BodyOfExactlyOneMebibyteIsRead) {
    server.route("/big", ok(feedOfSize(1024 * 1024)));
    EXPECT_EQ(run(server.url("/big")).source, RateSource::Feed);
}

TEST_F(RateLoaderTest, AChunkedBodyIsReadWhole) {
    CannedResponse chunked = ok(kNormalFeed);
    chunked.chunkSize = 100;
    server.route("/flash/lv.xml", chunked);
    const RateData d = run(server.url("/flash/lv.xml"));
    EXPECT_EQ(d.source, RateSource::Feed) << d.failure.toStdString();
    EXPECT_EQ(d.defaultSylvDate, normalCommercial());
}

// A header line that never ends is given up at its cap, long before the time-out, and
// nothing more is read from that connection.
TEST_F(RateLoaderTest, AnEndlessHeaderIsGivenUpAtItsCap) {
    writeStore(kPriorCache);
    CannedResponse endless;
    endless.endlessHeader = true;
    server.route("/flash/lv.xml", endless);
    QElapsedTimer clock;
    clock.start();
    const RateData d = run(server.url("/flash/lv.xml"), 5000ms);
    EXPECT_EQ(d.failure, "response head larger than 65536 bytes");
    EXPECT_EQ(d.source, RateSource::Cache);
    EXPECT_LT(clock.elapsed(), 2500);
}

// A chunk size near the largest count, after one byte of body, from a server that then
// sends without end: refused at its size line, not read until the time-out.
TEST_F(RateLoaderTest, AChunkSizeNearTheLargestCountIsRefusedAtOnce) {
    writeStore(kPriorCache);
    CannedResponse huge;
    huge.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n<\r\n7fffffffffffffff\r\n";
    huge.endlessAfterRaw = true;
    server.route("/flash/lv.xml", huge);
    const RateData d = run(server.url("/flash/lv.xml"), 5000ms);
    EXPECT_EQ(d.failure, "larger than 1048576 bytes");
    EXPECT_EQ(d.source, RateSource::Cache);
}

TEST_F(RateLoaderTest, FiveRedirectsAreFollowed) {
    for (int i = 0; i < 5; ++i)
        server.route("/r" + QByteArray::number(i),
                     redirect(i == 4 ? QByteArray("/flash/lv.xml") : "/r" + QByteArray::number(i + 1)));
    EXPECT_EQ(run(server.url("/r0")).source, RateSource::Feed);
    EXPECT_EQ(server.hits("/flash/lv.xml"), 1);
}

// Name lookups as a resolver would answer them, recording the names asked.
struct FakeResolver {
    QStringList asked;
    // A promise never kept: the answer of a name server that never replies.
    QPromise<QString> silence;

    HostLookup silent() {
        silence.start();
        return [this](const QString& host) {
            asked << host;
            return silence.future();
        };
    }
    // Every name resolves to `address`; none at all when it is empty.
    HostLookup answering(const QString& address) {
        return [this, address](const QString& host) {
            asked << host;
            return QtFuture::makeReadyFuture(address);
        };
    }
};

class HttpsFeed : public RateLoaderTest {
protected:
    void SetUp() override {
        RateLoaderTest::SetUp();
        if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
        tls.route("/flash/lv.xml", ok(kNormalFeed));
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(saved); }

    void trustTestCertificate() {
        QSslConfiguration c = saved;
        c.addCaCertificate(QSslCertificate(kTestCertificate, QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(c);
    }

    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    HttpTestServer tls{HttpTestServer::Scheme::Https};
};

TEST_F(HttpsFeed, TrustedServerIsRead) {
    trustTestCertificate();
    const RateData d = run(tls.url("/flash/lv.xml"));
    EXPECT_EQ(d.source, RateSource::Feed);
    EXPECT_EQ(d.defaultSylvDate, normalCommercial());
    EXPECT_TRUE(cached().has_value());
}

// The certificate is checked against the name asked for, not the address it came from:
// the test certificate is for 127.0.0.1 only.
TEST_F(HttpsFeed, TheCertificateMustNameTheHostNotItsAddress) {
    trustTestCertificate();
    FakeResolver resolver;
    QUrl url = tls.url("/flash/lv.xml");
    url.setHost("localhost");
    const RateData d = run(url, 2000ms, resolver.answering("127.0.0.1"));
    expectBuiltin(d);
    EXPECT_EQ(d.failure, "TLS handshake failed");
}

TEST_F(HttpsFeed, UntrustedCertificateIsAFailedFetch) {
    const RateData d = run(tls.url("/flash/lv.xml"));
    expectBuiltin(d);
    EXPECT_EQ(d.failure, "TLS handshake failed");
    EXPECT_FALSE(QFile::exists(store));
}

TEST_F(RateLoaderTest, UnusableAddressFailsLikeAnUnreachableHost) {
    const RateData d = run(QUrl("file:///etc/hostname"));
    expectBuiltin(d);
    EXPECT_EQ(d.failure, "no http or https address");
}

TEST_F(RateLoaderTest, RefusedConnectionFails) {
    // A port nothing listens on: take one from a server that is gone again.
    QUrl url;
    {
        HttpTestServer gone;
        url = gone.url("/flash/lv.xml");
    }
    const RateData d = run(url);
    expectBuiltin(d);
    EXPECT_EQ(d.failure, "connection refused");
}

// The fetch waits for a lookup no longer than for anything else; Qt is never left a
// lookup of its own to finish (it would hold the program when it ends).
TEST_F(RateLoaderTest, NameServerThatNeverAnswersEndsTheFetchAtTheTimeOut) {
    writeStore(kPriorCache);
    FakeResolver resolver;
    const RateData d = run(QUrl("http://rates.example.test:1/flash/lv.xml"), 300ms, resolver.silent());
    EXPECT_EQ(d.source, RateSource::Cache);
    EXPECT_EQ(d.failure, "time-out after 300 ms");
    EXPECT_EQ(resolver.asked, QStringList{"rates.example.test"});
    EXPECT_EQ(storeBytes(), kPriorCache);
}

TEST_F(RateLoaderTest, NameThatDoesNotResolveFailsAtOnce) {
    FakeResolver resolver;
    const RateData d = run(QUrl("http://rates.example.test/flash/lv.xml"), 60s, resolver.answering(QString()));
    expectBuiltin(d);
    EXPECT_EQ(d.failure, "host not found");
}

TEST_F(RateLoaderTest, RedirectedHostIsLookedUpBeforeItIsAsked) {
    server.route("/moved",
                 redirect("http://localhost:" + QByteArray::number(server.url("/").port()) + "/flash/lv.xml"));
    FakeResolver resolver;
    const RateData d = run(server.url("/moved"), 300ms, resolver.silent());
    EXPECT_EQ(d.failure, "time-out after 300 ms");
    EXPECT_EQ(resolver.asked, QStringList{"localhost"});
    EXPECT_EQ(server.hits("/flash/lv.xml"), 0);
}

// Qt is handed the address the lookup found, never the name: a name server that answers
// once and then falls silent cannot hold a second lookup of Qt's own. The server still
// hears the name, and a relative redirect stays with it.
TEST_F(RateLoaderTest, ALookedUpNameIsAskedAtItsAddressUnderItsName) {
    server.route("/moved", redirect("/flash/lv.xml"));
    FakeResolver resolver;
    const QByteArray port = QByteArray::number(server.url("/").port());
    const RateData d =
        run(QUrl("http://rates.example.test:" + port + "/moved"), 2000ms, resolver.answering("127.0.0.1"));
    EXPECT_EQ(d.source, RateSource::Feed) << d.failure.toStdString();
    EXPECT_EQ(server.hits("/flash/lv.xml"), 1);
    EXPECT_EQ(server.hostHeaders(), QList<QByteArray>(2, "rates.example.test:" + port));
    EXPECT_EQ(resolver.asked, QStringList(2, "rates.example.test"));
}

// A feed on the internet may not send the calculator into the user's own machine or
// network, by address or by a name that resolves there. The test server stands for a
// host on the internet: its 127.0.0.1 counts as outside for these cases.
TEST_F(RateLoaderTest, ARedirectFromTheInternetIntoALocalOrPrivateAddressIsRefused) {
    internal = [](const QHostAddress& a) { return a != QHostAddress(QHostAddress::LocalHost) && isInternalAddress(a); };
    const QByteArray port = QByteArray::number(server.url("/").port());
    const struct {
        const char* what;
        QByteArray location;
        QString resolvesTo;
    } cases[] = {
        {"the link-local address of a cloud's metadata", "http://169.254.169.254/latest/meta-data/", {}},
        {"a private address", "http://10.0.0.1:" + port + "/flash/lv.xml", {}},
        {"another loopback address", "http://127.0.0.2:" + port + "/flash/lv.xml", {}},
        {"a private IPv6 address", "http://[fd00::1]:" + port + "/flash/lv.xml", {}},
        {"an IPv4 address written as IPv6", "http://[::ffff:192.168.1.1]/flash/lv.xml", {}},
        {"a name that resolves to a link-local address", "http://metadata.example/latest/", "169.254.169.254"},
    };
    for (const auto& c : cases) {
        server.route("/moved", redirect(c.location));
        FakeResolver resolver;
        // Were the address asked, the fetch would wait for it until the time-out.
        const RateData d = run(server.url("/moved"), 5000ms, resolver.answering(c.resolvesTo));
        EXPECT_EQ(d.failure.toStdString(), "redirect from the internet into a local or private address") << c.what;
        EXPECT_EQ(d.source, RateSource::Builtin) << c.what;
    }
    // Between hosts on the internet a redirect is followed.
    server.route("/moved", redirect("/flash/lv.xml"));
    EXPECT_EQ(run(server.url("/moved")).source, RateSource::Feed);
}

// A feed configured on the user's own machine or network is that user's choice, and so
// is where it sends the calculator: the refusal needs a request outside first.
TEST_F(RateLoaderTest, AFeedOnALocalAddressMayRedirectToAnother) {
    server.route("/moved", redirect("http://10.255.255.1:" + QByteArray::number(server.url("/").port()) + "/"));
    const RateData d = run(server.url("/moved"), 300ms);
    EXPECT_NE(d.failure.toStdString(), "redirect from the internet into a local or private address");
    EXPECT_FALSE(d.failure.isEmpty());
}

// The system's resolver, through its hosts file.
TEST_F(RateLoaderTest, NameThatResolvesIsFetched) {
    QUrl url = server.url("/flash/lv.xml");
    url.setHost("localhost");
    const RateData d = run(url);
    EXPECT_EQ(d.source, RateSource::Feed);
    EXPECT_EQ(server.hits("/flash/lv.xml"), 1);
}

// The desktop program and the command-line tool both tell a failed fetch this way.
TEST_F(RateLoaderTest, FailedFetchIsToldAsOneLineOnStandardError) {
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            if (QLatin1StringView(context.category) == QLatin1StringView("loancalc.rates")) lines << message;
        });
    server.route("/down", status(503));
    run(server.url("/down"));
    writeStore(kPriorCache);
    run(server.url("/flash/lv.xml"));
    qInstallMessageHandler(previous);
    EXPECT_EQ(lines, QStringList{"rate feed failed (HTTP status 503); using the built-in rates"});
}

struct CacheSizeCase {
    const char* name;
    QByteArray body;
    const char* failure;  // empty: the feed is used
    friend void PrintTo(const CacheSizeCase& c, std::ostream* os) { *os << c.name; }
};

class FeedAndNextStart : public RateLoaderTest, public ::testing::WithParamInterface<CacheSizeCase> {};

// Whatever a feed holds, the cache it leaves is one the next start reads: a document
// that could make a larger one is refused and the old cache stays.
TEST_P(FeedAndNextStart, CacheIsReadOrLeftAlone) {
    server.route("/big", ok(GetParam().body));
    writeStore(kPriorCache);
    const RateData fed = run(server.url("/big"));
    EXPECT_EQ(fed.failure, QString::fromLatin1(GetParam().failure));
    if (*GetParam().failure) {
        EXPECT_EQ(storeBytes(), kPriorCache);
        return;
    }
    ASSERT_EQ(fed.source, RateSource::Feed);
    server.route("/down", status(503));
    const RateData next = run(server.url("/down"));
    EXPECT_EQ(next.source, RateSource::Cache);
    EXPECT_EQ(next.defaultSylvDate, fed.defaultSylvDate);
    EXPECT_EQ(next.defaultGjjlvDate, fed.defaultGjjlvDate);
}

// The normal feed's periods after more, older ones.
QByteArray withOlderPeriods(const QByteArray& commercial, const QByteArray& providentFund = {}) {
    return QByteArray(kNormalFeed).replace("<sy>", "<sy>" + commercial).replace("<gjj>", "<gjj>" + providentFund);
}

// A period with the most levels and the longest label that are taken, each label
// character three bytes in the cache.
QByteArray largestPeriod() {
    return "<p start=\"" + QString(64, QChar(0x4e0a)).toUtf8() + "\">" +
           QByteArray("<l lv1=\"100.0000\" lv2=\"100.0000\" lv35=\"100.0000\"/>").repeated(16) + "</p>";
}

INSTANTIATE_TEST_SUITE_P(
    Feed, FeedAndNextStart,
    ::testing::Values(
        CacheSizeCase{"ManyEmptyPeriods", withOlderPeriods(QByteArray("<p/>").repeated(8000)), "too many periods"},
        CacheSizeCase{"LongLabel", withOlderPeriods("<p start=\"" + QByteArray(900000, '2') + "\"/>"),
                      "label too long"},
        CacheSizeCase{"LargestTaken", withOlderPeriods(largestPeriod().repeated(194), largestPeriod().repeated(197)),
                      ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One list alone, or a file that is not a cache, counts as no cache; it stays as it is.
struct CacheCase {
    const char* name;
    QByteArray bytes;
    friend void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenCache : public RateLoaderTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(BrokenCache, GivesBuiltInAndIsLeftAlone) {
    server.route("/flash/lv.xml", status(500));
    writeStore(GetParam().bytes);
    expectBuiltin(run(server.url("/flash/lv.xml")));
    EXPECT_EQ(storeBytes(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Store, BrokenCache,
    ::testing::Values(CacheCase{"CommercialListAlone", R"({"defaultSylvDate": []})"},
                      CacheCase{"ProvidentFundListAlone", R"({"defaultGjjlvDate": [{"label": "x"}]})"},
                      CacheCase{"CutShort", "{\"defaultSylvDate\": [{\"lab"},
                      CacheCase{"ListsWithoutDefaultRates", R"({"defaultSylvDate": [], "defaultGjjlvDate": []})"},
                      CacheCase{"ZeroDefaultRate",
                                QByteArray(kPriorCache).replace(R"("limit5":"7.00")", R"("limit5":"0.00")")},
                      CacheCase{"Binary", QByteArray("\x00\xff garbage", 10)}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    CannedResponse response;
    // Why the fetch failed, as RateData::failure tells it.
    const char* failure;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// Every way a fetch fails: the cache takes over and is not touched.
class FailedFetch : public RateLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedFetch, FallsBackToTheCacheAndLeavesItAlone) {
    server.route("/feed", GetParam().response);
    for (int i = 0; i < 6; ++i)
        server.route("/hop" + QByteArray::number(i),
                     redirect(i == 5 ? QByteArray("/flash/lv.xml") : "/hop" + QByteArray::number(i + 1)));
    writeStore(kPriorCache);
    const QByteArray path = QByteArray(GetParam().name) == "SixRedirects" ? "/hop0" : "/feed";

    const RateData d = run(server.url(path), 300ms);
    EXPECT_EQ(d.source, RateSource::Cache);
    ASSERT_EQ(d.defaultSylvDate.size(), 3u);
    EXPECT_EQ(d.defaultSylvDate[1].limit35, std::nullopt);
    EXPECT_EQ(d.defaultSyLv.label, t("C上限"));
    EXPECT_EQ(d.defaultSyLv.tLimit, (std::vector<RateText>{t("6.00"), t("7.00"), t("8.00")}));
    EXPECT_EQ(d.defaultSyLv.bLimit, std::vector<RateText>{});
    EXPECT_EQ(d.defaultGjjLv.label, t("2007.8.22后"));
    EXPECT_FALSE(d.note.has_value());
    EXPECT_EQ(storeBytes(), kPriorCache);
    EXPECT_EQ(server.hits("/flash/lv.xml"), 0);
    EXPECT_EQ(d.failure, QString::fromLatin1(GetParam().failure));
}

CannedResponse silent() {
    CannedResponse r;
    r.silent = true;
    return r;
}

CannedResponse unannounced(const QByteArray& body) {
    CannedResponse r = ok(body);
    r.withoutLength = true;
    return r;
}

CannedResponse withStatus(int code, const QByteArray& body) {
    CannedResponse r = ok(body);
    r.status = code;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Feed, FailedFetch,
    ::testing::Values(
        FailureCase{"Http404", status(404), "HTTP status 404"}, FailureCase{"Http500", status(500), "HTTP status 500"},
        FailureCase{"ErrorStatusWithAFeedBody", withStatus(503, kNormalFeed), "HTTP status 503"},
        FailureCase{"NoSuccessStatusWithAFeedBody", withStatus(300, kNormalFeed), "HTTP status 300"},
        FailureCase{"NeverAnswers", silent(), "time-out after 300 ms"},
        FailureCase{"Malformed", ok("<lv><sy><p start=\"2008\"></sy></lv>"), "unreadable document"},
        FailureCase{"Truncated", ok(kNormalFeed.left(kNormalFeed.size() * 2 / 3)), "unreadable document"},
        FailureCase{"TruncatedWithoutLength", unannounced(kNormalFeed.left(300)), "unreadable document"},
        FailureCase{"TwoChildren", ok("<lv><sy/><gjj/></lv>"), "unreadable document"},
        FailureCase{"EmptyBody", ok(""), "unreadable document"},
        FailureCase{"Oversize", ok(feedOfSize(1024 * 1024 + 1)), "larger than 1048576 bytes"},
        FailureCase{"OversizeWithoutLength", unannounced(feedOfSize(3 * 1024 * 1024)), "larger than 1048576 bytes"},
        FailureCase{
            "EntityExpansion",
            ok(R"(<?xml version="1.0"?><!DOCTYPE lv [<!ENTITY a "7.20"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>)"
               R"(<lv><sy><p start="&b;"><l lv1="&b;"/></p></sy><gjj/><n title="&b;"/></lv>)"),
            "unreadable document"},
        FailureCase{"SixRedirects", status(404), "too many redirects"},
        FailureCase{"NoRates", ok("<lv><sy/><gjj/><note/></lv>"), "no default rates"},
        FailureCase{"ThreeOtherEmptyChildren", ok("<a><b></b><c/><d title=\"x\"/></a>"), "no default rates"},
        FailureCase{"OneCommercialItemNoProvidentFund", ok(kShortFeed), "no default rates"},
        FailureCase{"TwoCommercialItems",
                    ok(R"(<lv><sy><p start="1"><l lv2="1"/><l lv2="2"/></p></sy>)"
                       R"(<gjj><p start="2"><l lv2="4"/></p></gjj><note/></lv>)"),
                    "no default rates"},
        FailureCase{"NoProvidentFundItem",
                    ok(R"(<lv><sy><p start="1"><l lv2="1"/><l lv2="2"/><l lv2="3"/></p></sy><gjj/><note/></lv>)"),
                    "no default rates"},
        FailureCase{"ThirdCommercialItemWithoutRates",
                    ok(R"(<lv><sy><p start="1"/><p start="2"><l lv2="2"/></p><p start="3"><l lv2="3"/></p></sy>)"
                       R"(<gjj><p start="2"><l lv2="4"/></p></gjj><note/></lv>)"),
                    "no default rates"},
        FailureCase{"ProvidentFundItemWithoutLongBand",
                    ok(R"(<lv><sy><p start="1"><l lv2="1"/><l lv2="2"/><l lv2="3"/></p></sy>)"
                       R"(<gjj><p start="2"><l lv1="4"/></p></gjj><note/></lv>)"),
                    "no default rates"},
        FailureCase{"ZeroCommercialRate", ok(QByteArray(kNormalFeed).replace(R"(lv2="4.16")", R"(lv2="0.00")")),
                    "no default rates"},
        FailureCase{"ZeroProvidentFundRate",
                    ok(QByteArray(kNormalFeed).replace(R"(lv1="4.59" lv2="5.04")", R"(lv1="4.59" lv2="0")")),
                    "no default rates"},
        FailureCase{"TooManyLevels",
                    ok(QByteArray(kNormalFeed).replace("<gjj>", "<gjj><p>" + QByteArray("<l/>").repeated(17) + "</p>")),
                    "too many levels"},
        FailureCase{"RateThatIsNoRate",
                    ok(QByteArray(kNormalFeed).replace(R"(lv2="5.94")", R"(lv2="&quot; onmouseover=&quot;x")")),
                    "rejected rate"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
