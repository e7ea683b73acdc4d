#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include "feed_samples.h"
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

TEST(FeedReader, DeepNestingIsReadWithoutRecursion) {
    QByteArray deep = "<lv><sy/><gjj/><n>";
    for (int i = 0; i < 100000; ++i) deep += "<x>";
    for (int i = 0; i < 100000; ++i) deep += "</x>";
    deep += "</n></lv>";
    EXPECT_TRUE(readFeed(deep).has_value());
}

}  // namespace
