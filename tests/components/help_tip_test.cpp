// Help tips: their measured boxes, where they go, and one tip per hover.
#include "components/help_tip.h"
#include "support/pixels.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/dessin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using uitest::rgbAt;
using vnl::Help;

const QString kRateText = QStringLiteral(
    "优惠利率指首套房贷执行基准利率下浮15％，最低利率指90平米以下首套购房可执行标准利率的七折，上浮利率指二套以上房贷"
    "执行基准利率上浮10％，系统为默认优惠利率，可自行修改。");

surface::TextField& txtOf(const Help& help) { return *help.tip()->childAs<surface::TextField>("txt"); }

struct HelpTip : ::testing::Test {
    surface::Stage stage;
    surface::DisplayObject* form = nullptr;

    void SetUp() override {
        stage.run([&] { form = stage.root()->createChild("form", 1); });
    }
    std::unique_ptr<Help> make(double x, double y, const QString& text, const QString& direct = {}) {
        std::unique_ptr<Help> help;
        stage.run([&] { help = std::make_unique<Help>(x, y, text, *form, direct); });
        return help;
    }
};

TEST_F(HelpTip, TheBoxIsTenWiderAndEightTallerThanItsText) {
    for (const QString& text : {QStringLiteral("利率"), QStringLiteral("指贷款的时间"), kRateText}) {
        SCOPED_TRACE(text.toStdString());
        auto help = make(100, 100, text);
        const surface::TextField& txt = txtOf(*help);
        const double w = txt.textWidth(), h = txt.textHeight();
        ASSERT_GT(w, 0);
        if (text == kRateText) {
            EXPECT_LE(w, Help::kTextWidth - 4) << "wrapped within the 150-wide field";
            EXPECT_GT(h, 4 * txt.lineHeight());
        }
        EXPECT_EQ(help->tip()->child("bg")->bounds(), QRectF(0, 0, w + 10, h + 8));
        EXPECT_EQ(help->tip()->child("clr")->bounds(), QRectF(0.5, 0.5, w + 9, h + 7));

        // On the screen: the edge ends with the box, the face lies within it.
        const QImage img = stage.renderFull();
        const int right = static_cast<int>(std::ceil(116 + w + 10)), bottom = static_cast<int>(std::ceil(116 + h + 8));
        const int midY = static_cast<int>(116 + h / 2), midX = static_cast<int>(116 + w / 2);
        EXPECT_EQ(rgbAt(img, right, midY), surface::Stage::kBackground) << "right of the box";
        EXPECT_EQ(rgbAt(img, midX, bottom), surface::Stage::kBackground) << "below the box";
        EXPECT_NE(rgbAt(img, right - 1, midY), surface::Stage::kBackground) << "the box's right edge";
        EXPECT_NE(rgbAt(img, midX, bottom - 1), surface::Stage::kBackground) << "the box's lower edge";
        EXPECT_EQ(uitest::hex(rgbAt(img, 117, 120)), "#ECF5D6") << "face";
        help->destory();
    }
}

TEST_F(HelpTip, ALeftTipEndsAtThePointOthersStartSixteenBeyondIt) {
    const QString longText = QStringLiteral("如果选择等额本金的贷款方式，每月还款额是不一样的，见每月本息。");
    struct Case {
        QString direct;
        QString text;
        bool left;
    };
    // A short text leaves its 150-wide field wider than the box: the box, not the
    // field, ends at the point.
    const Case cases[] = {
        {QStringLiteral("left"), longText, true},
        {QStringLiteral("left"), QStringLiteral("利率"), true},
        {QString(), longText, false},
        {QStringLiteral("up"), QStringLiteral("利率"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.direct + " " + c.text).toStdString());
        auto help = make(200, 150, c.text, c.direct);
        const surface::TextField& txt = txtOf(*help);
        const QSizeF box(txt.textWidth() + 10, txt.textHeight() + 8);
        const QPointF corner = c.left ? QPointF(200, 150) - QPointF(box.width(), box.height()) : QPointF(216, 166);
        EXPECT_EQ(help->tip()->localToGlobal({}), corner);
        EXPECT_EQ(help->tip()->child("bg")->bounds(stage.root()), QRectF(corner, box));

        const QImage img = stage.renderFull();
        const std::uint32_t green = surface::Stage::kBackground;
        if (c.left) {
            // Its right and lower edges run up to x 200 and y 150, not beyond.
            EXPECT_NE(rgbAt(img, 199, 145), green);
            EXPECT_EQ(rgbAt(img, 200, 145), green);
            EXPECT_NE(rgbAt(img, 195, 149), green);
            EXPECT_EQ(rgbAt(img, 195, 150), green);
        } else {
            EXPECT_EQ(rgbAt(img, 215, 175), green);
            EXPECT_NE(rgbAt(img, 216, 175), green);
            EXPECT_EQ(rgbAt(img, 225, 165), green);
            EXPECT_NE(rgbAt(img, 225, 166), green);
        }
        help->destory();
        EXPECT_EQ(help->tip(), nullptr);
    }
}

