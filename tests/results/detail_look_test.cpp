// How the detail table looks: the tint of every other month, the light under the
// pointer, the grey rules and the orange figures.
#include <gtest/gtest.h>

#include <QImage>

#include "detail_stage.h"
#include "figures.h"
#include "support/pixels.h"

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

}  // namespace
