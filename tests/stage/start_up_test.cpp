// The calculator's start-up: the loading step, the wait for the rates, the calculator
// step and the stage it lays out.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>

#include <gtest/gtest.h>

#include "components/busy_indicator.h"
#include "components/calculator_state.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "components/text_input.h"
#include "rates/app_settings.h"
#include "rates/rate_lists.h"
#include "rates/rate_loader.h"
#include "stage/start_up.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/tween.h"

using vnl::CalculatorStartUp;
using vnl::StageLayers;

namespace {

struct StartUp : ::testing::Test {
    surface::Stage stage;
    std::vector<QString> commands;
    std::function<void(rates::RateData)> settle;  // the pending rate request
    std::unique_ptr<CalculatorStartUp> calculator;

    void SetUp() override {
        stage.setShellCommandHandler([this](const QString& c, const QString& a) {
            if (c == QLatin1String("ffish_run")) commands.push_back(a);
        });
        calculator = std::make_unique<CalculatorStartUp>(
            stage, [this](std::function<void(rates::RateData)> done) { settle = std::move(done); },
            QStringLiteral("https://example.org/help"));
    }

    surface::DisplayObject* find(const char* path) { return stage.find(path); }
    QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
};

}  // namespace

TEST_F(StartUp, LoadComesFirstAndLoadEndOnlyOnceTheRatesAreSettled) {
    calculator->start();
    EXPECT_EQ(commands, std::vector<QString>{"load"});
    ASSERT_TRUE(settle);
    for (int i = 0; i < 40; ++i) stage.tick();  // however long the feed takes
    EXPECT_EQ(commands, std::vector<QString>{"load"});
    EXPECT_FALSE(calculator->calculatorStepReached());
    EXPECT_NE(find("loader"), nullptr);
    EXPECT_EQ(find("mainUI"), nullptr);

    vnl::Session::of(stage).state.f = false;
    settle(rates::fromBuiltin());
    EXPECT_EQ(commands, (std::vector<QString>{"load", "loadEnd"}));
    EXPECT_TRUE(calculator->calculatorStepReached());
    EXPECT_TRUE(vnl::Session::of(stage).state.f);
    EXPECT_EQ(vnl::Session::of(stage).state.rates.defaultSylvDate.size(), 16u);
    // A second outcome changes nothing.
    settle(rates::fromBuiltin());
    EXPECT_EQ(commands.size(), 2u);
}

TEST_F(StartUp, TheLoadingStepSetsUpTweensAndCentresTheLoadingBox) {
    calculator->start();
    EXPECT_NE(vnl::Tween::engine(stage), nullptr);
    auto* loader = find("loader");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->depth(), 1);
    EXPECT_DOUBLE_EQ(loader->x(), 263);
    EXPECT_DOUBLE_EQ(loader->y(), 209);
    // The box measures 205.7 x 44.6 on the stage and fits the host's loading shape.
    const QRectF box = find("loader.bkg")->bounds(stage.root());
    EXPECT_NEAR(box.left(), 249.4, 0.05);
    EXPECT_NEAR(box.top(), 187.9, 0.05);
    EXPECT_NEAR(box.width(), 205.7, 0.05);
    EXPECT_NEAR(box.height(), 44.6, 0.05);

    const QImage frame = stage.renderFull();
    EXPECT_EQ(pixel(frame, 100, 100), 0x00FF00u);  // nothing else is drawn
    // The box covers rows 188 to 232 of the host's loading shape (187 to 233).
    EXPECT_EQ(pixel(frame, 352, 186), 0x00FF00u);
    EXPECT_EQ(pixel(frame, 352, 233), 0x00FF00u);
    EXPECT_NE(pixel(frame, 352, 189), 0x00FF00u);
    EXPECT_NE(pixel(frame, 352, 231), 0x00FF00u);
}

