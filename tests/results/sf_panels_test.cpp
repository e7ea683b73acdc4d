// The tax and fee panels: which layout a choice of home gives, their printed texts, the
// engine's fees cut to cents in the right cells, the totals, the cover and unit that wait
// for a result, whole figures, the help tip and the registry entry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "components/out_data.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "engine/counter.h"
#include "engine/locale.h"
#include "engine/tax_evaluation.h"
#include "engine/tax_table_2008.h"
#include "figures.h"
#include "results/sf1.h"
#include "results/sf2.h"
#include "results/sf4.h"
#include "results/sf_layout.h"
#include "support/pixels.h"
#include "surface/stage.h"

namespace {

using resultstest::cut;
using resultstest::text;
using vnl::SfLayout;
using Out = vnl::OutData<classes::Taxes>;

const std::string kTotal = "合计约人民币 ";

class SfPanels : public ::testing::Test {
protected:
    surface::Stage stage;
    surface::DisplayObject* slot = nullptr;
    int pt = 0;

    void SetUp() override {
        stage.run([&] {
            slot = stage.root()->createChild("Out3", 1);
            slot->setPosition(55, 82);
        });
    }

    vnl::sfOut& make(SfLayout layout, const classes::TaxTable& table = classes::taxTable2008()) {
        vnl::sfOut* panel = nullptr;
        stage.run([&] { panel = &vnl::createSf(*slot, "sf", 1, layout, [this] { return pt; }, table); });
        return *panel;
    }
    // The dispatcher's way in: through the registry entry.
    void assign(const classes::Taxes& taxes) {
        stage.run([&] {
            EXPECT_TRUE(
                vnl::Session::of(stage).registry.with<Out>(vnl::keys::sfOut, [&](Out& p) { p.outData(taxes); }));
        });
    }
};

TEST(SfLayout, FollowsTheKindOfHomeAndTheSide) {
    struct Case {
        int ys, mf, pt;
        SfLayout layout;
    };
    const Case cases[] = {
        {1, 0, 0, SfLayout::sf1}, {1, 0, 1, SfLayout::sf1}, {1, 1, 0, SfLayout::sf2}, {1, 1, 1, SfLayout::sf3},
        {0, 0, 0, SfLayout::sf4}, {0, 1, 0, SfLayout::sf4}, {0, 0, 1, SfLayout::sf4}, {0, 1, 1, SfLayout::sf4},
    };
    for (const Case& c : cases) EXPECT_EQ(vnl::sfLayout(c.ys, c.mf, c.pt), c.layout) << c.ys << c.mf << c.pt;
}

// A label, where it sits, and optionally the text printed beside it.
struct Printed {
    const char* text;
    double x, y;
};

void expectPrinted(const surface::DisplayObject& panel, const std::vector<Printed>& texts) {
    for (const Printed& p : texts) {
        SCOPED_TRACE(p.text);
        const surface::TextField* found = nullptr;
        for (surface::DisplayObject* child : panel.children())
            if (auto* f = dynamic_cast<surface::TextField*>(child);
                f && f->text() == QString::fromUtf8(p.text) && std::abs(f->y() - p.y) < 0.01)
                found = f;
        ASSERT_NE(found, nullptr) << "not on the line at y " << p.y;
        if (!std::isnan(p.x)) {
            EXPECT_NEAR(found->x(), p.x, 0.01);
        }
    }
}

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

TEST_F(SfPanels, Sf1PrintsItsLabelsAndFixedFees) {
    const vnl::sfOut& panel = make(SfLayout::sf1);
    expectPrinted(panel, {{"契税", 69.8, 27.8},
                          {"合同印花税", 69.8, 51.2},
                          {"交易手续费", 69.8, 75.7},
                          {"转移登记费", 69.8, 99.7},
                          {"抵押登记费", 69.8, 123.2},
                          {"100.00", kAny, 123.2},
                          {"  元/套", kAny, 123.2},
                          {"配图费", 69.8, 148.7},
                          {"权证印花税", 69.8, 172.7},
                          {"5.00", kAny, 172.7},
                          {"  元/本", kAny, 172.7}});
    for (const char* cell : {"t1", "t2", "t3", "t4", "t6"}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(text(panel, cell), "");
        EXPECT_NEAR(resultstest::rightEdge(*resultstest::field(panel, cell)), 280, 0.01);
    }
    EXPECT_EQ(text(panel, "t7"), "");
    EXPECT_NEAR(resultstest::field(panel, "t7")->y(), 198.9, 0.01);
    const surface::DisplayObject* yuan = panel.child("yuan");
    ASSERT_NE(yuan, nullptr);
    EXPECT_FALSE(yuan->visible());
    EXPECT_NEAR(yuan->x(), 286.1, 0.01);
}

TEST_F(SfPanels, Sf1ShowsTheBuyerListOfTheKindOfHomeReadWhenTheResultArrives) {
    const double mj = 100, dj = 10000, price = mj * dj;
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        pt = 0;
        const vnl::sfOut& panel = make(SfLayout::sf1);
        pt = kind;  // the choice changed after the panel was made
        assign(classes::Counter::sfCount(mj, dj));
        const double deed = price * (kind == 0 ? 0.015 : 0.03), stamp = price * 0.0005, fee = mj * 2.5;
        EXPECT_EQ(text(panel, "t1"), cut(deed));
        EXPECT_EQ(text(panel, "t2"), cut(stamp));
        EXPECT_EQ(text(panel, "t3"), cut(fee));
        EXPECT_EQ(text(panel, "t4"), "80.00");
        EXPECT_EQ(text(panel, "t6"), "25.00");
        EXPECT_EQ(text(panel, "t7"), kTotal + cut(deed + stamp + fee + 80 + 100 + 25 + 5));
        EXPECT_TRUE(panel.child("yuan")->visible());
    }
}

