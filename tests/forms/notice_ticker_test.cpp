// The commercial form's notice ticker, on a stepped frame clock.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>

#include "components/session.h"
#include "form_stage.h"
#include "forms/gjj.h"
#include "forms/notice_ticker.h"
#include "forms/sy.h"
#include "support/pixels.h"

namespace {

constexpr double kFormX = 7, kFormY = 5;
// Far wider than the 238-pixel window.
const QString kNote =
    QStringLiteral("2009年1月1日起执行新的贷款基准利率，首套房贷可享受七折优惠利率，详情请咨询贷款银行。");

bool anyTicks(const surface::DisplayObject& o) {
    if (o.hasTick()) return true;
    for (const surface::DisplayObject* child : o.children())
        if (anyTicks(*child)) return true;
    return false;
}

struct Ticker : formtest::FormStage {
    vnl::sy* form = nullptr;
    surface::DisplayObject* line() const { return form->ticker()->line(); }
    void buildWithNote(const rates::RateText& note) {
        session().state.rates.note = note;
        form = build<vnl::sy>(kFormX, kFormY);
    }
};

TEST_F(Ticker, TheLineMovesOneUnitPerFrameAndComesBackAt235) {
    buildWithNote(kNote);
    ASSERT_NE(form->ticker(), nullptr);
    EXPECT_EQ(form->ticker()->text(), kNote);
    // The line starts at (21, 216) of the form.
    const QPointF start = line()->localToGlobal({0, 0}) - form->localToGlobal({0, 0});
    EXPECT_NEAR(start.x(), 21, 1e-9);
    EXPECT_NEAR(start.y(), 216, 1e-9);

    const double width = form->ticker()->lineWidth();
    ASSERT_GT(width, 238);
    // Frame n leaves the line at 2 - n, until that falls below -width.
    const int restartFrame = static_cast<int>(std::floor(2 + width)) + 1;
    for (int n = 1; n < restartFrame; ++n) {
        stage.tick();
        ASSERT_DOUBLE_EQ(line()->x(), 2 - n) << "frame " << n;
    }
    stage.tick();
    EXPECT_DOUBLE_EQ(line()->x(), 235);
    stage.tick();
    EXPECT_DOUBLE_EQ(line()->x(), 234);
}

TEST_F(Ticker, ARebuiltFormStartsTheLineAgain) {
    buildWithNote(kNote);
    for (int n = 0; n < 40; ++n) stage.tick();
    build<vnl::gjj>(kFormX, kFormY);
    form = build<vnl::sy>(kFormX, kFormY);
    EXPECT_DOUBLE_EQ(line()->x(), 2);
}

TEST_F(Ticker, WithoutANoteThereIsNoLineAndNoFrameWork) {
    for (const rates::RateText& note : {rates::RateText{}, rates::RateText{QString()}}) {
        buildWithNote(note);
        EXPECT_EQ(form->ticker(), nullptr);
        EXPECT_FALSE(anyTicks(*form));
    }
    session().state.rates.note = kNote;
    EXPECT_FALSE(anyTicks(*build<vnl::gjj>(kFormX, kFormY))) << "the provident-fund form has no ticker";
}

TEST_F(Ticker, ALongNoteShowsOnlyThePiecesInTheWindow) {
    QString note;
    for (int i = 0; i < 400; ++i) note += kNote;  // about 18,000 characters
    buildWithNote(note);
    vnl::forms::NoticeTicker& ticker = *form->ticker();
    EXPECT_NEAR(
        ticker.lineWidth(),
        400 *
            [] {
                surface::Stage other;
                surface::TextField* one = other.root()->createTextField("one", 1, 0, 0, 0, 0);
                one->setFont(QStringLiteral("SimSun"), 12);
                one->setText(kNote);
                return one->textWidth();
            }(),
        400 * 2.0)
        << "the pieces side by side are as wide as the line";
    const QPointF origin = form->localToGlobal({0, 0});
    auto inked = [&] {
        const QImage img = stage.renderFull();
        int n = 0;
        for (int y = static_cast<int>(origin.y() + 209); y < origin.y() + 239; ++y)
            for (int x = static_cast<int>(origin.x() + 15); x < origin.x() + 253; ++x)
                if (uitest::channelDistance(uitest::rgbAt(img, x, y), 0x5C5C5C) < 0x30) ++n;
        return n;
    };
    // A piece is at most twelve characters, so a few of them fill the window.
    for (int frame = 0; frame < 3000; ++frame) {
        stage.tick();
        ASSERT_LE(ticker.piecesShown(), 10) << "frame " << frame;
        ASSERT_GE(ticker.piecesShown(), 1) << "frame " << frame;
    }
    EXPECT_GT(inked(), 100) << "the window still shows text three thousand frames on";
}

TEST_F(Ticker, OnlyTheWindowShowsTheLine) {
    buildWithNote(kNote);
    EXPECT_EQ(line()->mask(), form->ticker()->window());
    const QRectF window = form->ticker()->window()->bounds(form);
    EXPECT_EQ(window, QRectF(15, 209, 238, 30));

    // The line starts inside the window and runs far past its right edge.
    const QImage img = stage.renderFull();
    if (const QByteArray dir = qgetenv("LOANCALC_SHOTS"); !dir.isEmpty()) img.save(dir + "/sy_ticker.png");
    const QPointF origin = form->localToGlobal({0, 0});
    auto inked = [&](double x0, double x1) {
        for (int y = static_cast<int>(origin.y() + 209); y < origin.y() + 239; ++y)
            for (int x = static_cast<int>(origin.x() + x0); x < origin.x() + x1; ++x)
                if (uitest::channelDistance(uitest::rgbAt(img, x, y), 0x5C5C5C) < 0x30) return true;
        return false;
    };
    EXPECT_TRUE(inked(21, 253)) << "text inside the window";
    EXPECT_FALSE(inked(254, 290)) << "text right of the window";
}

}  // namespace
