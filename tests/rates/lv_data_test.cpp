#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "device_paths.h"
#include "feed_samples.h"
#include "qt_printers.h"
#include "rates/atomic_file.h"
#include "rates/limits.h"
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

// Files beside the cache, each made `ageSeconds` old, and what the folder holds.
class Neighbours {
public:
    explicit Neighbours(const QDir& dir) : dir_(dir) {}
    void file(const QString& name, qint64 ageSeconds) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"defaultSylvDate\": [");
        f.flush();
        const QDateTime wanted = QDateTime::currentDateTime().addSecs(-ageSeconds);
        ASSERT_TRUE(f.setFileTime(wanted, QFileDevice::FileModificationTime));
        // Under a clock moved for the test (libfaketime) a time written to a file reads
        // back shifted by the move: set it again so that it reads back, as the clean-up
        // reads it, as the age wanted.
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(f.fileName()).constData(), &st), 0);
        const qint64 shift = qint64(st.st_mtime) - wanted.toSecsSinceEpoch();
        if (shift != 0) ASSERT_TRUE(f.setFileTime(wanted.addSecs(-shift), QFileDevice::FileModificationTime));
    }
    QStringList left() const {
        QStringList names = dir_.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

private:
    QDir dir_;
};

// The names a person gives a copy beside the cache, which an earlier clean-up took for
// a killed writer's temporary and removed.
const char* const kUsersFiles[] = {"lvData.json.backup", "lvData.json.old123", "lvData.json.Ab12Cd",
                                   "lvData.json.bak"};

// In the program's own folder, a temporary a killed writer left long ago goes at the
// next write; one of a writer at work, anything of the user's, or anything named like a
// temporary that is not a file of this user, stays.
TEST_F(LvDataTest, OnlyAKilledWritersTemporaryIsRemovedFromTheProgramsFolder) {
    const QString ours = ".lvData.json.loancalc-part-Ab12Cd";
    ASSERT_TRUE(isTemporaryName(ours, "lvData.json"));
    Neighbours n{QDir(dir.path())};
    n.file(ours, 3600);                                  // a killed writer's
    n.file(".lvData.json.loancalc-part-eYLyEv", 0);      // a writer at work
    n.file(".lvData.json.loancalc-part-Ab12C", 3600);    // not a name we make
    n.file(".other.json.loancalc-part-Ab12Cd", 3600);    // another file's
    for (const char* name : kUsersFiles) n.file(QString::fromLatin1(name), 3600);
    ASSERT_TRUE(QDir(dir.path()).mkdir(".lvData.json.loancalc-part-Folder"));
    ASSERT_TRUE(QFile::link(dir.filePath("lvData.json.backup"), dir.filePath(".lvData.json.loancalc-part-Linked")));

    ASSERT_TRUE(LvData(path(), LvData::Folder::Own).write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    QStringList expected{".lvData.json.loancalc-part-Ab12C", ".lvData.json.loancalc-part-Folder",
                         ".lvData.json.loancalc-part-Linked", ".lvData.json.loancalc-part-eYLyEv",
                         ".other.json.loancalc-part-Ab12Cd", "lvData.json"};
    for (const char* name : kUsersFiles) expected << QString::fromLatin1(name);
    expected.sort();
    EXPECT_EQ(n.left(), expected);
}

// A folder the user chose (--store) holds the user's files: nothing there is removed,
// not even a temporary of ours, and the write leaves none of its own.
TEST_F(LvDataTest, NothingIsRemovedFromAFolderTheUserChose) {
    Neighbours n{QDir(dir.path())};
    const char* const names[] = {"thesis.backup", "thesis.draft1", "thesis.Ab12Cd", ".thesis.loancalc-part-Ab12Cd"};
    for (const char* name : names) n.file(QString::fromLatin1(name), 3600);
    ASSERT_TRUE(LvData(path("thesis")).write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    QStringList expected{"thesis"};
    for (const char* name : names) expected << QString::fromLatin1(name);
    expected.sort();
    EXPECT_EQ(n.left(), expected);
    EXPECT_TRUE(LvData(path("thesis")).read().has_value());
}

// Written through a link to the file, as an editor would, keeping the file's
// permissions; the link stays a link.
TEST_F(LvDataTest, ALinkIsWrittenThroughAndPermissionsAreKept) {
    writeRaw("{}");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::link(path(), path("link.json")));
    ASSERT_TRUE(LvData(path("link.json")).write(ratestest::normalCommercial(), ratestest::normalProvidentFund()));
    EXPECT_TRUE(QFileInfo(path("link.json")).isSymLink());
    EXPECT_TRUE(LvData(path()).read().has_value());
    EXPECT_EQ(QFile::permissions(path()), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                              QFileDevice::WriteUser);
}

// The feed's bounds hold for the cache too: no list longer, no label longer than lists
// of an accepted document can be. Just within each bound is read, just beyond is none.
TEST_F(LvDataTest, ACacheBeyondTheFeedsBoundsIsNoCache) {
    const auto items = [](int count, int labelChars, QChar c = QLatin1Char('x')) {
        RateList list(count, ratestest::item("4.9", "5.00", nullptr, ""));
        for (auto& item : list) item.label = QString(labelChars, c);
        return list;
    };
    const struct {
        const char* what;
        RateList commercial, providentFund;
        bool read;
    } cases[] = {
        {"commercial items at the bound", items(kMaxCommercialItems, 1), {}, true},
        {"one commercial item more", items(kMaxCommercialItems + 1, 1), {}, false},
        {"provident-fund items at the bound", {}, items(kMaxProvidentFundItems, 1), true},
        {"one provident-fund item more", {}, items(kMaxProvidentFundItems + 1, 1), false},
        {"thirteen thousand items", items(13400, 1), {}, false},
        {"a label at the bound", items(1, kMaxItemLabelChars), {}, true},
        {"characters, not bytes", items(1, kMaxItemLabelChars, QChar(u'年')), {}, true},
        {"one character more", items(1, kMaxItemLabelChars + 1), {}, false},
        {"a label of 340,000 characters", {}, items(1, 340000), false},
    };
    for (const auto& c : cases) {
        // Written as a file the writer would not make, so only the reader decides.
        writeRaw(listsToJson(c.commercial, c.providentFund));
        EXPECT_EQ(LvData(path()).read().has_value(), c.read) << c.what;
        // The writer keeps to what the reader takes: it writes none it would refuse.
        EXPECT_EQ(LvData(path("written.json")).write(c.commercial, c.providentFund), c.read) << c.what;
    }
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