// A buyer's list of a table written here: five fees in the cells, two in words that the
// total counts as 100 and 5, and the total.
classes::TaxTable buyerLike(const std::vector<classes::TaxTable::Amount>& fees) {
    auto item = [](std::string key, classes::TaxTable::Amount amount, const char* unit = "元") {
        return classes::TaxTable::Item{
            .key = key, .name = key, .amount = std::move(amount), .unit = unit, .note = {}, .when = {}, .help = {}};
    };
    classes::TaxTable t;
    classes::TaxTable::List list{.key = "buyer", .label = {}, .when = {}, .items = {}, .total = classes::TaxTable::Total{}};
    for (std::size_t i = 0; i < fees.size(); ++i) {
        if (i == 4) list.items.push_back(item("words100", classes::TaxTable::Words{"抵押", 100}, "元/套"));
        list.items.push_back(item("fee" + std::to_string(i), fees[i]));
    }
    list.items.push_back(item("words5", classes::TaxTable::Words{"5元/本", 5}, "元/本"));
    t.lists = {list};
    return t;
}

classes::Taxes taxesOf(const classes::TaxTable& table, const std::map<std::string, double>& quantities = {}) {
    return {classes::computeEveryList(table, quantities), {}};
}

TEST_F(SfPanels, Sf1TotalIsCutFromTheRawItems) {
    using Fixed = classes::TaxTable::Fixed;
    // Five fees just under a cent each: every cell shows 0.00, yet they add up to 3 cents.
    const double tiny = 0.006;
    classes::TaxTable table = buyerLike({Fixed{tiny}, Fixed{tiny}, Fixed{tiny}, Fixed{tiny}, Fixed{tiny}});
    const vnl::sfOut* panel = &make(SfLayout::sf1, table);
    assign(taxesOf(table));
    for (const char* cell : {"t1", "t2", "t3", "t4", "t6"}) EXPECT_EQ(text(*panel, cell), "0.00") << cell;
    EXPECT_EQ(text(*panel, "t7"), kTotal + cut(5 * tiny + 105));
    EXPECT_EQ(text(*panel, "t7"), kTotal + "105.03");

    table = buyerLike({Fixed{12.349}, Fixed{617.2835}, Fixed{0.29}, Fixed{80}, Fixed{25}});
    panel = &make(SfLayout::sf1, table);
    assign(taxesOf(table));
    EXPECT_EQ(text(*panel, "t1"), "12.34");
    EXPECT_EQ(text(*panel, "t2"), "617.28");
    EXPECT_EQ(text(*panel, "t3"), "0.29");
    EXPECT_EQ(text(*panel, "t7"), kTotal + cut(12.349 + 617.2835 + 0.29 + 80 + 100 + 25 + 5));

    // A fee that is not a number (a rate of a quantity the purchase lacks) leaves its cell
    // and the total's amount empty.
    const classes::TaxTable::Rate unknown{.of = "unknown", .bands = {{classes::kNoLimit, 0.01}}, .measuredOn = {}};
    table = buyerLike({unknown, Fixed{1}, Fixed{2}, Fixed{80}, Fixed{25}});
    panel = &make(SfLayout::sf1, table);
    assign(taxesOf(table));
    EXPECT_EQ(text(*panel, "t1"), "");
    EXPECT_EQ(text(*panel, "t2"), "1.00");
    EXPECT_EQ(text(*panel, "t7"), kTotal);
}

