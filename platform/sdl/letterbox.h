// Where the game's frame sits in a window of another shape: the largest rectangle of the frame's
// aspect that fits, centred, with bars on the sides or above and below.
#pragma once

#include "core/int2.h"
#include "core/vec2.h"

namespace Fennick::Platform {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// output: the drawable size in pixels; aspect: the frame's shape (540 x 1080).
PixelRect LetterboxViewport(Int2 output, Int2 aspect);

// The size, made smaller in proportion if needed so that it fits the area (a 540 x 1080 window on
// a screen less than 1080 pixels tall).
Int2 FitWithin(Int2 size, Int2 area);

// A point in window coordinates (what SDL's mouse events give) to frame pixels. The drawable may
// have more pixels than the window has coordinates (high-density displays).
Vec2 WindowToFrame(Vec2 window, Int2 windowSize, Int2 outputSize, const PixelRect& viewport);

}  // namespace Fennick::Platform