TEST_F(StartUp, TheCalculatorStepLaysOutTheStage) {
    calculator->start();
    settle(rates::fromBuiltin());
    EXPECT_EQ(find("loader"), nullptr);

    struct Place {
        const char* path;
        int depth;
        double x, y;
    };
    // The result panel, out of sight until the first calculation, waits until the input
    // panel has been shown: the host runs the stage's deferred work after its paint.
    EXPECT_EQ(find("mainUI.panelB"), nullptr);
    ASSERT_TRUE(stage.hasDeferred());
    stage.runDeferred();
    EXPECT_FALSE(stage.hasDeferred());

    const Place places[] = {
        {"mainUI", 1, -118.5, 0},
        {"mainUI.panelB", 1, 0, 18.15},
        {"mainUI.mask", 25, 333.95, 9.15},
        {"mainUI.panelA", 27, 329, 0},
        {"mainUI.panelA.top", 10, 0, 0},
        {"mainUI.panelA.container_mc", 30, 0, 100},
        {"mainUI.panelA.sumbit", 40, 102, 391},
        {"mainUI.panelA.bottom", 50, 0, 420},
        {"mainUI.panelA.item", 60, 33, 425.45},
        {"mainUI.panelA._min", 70, 256.25, 14.95},
        {"mainUI.panelA._close", 71, 273.25, 14.95},
        {"mainUI.panelB.container_mc", 10, 0, 0},
        {"mainUI.panelB.tabB", 5, 28, 9},
        {"mainUI.panelB.container_mc.Out1", 1, 55, 82},
        {"win", 29, 0, 0},
        {"calLoader", 31, 500.4, 198.15},
    };
    for (const auto& p : places) {
        auto* object = find(p.path);
        ASSERT_NE(object, nullptr) << p.path;
        EXPECT_EQ(object->depth(), p.depth) << p.path;
        EXPECT_DOUBLE_EQ(object->x(), p.x) << p.path;
        EXPECT_DOUBLE_EQ(object->y(), p.y) << p.path;
    }
    EXPECT_FALSE(find("calLoader")->visible());
    EXPECT_DOUBLE_EQ(find("mainUI.panelA._close")->scaleX(), 1.135);
    EXPECT_EQ(find("mainUI.panelB")->mask(), find("mainUI.mask"));
    // The result side waits with its tab bar on the loan totals and an empty loan summary.
    EXPECT_TRUE(find("mainUI.panelB.container_mc.Out1")->visible());
    EXPECT_EQ(vnl::Session::of(stage).registry.getAs<surface::DisplayObject>(vnl::keys::syOut),
              find("mainUI.panelB.container_mc.Out1"));
    EXPECT_EQ(vnl::Session::of(stage).registry.getAs<surface::DisplayObject>(vnl::keys::tabB),
              find("mainUI.panelB.tabB"));
    // The panels find the shared layers where the calculator step put them.
    EXPECT_EQ(StageLayers::win(stage), find("win"));
    EXPECT_EQ(static_cast<surface::DisplayObject*>(StageLayers::calLoader(stage)), find("calLoader"));
}

TEST_F(StartUp, AResultPanelAskedForBeforeItsTurnIsBuiltAtOnceAndOnlyOnce) {
    calculator->start();
    settle(rates::fromBuiltin());
    ASSERT_EQ(find("mainUI.panelB"), nullptr);
    // The input tabs or a calculation may reach the result side before the first paint.
    surface::DisplayObject* summary = vnl::Session::of(stage).registry.getAs<surface::DisplayObject>(vnl::keys::syOut);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary, find("mainUI.panelB.container_mc.Out1"));
    EXPECT_EQ(find("mainUI.panelB")->mask(), find("mainUI.mask"));
    // The deferred turn, when it comes, leaves the panel as it is.
    stage.runDeferred();
    EXPECT_EQ(vnl::Session::of(stage).registry.getAs<surface::DisplayObject>(vnl::keys::syOut), summary);
    EXPECT_EQ(find("mainUI.panelB.container_mc")->childCount(), 4);
}

TEST_F(StartUp, TheInputPanelStandsInTheMiddleWithItsColours) {
    calculator->start();
    settle(rates::fromBuiltin());
    stage.tick();
    const QImage frame = stage.renderFull();
    // Input panel from stage x 210.5 to 496.5: green edge, grey face, header and footer,
    // and the tab bar's white frame over most of the face.
    EXPECT_EQ(pixel(frame, 150, 200), 0x00FF00u);  // left of it: nothing
    EXPECT_EQ(pixel(frame, 600, 200), 0x00FF00u);  // the result panel is clipped away
    EXPECT_EQ(pixel(frame, 485, 80), 0xCACACAu);   // the face, right of the second tab row
    EXPECT_EQ(pixel(frame, 300, 200), 0xFFFFFFu);  // inside the tab bar's frame
    EXPECT_EQ(pixel(frame, 350, 0), 0x88BB00u);    // top edge
    EXPECT_EQ(pixel(frame, 420, 45), 0xECF2DFu);   // header
    EXPECT_EQ(pixel(frame, 230, 440), 0xECF2DFu);  // footer, left of the help link
    EXPECT_EQ(pixel(frame, 350, 447), 0x00FF00u);  // below the 446-high panel
}

