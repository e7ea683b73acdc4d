// The busy indicator's cycle, the panel registry and the help page's address.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "stage/busy_indicator.h"
#include "stage/home_page.h"
#include "stage/panel_registry.h"
#include "surface/stage.h"

using namespace vnl;

TEST(BusyIndicator, StaysUpOneToThirteenFramesAfterPlay) {
    surface::Stage stage;
    auto* indicator = stage.root()->createChild<BusyIndicator>("calLoader", 31);
    indicator->setVisible(false);
    stage.runLoadSteps();
    // Shown at each point of the spinner's cycle, it hides when the cycle reaches
    // its 13th frame.
    for (int start = 1; start <= BusyIndicator::kCycleFrames; ++start) {
        while (indicator->spinnerFrame() != start) stage.tick();
        indicator->play();
        int frames = 0;
        while (indicator->visible() && frames < 100) {
            stage.tick();
            ++frames;
        }
        const int expected = start == 13 ? 13 : 13 - start;
        EXPECT_EQ(frames, expected) << "shown at frame " << start;
    }
}

TEST(BusyIndicator, TurnsAThirtiethOfATurnPerFrameWithTheFirstAndLastFramesAlike) {
    EXPECT_EQ(BusyIndicator::angleOfFrame(1), 0);
    EXPECT_EQ(BusyIndicator::angleOfFrame(2), 30);
    EXPECT_EQ(BusyIndicator::angleOfFrame(12), 330);
    EXPECT_EQ(BusyIndicator::angleOfFrame(13), 0);
}

TEST(PanelRegistry, NeverHandsOutARemovedComponent) {
    surface::Stage stage;
    auto& registry = PanelRegistry::instance();
    auto* first = stage.root()->createChild("slot", 1);
    registry.set("syOut", first);
    EXPECT_EQ(registry.get("syOut"), first);
    // A new panel in the same slot replaces (and kills) the old one.
    auto* second = stage.root()->createChild("slot", 1);
    EXPECT_EQ(registry.get("syOut"), nullptr);
    registry.set("syOut", second);
    EXPECT_EQ(registry.get("syOut"), second);
    registry.remove("syOut", first);  // only the entry's own component removes it
    EXPECT_EQ(registry.get("syOut"), second);
    registry.remove("syOut");
    EXPECT_EQ(registry.get("syOut"), nullptr);
    EXPECT_EQ(registry.get("never"), nullptr);
}

TEST(HomePage, TheSettingWinsElseTheShippedPage) {
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    QDir().mkpath(bin);
    EXPECT_EQ(homePageAddress(QStringLiteral(" https://example.org/ "), bin), "https://example.org/");
    EXPECT_EQ(homePageAddress(QString(), bin), QString());

    QDir().mkpath(dir.filePath("share/loancalc/help"));
    QFile installed(dir.filePath("share/loancalc/help/index.html"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    EXPECT_EQ(QUrl(homePageAddress(QString(), bin)).toLocalFile(), QFileInfo(installed.fileName()).canonicalFilePath());

    QDir().mkpath(bin + "/help");
    QFile beside(bin + "/help/index.html");
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(QUrl(homePageAddress(QString(), bin)).toLocalFile(), QFileInfo(beside.fileName()).canonicalFilePath());
}
