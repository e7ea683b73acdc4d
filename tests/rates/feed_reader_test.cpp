#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include <ctime>
#include <functional>

#include "feed_samples.h"
#include "hostile_feeds.h"
#include "qt_printers.h"
#include "rates/feed_reader.h"
#include "rates/rate_lists.h"

namespace {

using namespace rates;

RateText t(const char* text) { return QString::fromUtf8(text); }

TEST(FeedReader, NormalFeedGivesTheListsNewestFirst) {
    const auto doc = readFeed(ratestest::kNormalFeed);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->commercial.size(), 6u);
    EXPECT_EQ(doc->providentFund.size(), 3u);
    EXPECT_EQ(doc->note, t("2008年12月23日起执行新利率"));
    EXPECT_EQ(commercialList(doc->commercial), ratestest::normalCommercial());
    EXPECT_EQ(providentFundList(doc->providentFund), ratestest::normalProvidentFund());
}

TEST(FeedReader, PositionDecidesNotNamesOrLayout) {
    const auto doc = readFeed(ratestest::kTwoLevelFeed);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->note, t(""));
    const RateData d = fromFeed(*doc);
    ASSERT_EQ(d.defaultSylvDate.size(), 4u);
    // The worked example: exactly the items that reArrayLv makes of the built-in record.
    const RateList builtin = fromBuiltin().defaultSylvDate;
    EXPECT_EQ(d.defaultSylvDate[0], builtin[0]);
    EXPECT_EQ(d.defaultSylvDate[1], builtin[1]);
    // Newest period with two levels: item 2 is the upper limit of the period before.
    EXPECT_EQ(d.defaultSyLv.label, t("2007.7.21上限"));
    EXPECT_EQ(d.defaultSyLv.tLimit, (std::vector<RateText>{t("7.02"), t("7.38"), t("7.20")}));
    EXPECT_EQ(d.defaultGjjlvDate, (RateList{ratestest::item("4.59", "5.04", nullptr, "2007.8.22后")}));
}

TEST(FeedReader, NoteWithoutTitleIsAbsent) {
    const auto doc = readFeed(ratestest::kShortFeed);
    ASSERT_TRUE(doc.has_value());
    EXPECT_FALSE(doc->note.has_value());
    EXPECT_TRUE(doc->providentFund.empty());
}

TEST(FeedReader, LabelIsKeptAsItStandsAndRatesLoseTheirWhiteSpace) {
    const auto doc =
        readFeed(R"(<r><s><p start=" 2008.1.1 &amp; x"><l lv1="7.2" lv2=" 7.56 " lv35="0"/></p></s><g/><n/></r>)");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->commercial[0].start, t(" 2008.1.1 & x"));
    EXPECT_EQ(doc->commercial[0].levels[0].lv1, t("7.2"));
    EXPECT_EQ(doc->commercial[0].levels[0].lv2, t("7.56"));
    EXPECT_EQ(doc->commercial[0].levels[0].lv35, t("0"));
}

// Any one rate that is no rate spoils the document, wherever it stands; the full rule is
// checkedRate's own test.
TEST(FeedReader, ARateThatIsNoRateRefusesTheDocument) {
    const QByteArray bad[] = {"4.9abc",
                              "1e400",
                              "-5",
                              "4,9",
                              "NaN",
                              "inf",
                              "0x10",
                              "",
                              "&quot; onmouseover=&quot;x",
                              QByteArray(200000, '9')};
    for (const QByteArray& rate : bad) {
        for (const char* attribute : {"lv1", "lv2", "lv35"}) {
            const QByteArray doc = "<r><s><p start=\"2008\"><l lv1=\"1\"/></p></s><g><p start=\"2008\"><l " +
                                   QByteArray(attribute) + "=\"" + rate + "\"/></p></g><n/></r>";
            QString failure;
            EXPECT_FALSE(readFeed(doc, &failure).has_value()) << attribute << "=" << rate.left(40).constData();
            EXPECT_EQ(failure, "rejected rate");
        }
    }
}

TEST(FeedReader, DeclaredEncodingIsHonoured) {
    QStringEncoder gbk("GB18030");
    ASSERT_TRUE(gbk.isValid());
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"GB2312\"?><r><s><p start=\"2008.1.1\">"
        "<l lv1=\"1\"/><l lv1=\"2\"/></p></s><g/><n title=\"" +
        QByteArray(gbk.encode(QString::fromUtf8("新利率"))) + "\"/></r>";
    const auto doc = readFeed(body);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->note, t("新利率"));
}