TEST_F(StartUp, TitleButtonsAndHelpLinkTalkToTheHost) {
    std::vector<QString> opened;
    stage.setOpenUrlHandler([&](const QString& url, const QString&, std::function<void()>) { opened.push_back(url); });
    calculator->start();
    settle(rates::fromBuiltin());
    commands.clear();

    auto click = [&](const char* path) {
        const QPointF at = find(path)->localToGlobal(find(path)->bounds().center());
        stage.pointerMove(at);
        stage.pointerPress(at);
        stage.pointerRelease(at);
    };
    click("mainUI.panelA._min");
    click("mainUI.panelA._close");
    EXPECT_EQ(commands, (std::vector<QString>{"min", "close"}));

    auto* item = static_cast<surface::TextField*>(find("mainUI.panelA.item"));
    EXPECT_EQ(item->text(), QStringLiteral("了解房贷计算器的使用及房贷知识"));
    EXPECT_EQ(item->color(), 0x7A7D76u);
    EXPECT_FALSE(item->underline());
    stage.pointerMove(item->localToGlobal(QPointF(10, 8)));
    EXPECT_TRUE(item->underline());
    stage.pointerMove(QPointF(5, 5));
    EXPECT_FALSE(item->underline());
    click("mainUI.panelA.item");
    EXPECT_EQ(opened, std::vector<QString>{"https://example.org/help"});
}

// Where the desktop has nothing to open the help page with, the message window says so,
// whenever the host learns it (an opener that gives up does so after the click).
TEST_F(StartUp, AHelpPageNothingCanOpenIsToldInTheMessageWindow) {
    std::vector<std::function<void()>> failures;
    stage.setOpenUrlHandler(
        [&](const QString&, const QString&, std::function<void()> failed) { failures.push_back(std::move(failed)); });
    calculator->start();
    settle(rates::fromBuiltin());
    surface::DisplayObject* win = StageLayers::win(stage);
    ASSERT_NE(win, nullptr);
    auto* item = find("mainUI.panelA.item");
    const QPointF at = item->localToGlobal(item->bounds().center());
    stage.pointerMove(at);
    stage.pointerPress(at);
    stage.pointerRelease(at);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(win->child("windows"), nullptr) << "nothing to tell while the opener has not answered";
    for (int i = 0; i < 5; ++i) stage.tick();
    failures[0]();
    surface::DisplayObject* message = win->child("windows");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->childAs<surface::TextField>("t1")->text(), QStringLiteral("无法打开帮助页面，\n请确认已安装浏览器。"));
    EXPECT_TRUE(message->visible());
    // It is the modal message: Enter closes it, as it closes every message.
    stage.keyPress(Qt::Key_Return);
    EXPECT_EQ(win->child("windows"), nullptr);
}

// The round icons are drawn about their places: drawn from their corners, the close
// button ran past the panel's right edge.
TEST_F(StartUp, TheTitleButtonsAreCentredOnTheirPlacesWithinTheHeader) {
    calculator->start();
    settle(rates::fromBuiltin());
    const QImage all = stage.renderFull();
    // The pixels a button paints: what changes when it is hidden.
    auto paintedBy = [&](const char* path) {
        surface::DisplayObject* button = find(path);
        button->setVisible(false);
        const QImage without = stage.renderFull();
        button->setVisible(true);
        QRect box;
        for (int y = 0; y < 60; ++y)
            for (int x = 400; x < 520; ++x)
                if (pixel(all, x, y) != pixel(without, x, y)) box |= QRect(x, y, 1, 1);
        return box;
    };
    // Where the panel is drawn: its origin, and so its right edge, on a whole pixel.
    const double panelRight = std::round(find("mainUI.panelA")->localToGlobal({286, 0}).x());
    QRect boxes[2];
    int i = 0;
    for (const char* path : {"mainUI.panelA._min", "mainUI.panelA._close"}) {
        SCOPED_TRACE(path);
        const QRect box = paintedBy(path);
        const QPointF centre = find(path)->localToGlobal({});
        ASSERT_FALSE(box.isEmpty());
        // 12 pixels at 113.5 %, about 14 wide with the edges' half pixels.
        EXPECT_NEAR(box.width(), 14, 1);
        EXPECT_NEAR(box.height(), 14, 1);
        EXPECT_NEAR(box.left() + box.width() / 2.0, centre.x(), 0.75);
        EXPECT_NEAR(box.top() + box.height() / 2.0, centre.y(), 0.75);
        EXPECT_LT(box.right() + 1, panelRight) << "inside the panel";
        boxes[i++] = box;
    }
    EXPECT_EQ(boxes[0].size(), boxes[1].size());
    EXPECT_EQ(boxes[0].top(), boxes[1].top()) << "the same margin above both";
    EXPECT_GE(panelRight - (boxes[1].right() + 1), 5) << "a margin right of the close button";
}

