#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "rates/app_settings.h"

namespace {

using namespace rates;

TEST(AppSettings, MissingFileGivesTheCompiledInDefaults) {
    QTemporaryDir dir;
    const AppSettings s(dir.filePath("none.ini"));
    EXPECT_EQ(s.feedHost(), AppSettings::kDefaultFeedHost);
    EXPECT_EQ(s.homePage(), AppSettings::kDefaultHomePage);
    EXPECT_EQ(s.feedUrl(), QUrl(QString(AppSettings::kDefaultFeedHost) + "/flash/lv.xml"));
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
