// The busy indicator's cycle.
#include <gtest/gtest.h>

#include "components/busy_indicator.h"
#include "surface/stage.h"

using vnl::BusyIndicator;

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
        // The bound of 100 makes an indicator that stays up fail the comparison below instead of
        // looping forever.
        while (indicator->visible() && frames < 100) {
            stage.tick();
            ++frames;
        }
        // Shown at frame 5, it stays for 13 - 5 = 8 ticks. Shown at 13 itself, it has to go round
        // to 13 again, which takes the full 13.
        const int expected = start == 13 ? 13 : 13 - start;
        EXPECT_EQ(frames, expected) << "shown at frame " << start;
    }
}

TEST(BusyIndicator, TurnsAThirtiethOfATurnPerFrameWithTheFirstAndLastFramesAlike) {
    EXPECT_EQ(BusyIndicator::angleOfFrame(1), 0);
    EXPECT_EQ(BusyIndicator::angleOfFrame(2), 30);
    // Eleven steps of 30 degrees from frame 1; a twelfth would make 360, which frame 13 gives as
    // 0.
    EXPECT_EQ(BusyIndicator::angleOfFrame(12), 330);
    EXPECT_EQ(BusyIndicator::angleOfFrame(13), 0);
}
