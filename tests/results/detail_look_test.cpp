// How the detail table looks: the tint of every other month, the light under the
// pointer, the grey rules and the orange figures.
#include <gtest/gtest.h>

#include <QImage>

#include "detail_stage.h"
#include "figures.h"
#include "support/pixels.h"
#include "ui/expand_box.h"

namespace {

using DetailLook = resultstest::DetailStage;

TEST_F(DetailLook, EvenMonthsAreTintedRulesAreGreyFiguresOrange) {
    oneLoan(120000, 0.06, 24);
    QImage img = stage.renderFull();
    if (!qEnvironmentVariableIsEmpty("DETAIL_TABLE_PNG")) img.save(qEnvironmentVariable("DETAIL_TABLE_PNG"));

    // Between the date and the first figure, where no text is.
    const QPointF blank(64, 12);
    auto at = [&](int month, QPointF local) { return row(month).localToGlobal(local).toPoint(); };
    const QPoint tinted = at(0, blank), plain = at(1, blank), tinted2 = at(2, blank);
    const QPoint rule = at(1, QPointF(183, 23));
    uitest::expectPixels(img, {{"month 1", tinted.x(), tinted.y(), 0xFFF1D9},
                               {"month 2", plain.x(), plain.y(), 0xFFFFFF},
                               {"month 3", tinted2.x(), tinted2.y(), 0xFFF1D9},
                               {"rule", rule.x(), rule.y(), 0xD2D2D2}});
    // The rule fades out towards the row's ends.
    const QPoint ruleEnd = at(1, QPointF(1.5, 23));
    EXPECT_GT(uitest::channelDistance(uitest::rgbAt(img, ruleEnd.x(), ruleEnd.y()), 0xD2D2D2), 20);

    // The payment's digits are orange, inside the cell's right end.
    const surface::TextField& payment = *row(0).t(3);
    int orange = 0;
    const QPointF right = payment.localToGlobal(QPointF(payment.fieldWidth(), 0));
    for (int x = static_cast<int>(right.x()) - 50; x < static_cast<int>(right.x()); ++x)
        for (int y = static_cast<int>(right.y()); y < static_cast<int>(right.y()) + 16; ++y)
            if (resultstest::orangeInk(uitest::rgbAt(img, x, y))) ++orange;
    EXPECT_GT(orange, 20);

    // The pointer lights a row up and leaves it as it was.
    stage.pointerMove(row(1).localToGlobal(QPointF(200, 12)));
    img = stage.renderFull();
    uitest::expectPixels(img, {{"under the pointer", plain.x(), plain.y(), 0xFFE9BB}});
    stage.pointerMove(QPointF(5, 5));
    img = stage.renderFull();
    uitest::expectPixels(img, {{"left again", plain.x(), plain.y(), 0xFFFFFF}});
}

TEST_F(DetailLook, AnOpenCombinationMonthShowsMinusAndItsPartsBelow) {
    combination(300000, 0.049, 36, 200000, 0.0325, 24);
    clickOn(row(0), QPointF(200, 12));
    toggleDates();
    const QImage img = stage.renderFull();
    if (!qEnvironmentVariableIsEmpty("DETAIL_TABLE_PNG"))
        img.save(qEnvironmentVariable("DETAIL_TABLE_PNG") + ".zh.png");

    // The month's box: both bars of the plus cross at its centre; open, only the
    // horizontal one is left.
    auto px = [&](const surface::DisplayObject& o, QPointF local) {
        const QPoint p = o.localToGlobal(local).toPoint();
        return uitest::rgbAt(img, p.x(), p.y());
    };
    const vnl::ExpandBox& open = *item(0).addMc();
    const vnl::ExpandBox& closed = *item(1).addMc();
    // Half-pixel bars: grey ink blended with the white face, well darker than it.
    auto inked = [](std::uint32_t rgb) { return uitest::channelDistance(rgb, 0xFFFFFF) > 40; };
    EXPECT_TRUE(inked(px(open, QPointF(6.5, 4.4))));
    EXPECT_EQ(uitest::hex(px(open, QPointF(4.7, 2))), uitest::hex(0xFFFFFF));
    EXPECT_TRUE(inked(px(closed, QPointF(4.7, 2))));
    // The part rows sit under the month, typed in orange.
    const surface::TextField& type = *item(0).syItem()->t(2);
    int orange = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 2; y < 16; ++y)
            if (resultstest::orangeInk(px(type, QPointF(x, y)))) ++orange;
    EXPECT_GT(orange, 10);
}

}  // namespace
