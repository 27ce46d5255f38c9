// The frame keeps its portrait shape in a window of any shape, and pointer positions land on it.
#include <gtest/gtest.h>

#include "platform/sdl/letterbox.h"

namespace Fennick::Platform {
namespace {

TEST(Letterbox, TheFrameIsTheLargestCentredPortraitThatFits) {
    struct Case {
        Int2 output;
        PixelRect expected;
    };
    const Case cases[] = {
        {{540, 1080}, {0, 0, 540, 1080}},     // the requested size: no bars
        {{1080, 2160}, {0, 0, 1080, 2160}},   // twice as dense
        {{1000, 1000}, {250, 0, 500, 1000}},  // square: bars left and right
        {{540, 2000}, {0, 460, 540, 1080}},   // tall: bars above and below
        {{1920, 1080}, {690, 0, 540, 1080}},  // landscape monitor
        {{541, 1080}, {0, 0, 540, 1080}},     // odd pixel: bar of one column
        {{0, 0}, {0, 0, 0, 0}},               // minimized
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y);
        EXPECT_EQ(LetterboxViewport(c.output, {540, 1080}), c.expected);
    }
}

TEST(Letterbox, AWindowTooLargeForTheScreenShrinksInProportion) {
    const std::pair<Int2, Int2> cases[] = {
        {{1920, 1200}, {540, 1080}},  // fits: unchanged
        {{1920, 1050}, {525, 1050}},  // a 1080-line monitor less its panel
        {{1366, 740}, {370, 740}},    // a laptop screen
        {{300, 2000}, {300, 600}},    // narrow
    };
    for (const auto& [area, expected] : cases) {
        SCOPED_TRACE(testing::Message() << area.x << "x" << area.y);
        EXPECT_EQ(FitWithin({540, 1080}, area), expected);
    }
}

TEST(Letterbox, WindowPointsMapIntoTheFrame) {
    const PixelRect square = LetterboxViewport({1000, 1000}, {540, 1080});
    // The frame's top-left corner and a point inside it, in a window with bars at the sides.
    EXPECT_EQ(WindowToFrame({250, 0}, {1000, 1000}, {1000, 1000}, square), Vec2(0, 0));
    EXPECT_EQ(WindowToFrame({500, 500}, {1000, 1000}, {1000, 1000}, square), Vec2(250, 500));
    // A high-density display: window coordinates are half the pixels.
    const PixelRect dense = LetterboxViewport({1080, 2160}, {540, 1080});
    EXPECT_EQ(WindowToFrame({270, 540}, {540, 1080}, {1080, 2160}, dense), Vec2(540, 1080));
}

}  // namespace
}  // namespace Fennick::Platform