namespace {

// The calculator on a stage with the real rate start-up, in a folder of its own.
struct RealStartUp {
    QTemporaryDir dir;
    surface::Stage stage;
    std::vector<QString> commands;
    rates::AppSettings settings{dir.filePath("settings.ini")};
    rates::RateLoader loader{settings};
    CalculatorStartUp calculator{stage,
                                 [this](std::function<void(rates::RateData)> settled) {
                                     loader.start([settled](const rates::RateData& data) { settled(data); });
                                 },
                                 QString()};

    RealStartUp() {
        stage.setShellCommandHandler([this](const QString&, const QString& a) { commands.push_back(a); });
        loader.setStoreFile(dir.filePath("lvData.json"));
    }

    // Starts, and runs the event loop until the calculator step or 5 s.
    bool reachCalculator() {
        calculator.start();
        EXPECT_EQ(commands, std::vector<QString>{"load"});
        QElapsedTimer timer;
        timer.start();
        while (!calculator.calculatorStepReached() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return calculator.calculatorStepReached();
    }
};

}  // namespace

// The real rate start-up with no feed to reach and no cache: the calculator still comes,
// on the built-in rates, and only then is "loadEnd" sent.
TEST(StartUpWithoutFeed, SettlesOnTheBuiltInRatesThenShowsTheCalculator) {
    QTcpServer closed;  // a port that is known to refuse: listened on, then closed
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    RealStartUp run;
    run.loader.setFeedUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/flash/lv.xml").arg(port)));
    run.loader.setTimeout(std::chrono::milliseconds(2000));
    ASSERT_TRUE(run.reachCalculator());
    EXPECT_EQ(run.commands, (std::vector<QString>{"load", "loadEnd"}));
    EXPECT_EQ(vnl::Session::of(run.stage).state.rates.source, rates::RateSource::Builtin);
    EXPECT_EQ(vnl::Session::of(run.stage).state.rates.defaultSyLv.tLimit.at(1), QStringLiteral("7.20"));
    EXPECT_FALSE(QFile::exists(run.dir.filePath("lvData.json")));
}

// A fresh installation with no feed host: the shipped document's rates, and the first
// form's rate field opens with today's first-home rate.
TEST(StartUpWithShippedRates, TheFirstFormOpensWithTodaysRate) {
    RealStartUp run;
    run.loader.setShippedFile(QStringLiteral(LOANCALC_SHIPPED_RATES));
    ASSERT_TRUE(run.reachCalculator());
    run.stage.runLoadSteps();

    const vnl::Session& session = vnl::Session::of(run.stage);
    EXPECT_EQ(session.state.rates.source, rates::RateSource::Shipped);
    const rates::RateData& data = session.state.rates;
    ASSERT_GE(data.defaultSylvDate.size(), 3u);
    EXPECT_EQ(session.state.sylv, data.defaultSylvDate[2].limit5);
    EXPECT_EQ(session.state.gjjlv, data.defaultGjjlvDate[0].limit5);
    auto* rateField = session.lvInput.get();
    ASSERT_NE(rateField, nullptr) << "the commercial form is up";
    EXPECT_EQ(rateField->text(), data.defaultSylvDate[2].limit5.value_or(QString()));
    const double rate = rateField->text().toDouble();
    EXPECT_GT(rate, 2);
    EXPECT_LT(rate, 4);
}