// What a later table will rely on: a table the panels have never seen is laid out and
// shown by the names, units and words of its own items, whatever the layout.
TEST_F(SfPanels, AnyTableIsShownByItsItemsNames) {
    auto item = [](const char* key, const char* name, classes::TaxTable::Amount amount, const char* unit) {
        return classes::TaxTable::Item{
            .key = key, .name = name, .amount = std::move(amount), .unit = unit, .note = {}, .when = {}, .help = {}};
    };
    classes::TaxTable table;
    table.lists = {{.key = "today",
                    .label = "买方",
                    .when = {},
                    .items = {item("deed", "契税（首套）",
                                   classes::TaxTable::Rate{.of = classes::kTaxPrice,
                                                           .bands = {{140, 0.01}, {classes::kNoLimit, 0.015}},
                                                           .measuredOn = classes::kTaxArea},
                                   "元"),
                              item("registration", "不动产登记费", classes::TaxTable::Fixed{80}, "元/件"),
                              item("perM2", "交易服务费", classes::TaxTable::Rate{.of = classes::kTaxArea,
                                                                                  .bands = {{classes::kNoLimit, 3}},
                                                                                  .measuredOn = {}},
                                   "元"),
                              item("incomeTax", "个人所得税", classes::TaxTable::Words{"满五唯一免征", {}}, "")},
                    .total = classes::TaxTable::Total{}}};
    // 150 m² at 20,000 yuan: over 140 m², so 1.5 % of 3,000,000.
    const classes::Taxes taxes = taxesOf(table, {{classes::kTaxArea, 150}, {classes::kTaxPrice, 150 * 20000.0}});
    for (SfLayout layout : {SfLayout::sf1, SfLayout::sf4}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const vnl::sfOut& panel = make(layout, table);
        assign(taxes);
        EXPECT_EQ(stage.copySelection(),
                  QStringLiteral("税费结果\n契税（首套）\t45,000.00 元\n不动产登记费\t80.00 元/件\n交易服务费\t450.00 元"
                                 "\n个人所得税\t满五唯一免征\n合计约人民币\t45,530.00 元"));
        expectPrinted(panel, {{"契税（首套）", 69.8, 27.8}, {"不动产登记费", 69.8, 51.2}, {"交易服务费", 69.8, 75.7},
                              {"个人所得税", 69.8, 99.7}, {"满五唯一免征", 100, 99.7}});
    }
}

TEST_F(SfPanels, SellerLayoutsDifferOnlyInTheirRules) {
    const QString ideographicSpace(QChar(0x3000));
    const std::vector<Printed> common = {
        {"营业税", 27, 27.1},
        {"所得税", 27, 75.7},
        {"合同印花税", 27, 123.2},
        {"交易手续费", 27, 147.7},
        {"元（ 不满5年 ）", kAny, 51.8},
    };
    const std::string incomeRule = "1.（售价-个人所得税可扣除项目）×20%" + ideographicSpace.toStdString();
    const double mj = 90, dj = 10000, price = mj * dj;
    for (SfLayout layout : {SfLayout::sf2, SfLayout::sf3}) {
        const bool sf3 = layout == SfLayout::sf3;
        SCOPED_TRACE(sf3 ? "sf3" : "sf2");
        const vnl::sfOut& panel = make(layout);
        expectPrinted(panel, common);
        std::vector<Printed> own = {{incomeRule.c_str(), kAny, 75.7}, {sf3 ? "2.售价×2%" : "2.售价×1%", kAny, 100.3}};
        if (sf3)
            own.push_back({"（出售价-购入价）×5.55%（满5年）", kAny, 27.1});
        else
            own.insert(own.end(), {{"0", kAny, 27.1}, {"元（ 满5年 ）", kAny, 27.1}});
        expectPrinted(panel, own);
        EXPECT_EQ(resultstest::labelWithText(panel, QStringLiteral("元（ 满5年 ）")) == nullptr, sf3);
        EXPECT_EQ(panel.child("yuan"), nullptr) << "no total line";

        pt = sf3 ? 1 : 0;
        assign(classes::Counter::sfCount(mj, dj));
        EXPECT_EQ(text(panel, "t1"), cut(price * 0.0555));
        EXPECT_EQ(text(panel, "t2"), "0.00");  // a small home pays no contract stamp duty
        EXPECT_EQ(text(panel, "t3"), cut(mj * 2.5));
        EXPECT_NEAR(resultstest::field(panel, "t1")->y(), 51.8, 0.01);
        EXPECT_NEAR(resultstest::field(panel, "t2")->y(), 123.2, 0.01);
        EXPECT_NEAR(resultstest::field(panel, "t3")->y(), 147.7, 0.01);
    }
}