struct Rejected {
    const char* name;
    QByteArray body;
    friend void PrintTo(const Rejected& r, std::ostream* os) { *os << r.name; }
};

class FeedReaderRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(FeedReaderRejects, Document) {
    QString failure;
    EXPECT_FALSE(readFeed(GetParam().body, &failure).has_value());
    EXPECT_EQ(failure, "unreadable document");
}

INSTANTIATE_TEST_SUITE_P(
    Broken, FeedReaderRejects,
    ::testing::Values(
        Rejected{"Empty", ""}, Rejected{"NotXml", "rates are 7.20 today"},
        Rejected{"Mismatched", "<lv><sy></gjj><gjj/><n/></lv>"},
        Rejected{"Truncated", ratestest::kNormalFeed.left(ratestest::kNormalFeed.size() / 2)},
        Rejected{"UnclosedRoot", "<lv><sy/><gjj/><n/>"},
        Rejected{"TwoChildren", "<lv><sy><p start=\"1\"/></sy><gjj/></lv>"},
        Rejected{"TextIsNoChild", "<lv><sy/>text<gjj/>more</lv>"},
        Rejected{"HtmlErrorPage", "<html><body>Not here</body></html>"},
        Rejected{"TrailingGarbage", "<lv><sy/><gjj/><n/></lv><extra/>"},
        Rejected{"UndeclaredEntity", "<lv><sy/><gjj/><n title=\"&x;\"/></lv>"},
        Rejected{
            "BillionLaughs",
            R"(<?xml version="1.0"?><!DOCTYPE lv [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>
<lv><sy/><gjj/><n title="&d;"/></lv>)"},
        Rejected{"OneEntity", R"(<!DOCTYPE lv [<!ENTITY x "7.20">]><lv><sy/><gjj/><n title="&x;"/></lv>)"},
        Rejected{"UnusedEntity", R"(<!DOCTYPE lv [<!ENTITY x "7.20">]><lv><sy/><gjj/><n/></lv>)"},
        Rejected{"ParameterEntity", R"(<!DOCTYPE lv [<!ENTITY % p "x">]><lv><sy/><gjj/><n/></lv>)"},
        Rejected{"ExternalEntity",
                 R"(<!DOCTYPE lv [<!ENTITY x SYSTEM "file:///etc/passwd">]><lv><sy/><gjj/><n title="&x;"/></lv>)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FeedReader, DtdWithoutEntitiesIsAccepted) {
    const auto doc = readFeed(R"(<!DOCTYPE lv [<!ELEMENT lv ANY>]><lv><sy/><gjj/><n title="ok"/></lv>)");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->note, t("ok"));
}

// Only attributes count towards the limit on one element, not the signs in a value.
TEST(FeedReader, NoteFullOfEqualsSignsIsRead) {
    const auto doc = readFeed("<lv><sy/><gjj/><n title=\"" + QByteArray(100, '=') + " x=' y = \"/></lv>");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->note, QString(100, QLatin1Char('=')) + " x=' y = ");
    const QByteArray attributes = ratestest::emptyAttributes(33);
    EXPECT_FALSE(readFeed("<lv><sy/><gjj/><n" + attributes + "/></lv>").has_value());
    EXPECT_FALSE(readFeed("<lv><sy/><gjj/><n" + QByteArray(attributes).replace("=", " =\n ") + "/></lv>").has_value());
    EXPECT_TRUE(readFeed("<lv><sy/><gjj/><n" + ratestest::emptyAttributes(32) + "/></lv>").has_value());
}

TEST(FeedReader, DeepNestingIsRefusedWithoutRecursion) {
    EXPECT_FALSE(readFeed(ratestest::nested(100000)).has_value());
    // The real document nests four deep; the reader takes up to 32 (root, note, 30 more).
    const QByteArray deepest =
        "<lv><sy/><gjj/><n>" + QByteArray("<x>").repeated(30) + QByteArray("</x>").repeated(30) + "</n></lv>";
    EXPECT_TRUE(readFeed(deepest).has_value());
    EXPECT_FALSE(readFeed(QByteArray(deepest).replace("<n>", "<n><x>").replace("</n>", "</x></n>")).has_value());
}

TEST(FeedReader, ReadingStopsAtTheDeadline) {
    QString failure;
    EXPECT_FALSE(readFeed(ratestest::kNormalFeed, &failure, QDeadlineTimer(0)).has_value());
    EXPECT_EQ(failure, "time-out while reading the document");
    EXPECT_TRUE(readFeed(ratestest::kNormalFeed, &failure, QDeadlineTimer(60000)).has_value());
}

