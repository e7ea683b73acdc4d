/*
 * Checks the on-disk cache of the two rate lists: what is written must read back equal, and a file
 * that is damaged, oversized or not a regular file must count as no cache. Each test works in its
 * own temporary folder, either writing through LvData or planting raw bytes and then reading them.
 * Tests of failing writes also compare the old bytes and the folder listing, because a failed
 * write must leave both as they were. Two parameterized suites repeat the checks for special file
 * kinds and for corrupt contents.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "device_paths.h"
#include "feed_samples.h"
#include "qt_printers.h"
#include "rates/lv_data.h"

namespace {

using namespace rates;

// The temporary folder belongs to the fixture object, and gtest builds a new one for each test, so
// no cache file carries over from one test to the next.
class LvDataTest : public ::testing::Test {
protected:
    QString path(const char* name = "lvData.json") const { return dir.filePath(QString::fromLatin1(name)); }
    // Gives empty bytes when the file cannot be opened, so a comparison with known good contents
    // also fails if the file has vanished.
    QByteArray fileBytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper but not
    // the calling test.
    void writeRaw(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(LvDataTest, RoundTripKeepsTextsAndAbsentRates) {
    // Neither folder exists yet in the fresh temporary folder, so this also requires write() to
    // create the missing parents.
    const LvData store(path("sub/dir/lvData.json"));
    ASSERT_TRUE(store.write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    const auto read = store.read();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->first, ratestest::normalCommercial());
    EXPECT_EQ(read->second, ratestest::normalProvidentFund());
    // Nothing but the files we asked for is left behind (no temporary file).
    EXPECT_EQ(QDir(dir.filePath("sub/dir")).entryList(QDir::Files | QDir::Hidden), QStringList{"lvData.json"});
}

TEST_F(LvDataTest, RatesLoseTheirWhiteSpace) {
    writeRaw(R"({"defaultSylvDate": [{"limit15": " 4.9 ", "limit5": "5.00", "label": "x"}], "defaultGjjlvDate": []})");
    const auto read = LvData(path()).read();
    ASSERT_TRUE(read.has_value());
    // The item has no limit35 key at all, which must read as an absent rate and not as an empty
    // text.
    EXPECT_EQ(read->first, (RateList{ratestest::item("4.9", "5.00", nullptr, "x")}));
}

TEST_F(LvDataTest, EmptyListsAreStillTwoLists) {
    const LvData store(path());
    ASSERT_TRUE(store.write({}, {}));
    const auto read = store.read();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->first.empty());
    EXPECT_TRUE(read->second.empty());
}

TEST_F(LvDataTest, HoldsExactlyTheTwoLists) {
    ASSERT_TRUE(LvData(path()).write(ratestest::normalCommercial(), {}));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    // QJsonObject returns its keys sorted, so the expected order is alphabetical and says nothing
    // about the order in the file.
    EXPECT_EQ(root.keys(), (QStringList{"defaultGjjlvDate", "defaultSylvDate"}));
}

// A valid cache padded with white space: only its size can make it count as absent.
TEST_F(LvDataTest, FileOverTheFeedsSizeCapIsNoCache) {
    ASSERT_TRUE(LvData(path()).write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray valid = f.readAll();
    f.close();

    const qint64 cap = 1024 * 1024;
    // JSON allows white space after the document, so the padded file still parses; its length is
    // exactly 1,048,576 bytes.
    writeRaw(valid + QByteArray(cap - valid.size(), ' '));
    EXPECT_TRUE(LvData(path()).read().has_value()) << "exactly the cap";
    writeRaw(valid + QByteArray(cap + 1 - valid.size(), ' '));
    EXPECT_FALSE(LvData(path()).read().has_value()) << "one byte over the cap";
}

// A file read() would refuse is not written: the old one stays, and nothing is left
// beside it.
TEST_F(LvDataTest, ListsTooLargeForTheReaderAreNotWritten) {
    const LvData store(path());
    ASSERT_TRUE(store.write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    const QByteArray good = fileBytes();
    RateList huge = ratestest::normalCommercial();
    // This label alone has 1,048,576 characters, so with the quotes and the other fields around it
    // the file must exceed the cap.
    huge[0].label = QString(1024 * 1024, QLatin1Char('x'));
    EXPECT_FALSE(store.write(huge, ratestest::normalProvidentFund()));
    EXPECT_EQ(fileBytes(), good);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lvData.json"});
}

// Where unnamed files are not to be had, the writer's temporary file is named for the
// cache; one that a killed writer left long ago goes at the next write, and nothing else.
TEST_F(LvDataTest, StaleTemporaryFileIsRemovedAtTheNextWrite) {
    const auto make = [this](const char* name, qint64 ageSeconds) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"defaultSylvDate\": [");
        // Flushed before the time is set, because a buffered write that reached the file later
        // would move its modification time back to now.
        f.flush();
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    };
    make("lvData.json.Ab12Cd", 3600);  // a killed writer's
    make("lvData.json.eYLyEv", 0);     // a writer at work
    // These three are an hour old as well but don't fit the pattern of the cache name plus a
    // six-character ending: one has three characters, one has five, and one belongs to another
    // file name.
    make("lvData.json.bak", 3600);
    make("lvData.json.Ab12C", 3600);
    make("other.json.Ab12Cd", 3600);
    ASSERT_TRUE(LvData(path()).write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Sorts by character code, where capitals come before small letters, so the expected list
    // doesn't depend on the folder's own order.
    left.sort();
    EXPECT_EQ(left, (QStringList{"lvData.json", "lvData.json.Ab12C", "lvData.json.bak", "lvData.json.eYLyEv",
                                 "other.json.Ab12Cd"}));
}

TEST_F(LvDataTest, MissingFileIsNoCache) { EXPECT_FALSE(LvData(path()).read().has_value()); }

TEST_F(LvDataTest, UnwritableLocationFailsQuietly) {
    writeRaw("a file where a folder should be");
    // Uses the regular file just written as if it were a parent folder, which fails for any user,
    // even one whom permissions would not stop.
    EXPECT_FALSE(LvData(path() + "/lvData.json").write(ratestest::normalCommercial(), {}));
}

// Files this process writes stop growing at `bytes`, as on a disk that fills up: the
// kernel refuses the rest of the write, which needs no privileges and no small file system.
class FileSizeLimit {
public:
    // Exceeding the limit raises SIGXFSZ, whose default action ends the process; with the signal
    // ignored, the write returns an error instead. Only the soft limit is lowered, so the
    // destructor can raise it again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the old handler returns, so no write can meet the lowered limit
    // with the default action in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(LvDataTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    const LvData store(path());
    ASSERT_TRUE(store.write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    // Makes sure that 100 bytes really is too little room for a file holding the same lists.
    ASSERT_GT(good.size(), 1000);

    // Fewer bytes than the new file needs, and none at all.
    for (rlim_t room : {rlim_t(100), rlim_t(0)}) {
        // Starts as true so that the check below can pass only if write() itself reported the
        // failure.
        bool written = true;
        {
            // The limit covers the whole process, including test output redirected to a file, so
            // it ends with this scope, before any expectation can print.
            const FileSizeLimit full(room);
            // The lists are swapped, so a new file that did replace the old one would differ from
            // it.
            written = store.write(ratestest::normalProvidentFund(), ratestest::normalCommercial());
        }
        EXPECT_FALSE(written) << "room for " << room << " bytes";
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), good) << "room for " << room << " bytes";
        f.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lvData.json"});
    }
}

class LvDataSpecialPath : public LvDataTest, public ::testing::WithParamInterface<ratestest::SpecialKind> {};

// Reading must not wait on a FIFO nor read a device; writing must not rename a file over it.
TEST_P(LvDataSpecialPath, IsNeitherReadNorReplaced) {
    const QString special = ratestest::makeSpecial(GetParam(), QDir(dir.path()));
    ASSERT_FALSE(special.isEmpty());
    // The type is noted before the write and compared afterwards: a rename over the path would
    // leave a regular file there.
    const mode_t type = ratestest::fileType(special);
    const LvData store(special);
    EXPECT_FALSE(LvData::isStorable(special));
    EXPECT_FALSE(store.read().has_value());
    EXPECT_FALSE(store.write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    EXPECT_EQ(ratestest::fileType(special), type);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LvDataSpecialPath,
                         ::testing::Values(ratestest::SpecialKind::Fifo, ratestest::SpecialKind::Socket,
                                           ratestest::SpecialKind::Folder, ratestest::SpecialKind::Device),
                         [](const auto& info) { return std::string(ratestest::kindName(info.param)); });

TEST_F(LvDataTest, DefaultFileIsInThePerUserDataFolder) {
    // Only the path is compared; this test asks for no read or write of the user's own cache.
    EXPECT_EQ(LvData().file(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/loancalc/lvData.json");
}

// The bytes are a C string, so a case's contents end at the first zero byte and the empty text
// gives a file of length zero.
struct CorruptCase {
    const char* name;
    const char* bytes;
    // Makes gtest print the case's name in its messages instead of the raw bytes of the struct.
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

class LvDataRejects : public LvDataTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(LvDataRejects, File) {
    // One bad value rejects the whole file, not just its item or list: in RateWithExponent the
    // commercial list is valid, yet read() must return nothing.
    writeRaw(GetParam().bytes);
    EXPECT_FALSE(LvData(path()).read().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Corrupt, LvDataRejects,
    ::testing::Values(
        CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "not json"}, CorruptCase{"NotAnObject", "[1, 2]"},
        CorruptCase{"CutShort", R"({"defaultSylvDate": [], "defaultGjjlvDate": [)"},
        CorruptCase{"CommercialAlone", R"({"defaultSylvDate": []})"},
        CorruptCase{"ProvidentFundAlone", R"({"defaultGjjlvDate": []})"},
        CorruptCase{"ListNotAnArray", R"({"defaultSylvDate": {}, "defaultGjjlvDate": []})"},
        CorruptCase{"ItemNotAnObject", R"({"defaultSylvDate": [], "defaultGjjlvDate": ["2007.8.22"]})"},
        CorruptCase{"RateNotAText", R"({"defaultSylvDate": [{"limit15": 7.2, "label": "x"}], "defaultGjjlvDate": []})"},
        CorruptCase{"ItemWithoutLabel", R"({"defaultSylvDate": [{"limit15": "7.20"}], "defaultGjjlvDate": []})"},
        CorruptCase{"RateNaN", R"({"defaultSylvDate": [{"limit15": "NaN", "label": "x"}], "defaultGjjlvDate": []})"},
        CorruptCase{"RateWithExponent",
                    R"({"defaultSylvDate": [], "defaultGjjlvDate": [{"limit5": "1e400", "label": "x"}]})"},
        CorruptCase{"RateNegative",
                    R"({"defaultSylvDate": [{"limit35": "-5", "label": "x"}], "defaultGjjlvDate": []})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