TEST_F(SfPanels, SellerHelpTipFollowsThePointer) {
    auto& panel = static_cast<vnl::sf2&>(make(SfLayout::sf2));
    const surface::DisplayObject* help = panel.child("help");
    ASSERT_NE(help, nullptr);
    EXPECT_DOUBLE_EQ(help->x(), 173);
    EXPECT_DOUBLE_EQ(help->y(), 100);
    const QPointF on = help->localToGlobal({5, 5});
    stage.pointerMove(on);
    ASSERT_TRUE(panel.tip().has_value());
    ASSERT_NE(panel.tip()->tip(), nullptr);
    EXPECT_EQ(panel.tip()->string(),
              QStringLiteral("不能正确计算房屋原值和应纳税额的，在住房转让收入1%-3%的幅度内确定。"));
    const QPointF tipAt = panel.tip()->tip()->localToGlobal({0, 0}) - panel.localToGlobal({0, 0});
    EXPECT_NEAR(tipAt.x(), 173 + 16, 0.01);
    EXPECT_NEAR(tipAt.y(), 100 + 16, 0.01);
    stage.pointerMove(on + QPointF(-120, 60));
    EXPECT_FALSE(panel.tip().has_value() && panel.tip()->tip());
}

TEST_F(SfPanels, Sf4WaitsCoveredThenShowsTheNewHomeList) {
    const vnl::sfOut& panel = make(SfLayout::sf4);
    expectPrinted(panel, {{"预告登记费", 69.8, 27.8},
                          {"50.00", kAny, 27.8},
                          {" 元/套", kAny, 27.8},
                          {"抵押贷款登记费", 69.8, 51.2},
                          {"200.00", kAny, 51.2},
                          {"契税", 69.8, 75.7},
                          {"合同印花税", 69.8, 99.7},
                          {"权证印花税", 69.8, 123.2},
                          {"5.00", kAny, 123.2},
                          {"图籍费", 69.8, 147.2},
                          {"25.00", kAny, 147.2},
                          {"产证登记费", 69.8, 171.2},
                          {"100.00", kAny, 171.2},
                          {"产证代办费", 69.8, 197.2},
                          {"200.00", kAny, 197.2}});
    const surface::DisplayObject* cover = panel.child("whiteblock");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->visible());
    EXPECT_DOUBLE_EQ(cover->x(), 231);
    EXPECT_DOUBLE_EQ(cover->y(), 25.5);
    EXPECT_NEAR(cover->width(), 52, 0.01);
    EXPECT_GE(cover->height(), 185 - 0.01);
    // Every printed amount's box lies under the cover.
    const QRectF covered(cover->x(), cover->y(), cover->width(), cover->height());
    for (const char* fee : {"fee1", "fee2", "fee5", "fee6", "fee7", "fee8"}) {
        const surface::TextField& f = *resultstest::field(panel, fee);
        EXPECT_TRUE(covered.contains(QRectF(f.x(), f.y(), f.fieldWidth(), f.fieldHeight()))) << fee;
    }
    EXPECT_FALSE(panel.child("yuan")->visible());
    for (const char* cell : {"t1", "t2", "t3"}) EXPECT_EQ(text(panel, cell), "") << cell;

    // Before a result no printed amount shows through the cover; after it they do.
    auto orangeUnderCover = [&] {
        const QImage img = stage.renderFull();
        int n = 0;
        for (int x = 55 + 225; x < 55 + 283; ++x)
            for (int y = 82 + 20; y < 82 + 220; ++y)
                if (resultstest::orangeInk(uitest::rgbAt(img, x, y))) ++n;
        return n;
    };
    EXPECT_EQ(orangeUnderCover(), 0);

    const double mj = 100, dj = 10000, price = mj * dj;
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        pt = kind;
        assign(classes::Counter::sfCount(mj, dj));
        const double deed = price * (kind == 0 ? 0.015 : 0.03), stamp = price * 0.0003;
        EXPECT_EQ(text(panel, "t1"), cut(deed));
        EXPECT_EQ(text(panel, "t2"), cut(stamp));
        EXPECT_EQ(text(panel, "t3"), kTotal + cut(deed + stamp + 50 + 200 + 5 + 25 + 100 + 200));
        EXPECT_FALSE(cover->visible());
        EXPECT_TRUE(panel.child("yuan")->visible());
    }
    EXPECT_GT(orangeUnderCover(), 50);
}