TEST(FeedReader, Utf16DocumentIsRead) {
    const QByteArray utf16 = ratestest::encoded(
        ratestest::kNormalFeed, QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom));
    const auto doc = readFeed(utf16);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(commercialList(doc->commercial), ratestest::normalCommercial());
}

// A document of `periods` commercial and `fundPeriods` provident-fund periods, each with
// `levels` levels and labelled `start`.
QByteArray feedWith(int periods, int fundPeriods, int levels = 1, const QString& start = "2008.12.23") {
    const QByteArray period = "<p start=\"" + start.toUtf8() + "\">" +
                              QByteArray("<l lv1=\"5.40\" lv2=\"5.94\" lv35=\"5.76\"/>").repeated(levels) + "</p>";
    return "<lv><sy>" + period.repeated(periods) + "</sy><g>" + period.repeated(fundPeriods) + "</g><n/></lv>";
}

struct BoundCase {
    const char* name;
    QByteArray body;
    const char* failure;  // empty: read
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
};

class FeedReaderBounds : public ::testing::TestWithParam<BoundCase> {};

// Each list, period and label holds no more than a real document could need; the bound
// is refused with its reason, and what stays within it is read whole.
TEST_P(FeedReaderBounds, Document) {
    QString failure;
    const auto doc = readFeed(GetParam().body, &failure);
    EXPECT_EQ(doc.has_value(), !*GetParam().failure);
    EXPECT_EQ(failure, QString::fromLatin1(GetParam().failure));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FeedReaderBounds,
    ::testing::Values(
        BoundCase{"TwoHundredPeriodsInEachList", feedWith(200, 200, 4), ""},
        BoundCase{"TwoHundredAndOneCommercialPeriods", feedWith(201, 1), "too many periods"},
        BoundCase{"TwoHundredAndOneProvidentFundPeriods", feedWith(3, 201), "too many periods"},
        BoundCase{"ManyEmptyPeriods", "<lv><sy>" + QByteArray("<p/>").repeated(20000) + "</sy><g/><n/></lv>",
                  "too many periods"},
        BoundCase{"ElementsUnderTheNoteAreNoPeriods",
                  "<lv><sy/><g/><n>" + QByteArray("<p/>").repeated(20000) + "</n></lv>", ""},
        BoundCase{"SixteenLevels", feedWith(1, 1, 16), ""},
        BoundCase{"SeventeenLevels", feedWith(1, 1, 17), "too many levels"},
        BoundCase{"LabelOfSixtyFourCharacters", feedWith(1, 1, 1, QString(64, QChar(0x4e0a))), ""},
        BoundCase{"LabelOfSixtyFiveCharacters", feedWith(1, 1, 1, QString(65, QLatin1Char('2'))), "label too long"},
        BoundCase{"LongProvidentFundLabel", feedWith(0, 1, 1, QString(900000, QLatin1Char('x'))), "label too long"}),
    [](const auto& info) { return std::string(info.param.name); });

// The note is a line for the ticker: a longer one is cut, never a character in two, and
// the rates of its document stay good.
TEST(FeedReader, LongNoteIsCut) {
    const QString ascii(600, QLatin1Char('a'));
    const QString astral = QString(499, QLatin1Char('b')) + QString::fromUcs4(U"\U0001F3E0") + "c";
    const struct {
        QString title;
        QString kept;
    } cases[] = {{ascii.left(500), ascii.left(500)}, {ascii, ascii.left(500)}, {astral, astral.left(499)}};
    for (const auto& c : cases) {
        const auto doc =
            readFeed(QByteArray(ratestest::kNormalFeed).replace("2008年12月23日起执行新利率", c.title.toUtf8()));
        ASSERT_TRUE(doc.has_value()) << c.title.size();
        EXPECT_EQ(doc->note, c.kept) << c.title.size();
        EXPECT_EQ(commercialList(doc->commercial), ratestest::normalCommercial());
    }
}

