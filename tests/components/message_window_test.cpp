// The message window: modal while up, its frame and text, closing, replacing, dragging.
#include "components/message_window.h"
#include "components/face_button.h"
#include "overlay_stage.h"
#include "support/pixels.h"
#include "surface/text_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using vnl::components::window;

// Behind the message: the calculate button and two amount fields of a form.
struct MessageWindow : uitest::OverlayStage {
    vnl::FaceButton* sumbit = nullptr;
    surface::TextField* mj = nullptr;
    surface::TextField* dj = nullptr;
    int calculations = 0;

    void SetUp() override {
        OverlayStage::SetUp();
        stage.run([&] {
            sumbit = panel->createChild<vnl::FaceButton>("sumbit", 10, QStringLiteral("开始计算"));
            sumbit->setPosition(102, 391);
            sumbit->setOnRelease([this] { ++calculations; });
            int depth = 20;
            for (surface::TextField** field : {&mj, &dj}) {
                *field =
                    panel->createTextField(depth == 20 ? "mj" : "dj", depth, 100, 200 + (depth - 20) * 30, 100, 20);
                (*field)->setKind(surface::TextField::Kind::Input);
                (*field)->setTabIndex(depth);
                ++depth;
            }
        });
    }

    window* show(const QString& t) {
        window* w = nullptr;
        stage.run([&] { w = window::show(stage, t); });
        return w;
    }

    // Whether a click reaches the calculate button and typing reaches the field mj.
    void expectBehindReachable(bool reachable) {
        const int before = calculations;
        clickOn(*sumbit, {40, 12});
        EXPECT_EQ(calculations, before + (reachable ? 1 : 0)) << "calculate button";
        mj->setText({});
        clickOn(*mj, {50, 10});
        type("12");
        stage.keyPress(Qt::Key_Tab);
        type("3");
        EXPECT_EQ(mj->text(), reachable ? "12" : "") << "typing into the field";
        EXPECT_EQ(dj->text(), reachable ? "3" : "") << "Tab into the next field";
        dj->setText({});
    }
};

TEST_F(MessageWindow, BlocksClicksAndKeysUntilClosedByOkOrClose) {
    for (const char* closer : {"ok", "close"}) {
        SCOPED_TRACE(closer);
        mj->setText({});
        clickOn(*mj, {50, 10});
        type("9");
        ASSERT_EQ(stage.focus(), mj);

        window* w = show(QStringLiteral("请填写完整信息!"));
        ASSERT_NE(w, nullptr);
        surface::DisplayObject* modal = win->childAt(0);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->name(), "modal_mc");
        EXPECT_EQ(modal, w->modalArea());
        EXPECT_EQ(modal->bounds(stage.root()), QRectF(0, 0, 706, 448));
        // The field behind lost the keyboard: keys no longer reach it.
        EXPECT_NE(stage.focus(), mj);
        type("8");
        stage.keyPress(Qt::Key_Backspace);
        stage.paste(QStringLiteral("77"));
        EXPECT_EQ(mj->text(), "9");

        // The whole surface answers to the modal area, with the arrow.
        for (QPointF p : {QPointF(1, 1), QPointF(705, 447), QPointF(350, 405)}) {
            stage.pointerMove(p);
            EXPECT_EQ(stage.pointerTargetAt(p), modal) << p.x() << "," << p.y();
            EXPECT_EQ(stage.cursor(), surface::Cursor::Arrow);
        }
        expectBehindReachable(false);

        clickOn(*w->child(closer));
        EXPECT_FALSE(w->isAlive());
        EXPECT_FALSE(modal->isAlive());
        EXPECT_EQ(win->childCount(), 0);
        expectBehindReachable(true);
    }
}

