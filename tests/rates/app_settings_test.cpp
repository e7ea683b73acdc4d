#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <future>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "device_paths.h"
#include "rates/app_settings.h"
#include "rates/ini_text.h"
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

namespace {

// --- What of a settings file is not used, and why --------------------------------------

struct IgnoredCase {
    const char* name;
    QByteArray bytes;
    const char* feedHost;  // what is read
    const char* problem;   // the one line told, without the file's name; "" for none
    friend void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }
};

class AppSettingsIgnored : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(AppSettingsIgnored, IsToldOnceWithItsReason) {
    QTemporaryDir dir;
    QFile f(dir.filePath("settings.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().bytes);
    f.close();
    const AppSettings s(f.fileName());
    EXPECT_EQ(s.feedHost().toStdString(), GetParam().feedHost);
    const QStringList expected = *GetParam().problem ? QStringList{GetParam().problem} : QStringList{};
    EXPECT_EQ(s.problems(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppSettingsIgnored,
    ::testing::Values(
        IgnoredCase{"Used", "[rates]\nfeedHost=http://a.example\n", "http://a.example", ""},
        IgnoredCase{"Empty", "", "", ""},
        IgnoredCase{"OverTheCap", "[rates]\nfeedHost=http://a.example\n;" + QByteArray(kMaxSettingsBytes, 'x'), "",
                    "file ignored (larger than 65536 bytes)"},
        IgnoredCase{"Utf16",
                    QByteArray("\xFF\xFE", 2) +
                        QByteArray::fromRawData(reinterpret_cast<const char*>(u"[rates]\nfeedHost=http://a.example\n"),
                                                68),
                    "", "file ignored (UTF-16 text; it is read as UTF-8)"},
        IgnoredCase{"Utf16WithoutByteOrderMark",
                    QByteArray::fromRawData(reinterpret_cast<const char*>(u"[rates]\nfeedHost=http://a.example\n"), 68),
                    "", "file ignored (UTF-16 text; it is read as UTF-8)"},
        // Another byte that is no UTF-8 is read as Qt reads it, and leaves the address
        // unusable, which the fetch then tells.
        IgnoredCase{"ALatin1Byte", "[rates]\nfeedHost=http://\xE9t\xE9.example\n",
                    "http://\xEF\xBF\xBDt\xEF\xBF\xBD.example", ""},
        IgnoredCase{"GroupInAnotherCase", "[Rates]\nfeedHost=http://a.example\n", "",
                    "group [Rates] ignored (names are case-sensitive: [rates])"},
        IgnoredCase{"KeyInAnotherCase", "[rates]\nFeedHost=http://a.example\n", "",
                    "[rates] FeedHost ignored (names are case-sensitive: feedHost)"},
        IgnoredCase{"CommaInTheHost", "[rates]\nfeedHost=http://a.example,http://b.example\n", "",
                    "[rates] feedHost ignored (a comma outside quotes makes it a list; put the value in quotes)"},
        IgnoredCase{"QuotedComma", "[rates]\nfeedHost=\"http://a.example,b\"\n", "http://a.example,b", ""},
        IgnoredCase{"OtherGroupsAreNoneOfOurs", "[Other]\nx=1\n[rates]\nfeedHost=http://a.example\n",
                    "http://a.example", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A FIFO, a folder or a device in place of the file: the defaults, and the reason.
TEST_P(AppSettingsSpecialPath, SaysWhyTheFileWasIgnored) {
    QTemporaryDir dir;
    const QString special = ratestest::makeSpecial(GetParam(), QDir(dir.path()));
    ASSERT_FALSE(special.isEmpty());
    EXPECT_EQ(AppSettings(special).problems(), QStringList{"file ignored (not a regular file)"});
}

TEST(AppSettings, AMissingFileIsNoProblem) {
    QTemporaryDir dir;
    EXPECT_TRUE(AppSettings(dir.filePath("none.ini")).problems().isEmpty());
}

// The INI text as the settings file is read: comments, quotes, blanks and line ends.
TEST(IniText, ReadsWhatAUserWrites) {
    const auto ini = readIniText("\xEF\xBB\xBF; a comment\r\n# another\r\ntop = 1\r\n[rates]\r\n"
                                 "feedHost = http://127.0.0.1:8080   ; a rate server\r\n"
                                 "quoted = \"a; b, \\\"c\\\" \"  ; after\r\n"
                                 "twice=1\ntwice=2\nno equals sign\n=no key\n[ help ]\nhomePage=\n");
    ASSERT_TRUE(ini.has_value());
    const auto value = [&](const char* key) {
        const auto it = ini->values.find(QString::fromLatin1(key));
        return it == ini->values.end() ? std::string("<none>") : it->second.text.toStdString();
    };
    EXPECT_EQ(value("top"), "1");
    EXPECT_EQ(value("rates/feedHost"), "http://127.0.0.1:8080");
    EXPECT_EQ(value("rates/quoted"), "a; b, \"c\" ");
    EXPECT_FALSE(ini->values.at("rates/quoted").list);
    EXPECT_EQ(value("rates/twice"), "2");
    EXPECT_EQ(value("help/homePage"), "");
    EXPECT_EQ(ini->values.size(), 5u);
    EXPECT_EQ(ini->groups, (QStringList{"rates", "help"}));
}

}  // namespace