TEST_F(SfPanels, LongFiguresGrowLeftAndStayWhole) {
    const double big = 99999999.99;
    // Every amount and total of every list of the table at its largest.
    classes::Taxes taxes = classes::Counter::sfCount(100, 10000);
    for (classes::TaxResult& r : taxes.results) {
        for (classes::TaxFigure& f : r.items)
            if (f.value.isNumber()) f.value = big;
        if (r.total) r.total = big;
    }
    struct Case {
        SfLayout layout;
        std::vector<const char*> cells;
        double right;
        std::string total;
    };
    const Case cases[] = {{SfLayout::sf1, {"t1", "t2", "t3", "t4", "t6", "t7"}, 280, cut(big)},
                          {SfLayout::sf2, {"t1", "t2", "t3"}, 190, ""},
                          {SfLayout::sf3, {"t1", "t2", "t3"}, 190, ""},
                          {SfLayout::sf4, {"t1", "t2", "t3"}, 280, cut(big)}};
    for (const Case& c : cases) {
        const vnl::sfOut& panel = make(c.layout);
        assign(taxes);
        for (const char* cell : c.cells) {
            SCOPED_TRACE(std::string(cell) + " of layout " + std::to_string(static_cast<int>(c.layout)));
            const surface::TextField& f = *resultstest::field(panel, cell);
            const bool total = f.text().startsWith(QString::fromStdString(kTotal));
            EXPECT_EQ(f.text().toStdString(), total ? kTotal + c.total : std::string("99,999,999.99"));
            resultstest::expectWhole(f, cell);
            EXPECT_NEAR(resultstest::rightEdge(f), c.right, 0.01);
            // Nothing printed on the same line (labels, rules) lies under the figure.
            for (surface::DisplayObject* child : panel.children()) {
                auto* other = dynamic_cast<surface::TextField*>(child);
                if (!other || other == &f || other->text().isEmpty() || std::abs(other->y() - f.y()) > 1) continue;
                const bool apart =
                    other->x() + other->textWidth() <= f.x() + 2 || other->x() >= resultstest::rightEdge(f) - 2;
                EXPECT_TRUE(apart) << other->text().toStdString() << " overlaps " << f.text().toStdString();
            }
        }
    }
}

TEST_F(SfPanels, NewestPanelOwnsTheRegistryName) {
    const vnl::sfOut& first = make(SfLayout::sf4);
    EXPECT_EQ(vnl::Session::of(stage).registry.get(vnl::keys::sfOut), &first);
    const vnl::sfOut& second = make(SfLayout::sf1);  // replaces the first in the slot
    EXPECT_EQ(vnl::Session::of(stage).registry.get(vnl::keys::sfOut), &second);
    const classes::Taxes taxes = classes::Counter::sfCount(100, 10000);
    assign(taxes);
    EXPECT_EQ(second.outData(), taxes);
    stage.run([&] { slot->removeChild(1); });
    EXPECT_FALSE(vnl::Session::of(stage).registry.with<Out>(vnl::keys::sfOut, [](Out&) {}));
}

}  // namespace