TEST_F(MessageWindow, WindowAndModalAreaAlwaysGoTogether) {
    struct Way {
        const char* what;
        std::function<void(window&)> go;
    };
    const Way ways[] = {
        {"destory", [](window& w) { w.destory(); }},
        {"the window removed", [](window& w) { w.remove(); }},
        {"the modal area replaced at depth 0", [this](window&) { win->createChild("rateView", 0); }},
        {"the modal area removed", [](window& w) { w.modalArea()->remove(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        window* w = show(QStringLiteral("请填写完整信息!"));
        surface::Weak<surface::DisplayObject> modal = w->modalArea();
        ASSERT_TRUE(modal);
        stage.run([&] { way.go(*w); });
        EXPECT_FALSE(w->isAlive());
        EXPECT_FALSE(modal);
        EXPECT_EQ(win->child("modal_mc"), nullptr);
        EXPECT_EQ(win->child("windows"), nullptr);
        expectBehindReachable(true);
        win->removeChild(0);
    }
}

TEST_F(MessageWindow, ASecondMessageReplacesTheFirstAndRebuildsTheModalArea) {
    window* first = show(QStringLiteral("请填写完整信息!"));
    surface::Weak<surface::DisplayObject> firstModal = first->modalArea();
    window* second = show(QStringLiteral("您的提前还款额已足够还清所欠贷款！"));

    EXPECT_FALSE(first->isAlive());
    EXPECT_FALSE(firstModal);
    ASSERT_TRUE(second->isAlive());
    EXPECT_EQ(win->childCount(), 2);
    EXPECT_EQ(win->childAt(1), second);
    EXPECT_EQ(win->childAt(0), second->modalArea());
    EXPECT_EQ(second->childAs<surface::TextField>("t1")->text(), QStringLiteral("您的提前还款额已足够还清所欠贷款！"));
    EXPECT_EQ(second->x(), 295);
    EXPECT_EQ(second->y(), 160);
    expectBehindReachable(false);

    clickOn(*second->child("ok"));
    EXPECT_EQ(win->childCount(), 0);
    expectBehindReachable(true);
}

TEST_F(MessageWindow, ShowingItHidesTheBusyIndicatorAtOnce) {
    calLoader->play();
    ASSERT_TRUE(calLoader->visible());
    show(QStringLiteral("请填写完整信息!"));
    EXPECT_FALSE(calLoader->visible());
}

TEST_F(MessageWindow, OkStandsEightPixelsAboveTheBottomAndTheFrameFollowsTheHeight) {
    for (double h : {110.0, 150.0}) {
        SCOPED_TRACE(h);
        window* w = nullptr;
        stage.run([&] {
            w = win->createChild<window>("windows", 1);
            w->setPosition(295, 160);
            w->h(h);
            w->t(QStringLiteral("请填写完整信息!"));
        });
        auto* ok = w->child("ok");
        EXPECT_EQ(ok->x(), 57);
        EXPECT_EQ(ok->y(), h - 8 - 23);
        EXPECT_EQ(ok->height(), 23);
        const QImage img = stage.renderFull();
        const int bottom = 160 + static_cast<int>(h);
        EXPECT_EQ(uitest::hex(uitest::rgbAt(img, 330, bottom - 1)), "#FFFFFF");
        EXPECT_NE(uitest::rgbAt(img, 330, bottom), 0xCACACAu) << "the frame's lower edge";
        EXPECT_EQ(uitest::hex(uitest::rgbAt(img, 330, bottom + 1)), "#CACACA") << "the panel below the window";
    }
}

// Colours halfway between two, for the frame's edge that covers half a pixel.
std::uint32_t halfway(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + 1) / 2) << shift;
    return out;
}

TEST(MessageWindowFrame, TitleBarAndBodyInTheirColours) {
    // On the bare surface, so that the half-pixel edge blends with a known colour.
    surface::Stage stage;
    stage.run([&] {
        stage.root()->createChild("win", vnl::StageLayers::kWinDepth);
        window::show(stage, QStringLiteral("请填写完整信息!"));
    });
    const QImage img = stage.renderFull();
    const std::uint32_t green = surface::Stage::kBackground;
    // The window spans x 295 to 489 and y 160 to 270.
    uitest::expectPixels(img, {
                                  {"title bar edge, left", 295, 172, 0x88BB00},
                                  {"title bar edge, right", 488, 172, 0x88BB00},
                                  {"title bar edge, top", 380, 160, 0x88BB00},
                                  {"title bar edge, bottom", 380, 184, 0x88BB00},
                                  {"title bar face", 300, 165, 0xFDFEFA},
                                  {"title bar face", 460, 182, 0xFDFEFA},
                                  {"body", 300, 200, 0xFFFFFF},
                                  {"body, last row", 300, 269, 0xFFFFFF},
                                  {"outside, right", 489, 200, green},
                                  {"outside, below", 300, 271, green},
                              });
    for (auto [x, y] : {std::pair(488, 200), std::pair(295, 200), std::pair(380, 270)})
        EXPECT_LE(uitest::channelDistance(uitest::rgbAt(img, x, y), halfway(0x636363, green)), 2)
            << "dark edge over half the pixel at " << x << "," << y;
    // The title "提示" and the message are written; the close button is centred on
    // (179.75, 13.95) of the window.
    const auto ink = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += uitest::rgbAt(img, x, y) != 0xFDFEFA && uitest::rgbAt(img, x, y) != 0xFFFFFF;
        return n;
    };
    EXPECT_GT(ink(302, 165, 330, 181), 20) << "title";
    EXPECT_GT(ink(320, 197, 460, 214), 50) << "message";
    EXPECT_EQ(uitest::hex(uitest::rgbAt(img, 295 + 180 - 5, 160 + 14)), "#87BA00") << "close button";
    EXPECT_EQ(uitest::hex(uitest::rgbAt(img, 295 + 180 + 5, 160 + 14)), "#87BA00") << "close button";
}

