// Where a window opens on screens of every size: the size it asks for where
// there is room, cut down to the free area where there is not, never below
// its minimum, the frame always counted.
#include "platform/ui/screen_fit.h"

#include <gtest/gtest.h>

namespace {

using ssq::platform::fitWithin;

struct FitCase {
    const char* what;
    QSize wanted;
    QSize minimum;
    QRect available;
    QRect expected; // inner geometry
};

TEST(ScreenFit, WindowFitsTheAvailableArea) {
    const QMargins frame(4, 30, 4, 4); // 8 wide, 34 high around the window
    const FitCase cases[] = {
        {"room enough: as wanted, centred",
         {1500, 800},
         {600, 400},
         {0, 0, 1920, 1080},
         {210, 153, 1500, 800}},
        {"1366 × 768: cut to the screen",
         {1500, 800},
         {600, 400},
         {0, 0, 1366, 768},
         {4, 30, 1358, 734}},
        {"1280 × 720 under a 32-pixel panel",
         {1500, 800},
         {600, 400},
         {0, 32, 1280, 688},
         {4, 62, 1272, 654}},
        {"only the height short", {1000, 800}, {600, 400}, {0, 0, 1366, 768}, {183, 30, 1000, 734}},
        {"minimum larger than the screen: top left",
         {1500, 800},
         {900, 700},
         {0, 0, 800, 600},
         {4, 30, 900, 700}},
        {"a second screen to the right",
         {1500, 800},
         {600, 400},
         {1366, 0, 1280, 720},
         {1370, 30, 1272, 686}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect inner = fitWithin(c.wanted, c.minimum, frame, c.available);
        EXPECT_EQ(inner, c.expected);
        const bool minimumFits = c.minimum.width() <= c.available.width() - 8 &&
                                 c.minimum.height() <= c.available.height() - 34;
        if (minimumFits) {
            EXPECT_TRUE(c.available.contains(inner.marginsAdded(frame)));
        }
    }
}

} // namespace