TEST_F(HelpTip, TheTipGoesAboveEverythingInItsContainer) {
    stage.run([&] {
        for (int depth : {0, 3, 7}) {
            auto* control = form->createChild("control" + std::to_string(depth), depth);
            vnl::Dessin::arrondisPlace(*control, 0, 0, 400, 300, 0, 0x0000FF, 100);
        }
    });
    auto first = make(10, 10, QStringLiteral("利率"));
    auto second = make(10, 10, QStringLiteral("指贷款的时间"));
    EXPECT_EQ(first->tip()->depth(), 8);
    EXPECT_EQ(second->tip()->depth(), 9);
    EXPECT_EQ(first->contianer_mc(), form);
    EXPECT_EQ(first->string(), QStringLiteral("利率"));
    for (const Help* help : {first.get(), second.get()}) {
        const surface::DisplayObject* tip = help->tip();
        EXPECT_EQ(tip->child("bg")->depth(), 0);
        EXPECT_EQ(tip->child("clr")->depth(), 1);
        EXPECT_EQ(tip->child("txt")->depth(), 2);
        EXPECT_EQ(tip->child("txt")->x(), 3);
        EXPECT_EQ(tip->child("txt")->y(), 2);
    }
    const QImage img = stage.renderFull();
    EXPECT_EQ(uitest::hex(rgbAt(img, 27, 30)), "#ECF5D6") << "over the controls";
}

// Help controls wired as the forms and panels wire them: a tip made when the pointer
// comes over the control, removed when it leaves.
struct HoverTips : HelpTip {
    struct Control {
        surface::DisplayObject* object;
        std::unique_ptr<Help> tip;
        int made = 0;
    };
    Control help, btn, panelHelp;

    void SetUp() override {
        HelpTip::SetUp();
        stage.run([&] {
            wire(help, "help", QRectF(230, 120, 15, 15), {-110, 0}, QStringLiteral("也就是贷款占总房价的比例"));
            wire(btn, "btn", QRectF(150, 200, 40, 20), {-25, -40}, QStringLiteral("利率"));
            // A larger icon whose tip opens 16 pixels in, under its lower-right corner.
            wire(panelHelp, "panelHelp", QRectF(300, 300, 24, 24), {0, 0},
                 QStringLiteral("不能正确计算房屋原值和应纳税额的，在住房转让收入1%-3%的幅度内确定。"));
        });
    }
    void wire(Control& c, const char* name, QRectF place, QPointF offset, const QString& text) {
        c.object = form->createChild(name, form->nextHighestDepth());
        c.object->setPosition(place.x(), place.y());
        vnl::Dessin::arrondisPlace(*c.object, 0, 0, place.width(), place.height(), 0, 0x88BB00, 100);
        c.object->setOnRollOver([this, &c, offset, text] {
            c.tip = std::make_unique<Help>(c.object->x() + offset.x(), c.object->y() + offset.y(), text, *form);
            ++c.made;
        });
        c.object->setOnRollOut([&c] {
            if (c.tip) c.tip->destory();
            c.tip.reset();
        });
    }
    int tipsShown() const {
        int n = 0;
        for (const surface::DisplayObject* o : form->children()) n += o->name() == "tip";
        return n;
    }
};

TEST_F(HoverTips, MovingAcrossAControlMakesAndRemovesExactlyOneTip) {
    for (Control* c : {&help, &btn, &panelHelp}) {
        SCOPED_TRACE(c->object->name());
        const QRectF place = c->object->bounds(stage.root());
        const double y = place.bottom() - 2.5;
        int most = 0;
        for (double x = place.left() - 12; x <= place.right() + 12; x += 3) {
            stage.pointerMove({x, y});
            stage.tick();
            most = std::max(most, tipsShown());
        }
        EXPECT_EQ(c->made, 1);
        EXPECT_EQ(most, 1);
        EXPECT_EQ(tipsShown(), 0);
    }
}

TEST_F(HoverTips, AQuickPassMakesOneTipAndLeavesNone) {
    const QRectF place = btn.object->bounds(stage.root());
    stage.pointerMove(place.center() - QPointF(60, 0));
    stage.pointerMove(place.center());
    EXPECT_EQ(tipsShown(), 1);
    stage.pointerMove(place.center() + QPointF(0, 60));
    stage.tick();
    EXPECT_EQ(btn.made, 1);
    EXPECT_EQ(tipsShown(), 0);
}

}  // namespace