TEST_F(MessageWindow, TextIsClippedAfterTwoLinesAndTheWindowKeepsItsHeight) {
    const QString longText = QStringLiteral("预计提前还款时间与第一次还款时间有矛盾，请查实!").repeated(3);
    window* w = show(longText);
    auto* t1 = w->childAs<surface::TextField>("t1");
    ASSERT_GT(t1->textHeight(), 3 * t1->lineHeight()) << "the text runs to more lines than show";
    EXPECT_EQ(t1->fieldHeight(), 36.3);
    EXPECT_EQ(w->height(), 110.5);

    // Ink of the text shows in the first two lines and nowhere below them.
    const QImage img = stage.renderFull();
    const QPointF top = t1->localToGlobal({0, 0});
    auto inkInRows = [&](double from, double to) {
        int n = 0;
        for (int y = static_cast<int>(std::ceil(top.y() + from)); y < static_cast<int>(std::ceil(top.y() + to)); ++y)
            for (int x = static_cast<int>(top.x()); x < static_cast<int>(top.x() + 172); ++x)
                n += uitest::rgbAt(img, x, y) != 0xFFFFFF;
        return n;
    };
    const double lines = 2 + 2 * t1->lineHeight();
    EXPECT_GT(inkInRows(2, 2 + t1->lineHeight()), 50) << "first line";
    EXPECT_GT(inkInRows(2 + t1->lineHeight(), lines), 50) << "second line";
    EXPECT_EQ(inkInRows(lines, 79 - 37.7), 0) << "below the second line, down to the button";
}

TEST_F(MessageWindow, DraggingTheTitleBarMovesTheWholeWindowButNotTheModalArea) {
    window* w = show(QStringLiteral("请填写完整信息!"));
    surface::DisplayObject* modal = w->modalArea();
    const QPointF text = w->child("t1")->localToGlobal({}), ok = w->child("ok")->localToGlobal({});

    const QPointF grab = w->localToGlobal({100, 12});
    drag(grab, grab + QPointF(-60, 45));
    EXPECT_EQ(w->x(), 295 - 60);
    EXPECT_EQ(w->y(), 160 + 45);
    EXPECT_EQ(w->child("t1")->localToGlobal({}), text + QPointF(-60, 45));
    EXPECT_EQ(w->child("ok")->localToGlobal({}), ok + QPointF(-60, 45));
    EXPECT_EQ(modal->x(), 0);
    EXPECT_EQ(modal->y(), 0);
    EXPECT_EQ(modal->bounds(stage.root()), QRectF(0, 0, 706, 448));

    // Released, it stays put while the pointer moves on.
    stage.pointerMove({20, 20});
    EXPECT_EQ(w->x(), 295 - 60);
    // The body is no handle.
    drag(w->localToGlobal({100, 60}), w->localToGlobal({150, 90}));
    EXPECT_EQ(w->x(), 295 - 60);
}

TEST_F(MessageWindow, TheTitleBarCannotLeaveWhatTheCalculatorShows) {
    struct Layout {
        const char* what;
        QRectF shown;  // what the panels cover on the stage
        std::function<void(surface::DisplayObject& root)> build;
    };
    const Layout layouts[] = {
        // The result panel lies behind, clipped to the input panel's area by its mask.
        {"input panel alone", QRectF(kPanelX, 0, kPanelWidth, kPanelHeight),
         [](surface::DisplayObject& root) {
             auto* result = root.createChild("result", 0);
             result->setPosition(-118.5, 18.15);
             vnl::Dessin::arrondisPlace(*result, 0, 0, 440, 412, 3, 0xDEDEDE, 100);
             auto* mask = root.createChild("mask", 2);
             mask->setPosition(215.45, 9.15);
             mask->graphics().beginFill(0, 100);
             mask->graphics().drawRect(0, 0, 536.9, 431.95);
             mask->graphics().endFill();
             result->setMask(mask);
         }},
        {"both panels open", QRectF(1.5, 0, 704, kPanelHeight),
         [this](surface::DisplayObject& root) {
             root.removeChild(2);
             panel->setX(1.5);
             auto* result = root.createChild("result", 0);
             result->setPosition(265.5, 18.15);
             vnl::Dessin::arrondisPlace(*result, 0, 0, 440, 412, 3, 0xDEDEDE, 100);
         }},
    };
    const QPointF far[] = {{-900, 0},    {900, 0},   {0, -900},   {0, 900},
                           {-900, -900}, {900, 900}, {900, -900}, {-900, 900}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        stage.run([&] { layout.build(*stage.root()); });
        for (QPointF away : far) {
            SCOPED_TRACE(testing::Message() << "towards " << away.x() << "," << away.y());
            window* w = show(QStringLiteral("请填写完整信息!"));
            const QPointF start = w->localToGlobal({}), grip = {97, 12};
            drag(w->localToGlobal(grip), w->localToGlobal(grip) + away);
            const QRectF titleBar(w->localToGlobal({}), QSizeF(window::kWidth, window::kTitleHeight));
            EXPECT_TRUE(layout.shown.contains(titleBar)) << titleBar.x() << "," << titleBar.y();
            EXPECT_NE(w->localToGlobal({}), start) << "it moved as far as it may";
            // It is still there to grab and bring back.
            drag(w->localToGlobal(grip), start + grip);
            EXPECT_EQ(w->localToGlobal({}), start);
        }
    }
}

}  // namespace