// Every document here is within the size cap; each used to hold the reader for seconds
// to minutes (the cost grew with the square of the attributes on one element, with the
// default attributes of a DTD times the elements, with the nesting depth). Now each is
// refused, or read, in a few tens of milliseconds; the bound asserted is CPU time, well
// above that and far below the old cost, so that a busy machine cannot fail it.
struct CostCase {
    const char* name;
    std::function<QByteArray()> make;
    bool accepted;
    friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class FeedReaderCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(FeedReaderCost, StaysSmall) {
    const QByteArray doc = GetParam().make();
    ASSERT_LE(doc.size(), rates::kMaxDocumentBytes);
    const double start = threadCpuMs();
    const bool accepted = readFeed(doc).has_value();
    const double spent = threadCpuMs() - start;
    EXPECT_EQ(accepted, GetParam().accepted);
    EXPECT_LT(spent, 250.0) << doc.size() << " bytes";
}

using namespace ratestest;

QByteArray utf7(const QByteArray& utf8) {
    return encoded(utf8, QStringEncoder("UTF-7"), "<?xml version='1.0' encoding='UTF-7'?>");
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, FeedReaderCost,
    ::testing::Values(
        CostCase{"ManyAttributesOnOneElement", [] { return manyAttributesOnOneElement(); }, false},
        CostCase{"ManyAttributesInUtf16",
                 [] {
                     return encoded(manyAttributesOnOneElement(68000),
                                    QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom));
                 },
                 false},
        CostCase{"ManyAttributesInUtf7", [] { return utf7(manyAttributesOnOneElement(30000)); }, false},
        CostCase{"ThirtyThreeAttributesOnEachElement",
                 [] {
                     return filled(
                         "<lv><sy/><gjj/><n>", [](int) { return "<x" + emptyAttributes(33) + "/>"; }, "</n></lv>");
                 },
                 false},
        CostCase{"ManyNamespaceDeclarations",
                 [] {
                     return filled(
                         "<lv><sy/><gjj/><n a:b='' ", [](int i) { return "xmlns:" + shortName(i) + "='u' "; },
                         "/></lv>");
                 },
                 false},
        CostCase{"DefaultAttributesFromTheDtd",
                 [] {
                     QByteArray dtd = "<!DOCTYPE lv [<!ATTLIST x";
                     for (int i = 0; i < 20000; ++i) dtd += ' ' + shortName(i) + " CDATA 'v'";
                     return filled(
                         dtd + ">]><lv><sy>", [](int) { return QByteArray("<x/>"); }, "</sy><gjj/><n/></lv>");
                 },
                 false},
        CostCase{"LongAttributeListInTheDtd",
                 [] {
                     return filled(
                         "<!DOCTYPE lv [<!ATTLIST x", [](int i) { return ' ' + shortName(i) + " CDATA 'v'"; },
                         ">]><lv><sy/><gjj/><n/></lv>");
                 },
                 false},
        CostCase{"ManyEntityDeclarations",
                 [] {
                     return filled(
                         "<!DOCTYPE lv [", [](int i) { return "<!ENTITY " + shortName(i) + " 'v'>"; },
                         "]><lv><sy/><gjj/><n/></lv>");
                 },
                 false},
        CostCase{"DeepNesting", [] { return nested(140000); }, false},
        CostCase{"DeepNamespaceStack",
                 [] {
                     return filled(
                         "<lv xmlns:z='u'><sy/><gjj/><n>" + QByteArray("<a xmlns:y='u'>").repeated(30000),
                         [](int) { return QByteArray("<z:e/>"); }, QByteArray("</a>").repeated(30000) + "</n></lv>");
                 },
                 false},
        CostCase{"ManyPeriods",
                 [] {
                     return filled(
                         "<lv><sy>",
                         [](int) { return QByteArray("<p start='2008.1.1'><l lv1='4.90' lv2='5.00'/></p>"); },
                         "</sy><gjj/><n/></lv>");
                 },
                 false},
        CostCase{"ManyLevels",
                 [] {
                     return filled(
                         "<lv><sy><p start='1'>", [](int) { return QByteArray("<l lv1='4.9' lv2='5'/>"); },
                         "</p></sy><gjj/><n/></lv>");
                 },
                 false},
        CostCase{"ThirtyTwoAttributesOnEachElement",
                 [] {
                     return filled(
                         "<lv><sy/><gjj/><n>", [](int) { return "<x" + emptyAttributes(32) + "/>"; }, "</n></lv>");
                 },
                 true},
        CostCase{"ManyElementsThirtyTwoDeep",
                 [] {
                     return filled(
                         "<lv><sy/><gjj/><n>" + QByteArray("<x>").repeated(28), [](int) { return QByteArray("<y/>"); },
                         QByteArray("</x>").repeated(28) + "</n></lv>");
                 },
                 true},
        CostCase{"CharacterReferences",
                 [] {
                     return filled(
                         "<lv><sy/><gjj/><n title='", [](int) { return QByteArray("&#55;"); }, "'/></lv>");
                 },
                 true},
        CostCase{"CommentsAndInstructions",
                 [] {
                     return filled(
                         "<lv><sy/><gjj/><n/>", [](int) { return QByteArray("<!--c--><?p x?>"); }, "</lv>");
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
