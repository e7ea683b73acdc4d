#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <future>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "device_paths.h"
#include "rates/app_settings.h"
#include "rates/limits.h"

namespace {

using namespace rates;

TEST(AppSettings, MissingFileGivesTheCompiledInDefaults) {
    QTemporaryDir dir;
    const AppSettings s(dir.filePath("none.ini"));
    EXPECT_EQ(s.feedHost(), AppSettings::kDefaultFeedHost);
    EXPECT_FALSE(s.hasFeedHost()) << "no feed host: the shipped rates";
    EXPECT_FALSE(s.feedUrl().isValid());
    EXPECT_EQ(s.homePage(), AppSettings::kDefaultHomePage);
    EXPECT_EQ(s.providentFundLimit(), 500000);
}

// Whole yuan from 1 to ten billion; anything else keeps the national 500,000.
TEST(AppSettings, TheProvidentFundLimitIsAWholeNumberOfYuan) {
    QTemporaryDir dir;
    const struct {
        const char* text;
        qint64 limit;
    } cases[] = {
        {"800000", 800000},          {" 1200000 ", 1200000}, {"1", 1},
        {"10000000000", 10000000000}, {"10000000001", 500000}, {"0", 500000},
        {"-600000", 500000},         {"+600000", 500000},    {"600000.5", 500000},
        {"6e5", 500000},             {"60万", 500000},       {"", 500000},
        {"600,000", 500000},         {"99999999999999999999", 500000},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A file of its own each: QSettings keeps what it read of a file it has seen.
        QFile f(dir.filePath(QStringLiteral("settings%1.ini").arg(++n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[limits]\nprovidentFund=") + c.text + "\n");
        f.close();
        EXPECT_EQ(AppSettings(f.fileName()).providentFundLimit(), c.limit) << c.text;
    }
}

TEST(AppSettings, ReadsBothKeys) {
    QTemporaryDir dir;
    QFile f(dir.filePath("settings.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[rates]\nfeedHost=https://127.0.0.1:8443\n[help]\nhomePage=https://example.org/help\n");
    f.close();
    const AppSettings s(f.fileName());
    EXPECT_EQ(s.feedHost(), "https://127.0.0.1:8443");
    EXPECT_EQ(s.homePage(), "https://example.org/help");
    EXPECT_EQ(s.feedUrl(), QUrl("https://127.0.0.1:8443/flash/lv.xml"));
}

TEST(AppSettings, DefaultFileIsInThePerUserConfigFolder) {
    EXPECT_EQ(AppSettings().file(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/loancalc/settings.ini");
}

// A settings file is a few lines: one past the cap is not read at all, even where its
// keys come first.
TEST(AppSettings, FileOverTheCapGivesTheDefaults) {
    QTemporaryDir dir;
    const QByteArray keys = "[rates]\nfeedHost=http://127.0.0.1:8080\n";
    for (const qint64 size : {kMaxSettingsBytes, kMaxSettingsBytes + 1}) {
        QFile f(dir.filePath("settings.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(keys + ";" + QByteArray(size - keys.size() - 1, 'x'));
        f.close();
        ASSERT_EQ(f.size(), size);
        EXPECT_EQ(AppSettings(f.fileName()).feedHost(),
                  size > kMaxSettingsBytes ? AppSettings::kDefaultFeedHost : "http://127.0.0.1:8080")
            << size;
    }
}

class AppSettingsSpecialPath : public ::testing::TestWithParam<ratestest::SpecialKind> {};

// Start-up must not wait on a FIFO nor read a device: such a path gives the defaults at
// once. Should it wait, a writer opened later lets it go, so the test ends either way.
TEST_P(AppSettingsSpecialPath, GivesTheDefaultsAtOnce) {
    QTemporaryDir dir;
    const QString special = ratestest::makeSpecial(GetParam(), QDir(dir.path()));
    ASSERT_FALSE(special.isEmpty());
    auto settings = std::async(std::launch::async, [special] { return AppSettings(special).feedHost(); });
    const bool prompt = settings.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!prompt && GetParam() == ratestest::SpecialKind::Fifo) {
        const int writer = ::open(QFile::encodeName(special).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    EXPECT_TRUE(prompt);
    EXPECT_EQ(settings.get(), AppSettings::kDefaultFeedHost);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AppSettingsSpecialPath,
                         ::testing::Values(ratestest::SpecialKind::Fifo, ratestest::SpecialKind::Socket,
                                           ratestest::SpecialKind::Folder, ratestest::SpecialKind::Device),
                         [](const auto& info) { return std::string(ratestest::kindName(info.param)); });

struct HostCase {
    const char* name;
    const char* host;
    const char* url;  // empty: not usable
    friend void PrintTo(const HostCase& c, std::ostream* os) { *os << c.host; }
};

class FeedUrlForHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(FeedUrlForHost, Maps) {
    const QUrl url = feedUrlForHost(QString::fromUtf8(GetParam().host));
    if (*GetParam().url)
        EXPECT_EQ(url, QUrl(GetParam().url));
    else
        EXPECT_FALSE(url.isValid()) << url.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, FeedUrlForHost,
    ::testing::Values(HostCase{"HttpWithPort", "http://127.0.0.1:8080", "http://127.0.0.1:8080/flash/lv.xml"},
                      HostCase{"TrailingSlash", "http://rates.example/", "http://rates.example/flash/lv.xml"},
                      HostCase{"Https", "HTTPS://Rates.Example", "https://rates.example/flash/lv.xml"},
                      HostCase{"Ftp", "ftp://rates.example", ""}, HostCase{"File", "file:///etc", ""},
                      HostCase{"NoScheme", "127.0.0.1:8080", ""}, HostCase{"Empty", "", ""},
                      HostCase{"WithPath", "http://rates.example/other", ""},
                      HostCase{"WithUser", "http://user:pw@rates.example", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
