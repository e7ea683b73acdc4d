// The taxes and fees form: its three choices, the buyer/seller row of a second-hand
// purchase, and the purchase price stored as the loan total.
#include <gtest/gtest.h>

#include "components/radio_option.h"
#include "components/session.h"
#include "components/text_input.h"
#include "forms/form_keys.h"
#include "forms/sf.h"
#include "month_form_stage.h"
#include "support/pixels.h"

namespace {

using classes::Value;
using vnl::calculatorState;

struct Sf : formtest::MonthFormStage {
    vnl::sf* form = nullptr;
    void SetUp() override {
        MonthFormStage::SetUp();
        form = build<vnl::sf>({20, 20});
    }
    void choose(int n) { clickOn(*form->rbn(n)->child("hit")); }
    bool partyRowShown() const { return form->line()->visible() && form->rbn(3)->visible() && form->rbn(4)->visible(); }
};

TEST_F(Sf, AFreshFormIsFirstHandOrdinaryWithoutTheBuyerSellerRow) {
    EXPECT_EQ(session().registry.get(vnl::keys::sf), form);
    EXPECT_TRUE(form->rbn(5)->selected());
    EXPECT_TRUE(form->rbn(1)->selected());
    EXPECT_FALSE(form->line()->visible());
    EXPECT_FALSE(form->rbn(3)->visible());
    EXPECT_FALSE(form->rbn(4)->visible());
    EXPECT_EQ(form->t1()->text(), "0");
    EXPECT_EQ(form->t2()->text(), "0");
}

TEST_F(Sf, TheChoicesGoToTheStateAndTheRowFollowsThePurchaseKind) {
    const struct {
        int click;
        int ys, pt, mf;
        bool row;
        std::vector<int> chosen;
    } steps[] = {
        {6, 1, 0, 0, true, {6, 1, 3}},  // second-hand: the row, buyer chosen
        {4, 1, 0, 1, true, {6, 1, 4}},  // seller
        {2, 1, 1, 1, true, {6, 2, 4}},  // non-ordinary
        {5, 0, 1, 1, false, {5, 2}},    // first-hand: the row goes, the seller stays stored
        {6, 1, 1, 1, true, {6, 2, 4}},  // and shows again as it was
        {1, 1, 0, 1, true, {6, 1, 4}}, {3, 1, 0, 0, true, {6, 1, 3}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click);
        choose(s.click);
        const vnl::CalculatorState& st = session().state;
        EXPECT_EQ(st.ys, s.ys);
        EXPECT_EQ(st.pt, s.pt);
        EXPECT_EQ(st.mf, s.mf);
        EXPECT_EQ(partyRowShown(), s.row);
        for (int n : s.chosen) {
            EXPECT_TRUE(form->rbn(n)->selected()) << n;
            EXPECT_FALSE(form->rbn(n)->clickable()) << n;
        }
    }
    // Rebuilt from the state.
    form = build<vnl::sf>({20, 20});
    EXPECT_TRUE(form->rbn(6)->selected());
    EXPECT_TRUE(form->rbn(1)->selected());
    EXPECT_TRUE(form->rbn(3)->selected());
    EXPECT_TRUE(partyRowShown());
}

TEST_F(Sf, AreaAndPriceStoreThePurchasePriceWithoutARatio) {
    typeInto(*form->t1()->input(), QStringLiteral("100"));
    typeInto(*form->t2()->input(), QStringLiteral("8000"));
    EXPECT_EQ(session().state.mj, Value("100"));
    EXPECT_EQ(session().state.dj, Value("8,000"));
    // 100 m² at 8000 yuan: 800000 yuan, grouped.
    EXPECT_EQ(session().state.zj, Value("800,000"));
    type(QStringLiteral("5"));
    EXPECT_EQ(form->t2()->text(), "80,005");
    EXPECT_EQ(session().state.zj, Value("8,000,500"));
}

TEST_F(Sf, APriceAloneLeavesNoTotalAndAreasComeFromOtherForms) {
    typeInto(*form->t2()->input(), QStringLiteral("9000"));
    EXPECT_EQ(session().state.zj, Value("")) << "the untouched area is the number 0";

    session().state.mj = Value("1,200.5");
    form = build<vnl::sf>({20, 20});
    EXPECT_EQ(form->t1()->text(), "1,200.5");
    EXPECT_EQ(form->t2()->text(), "9,000");
}

TEST_F(Sf, LooksAsLaidOut) {
    choose(6);
    stage.pointerMove({5, 5});
    stage.tick();
    const QImage img = stage.renderFull();
    save("sf_second_hand");
    const QPointF o = form->localToGlobal({0, 0});
    const auto at = [&](double x, double y) {
        return uitest::hex(uitest::rgbAt(img, static_cast<int>(o.x() + x), static_cast<int>(o.y() + y)));
    };
    EXPECT_EQ(at(100, 60), "#FFFFFF") << "area box";
    EXPECT_EQ(at(179.8 - 51.1 + 5.5, 17.8 - 1.4 + 5.5), "#88BB00") << "二手房 chosen";
    EXPECT_EQ(at(76.2 - 52.9 + 5.5, 161.3 - 6.0 + 5.5), "#88BB00") << "买方 chosen";
}

}  // namespace
