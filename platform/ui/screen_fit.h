// How the 540 x 1080 reference screen fits a display: one uniform scale, centred, with bars on
// the sides that do not match its aspect. The canvas and the camera use the same fit.
#pragma once

#include "core/int2.h"
#include "core/vec2.h"
#include "platform/draw_list.h"

namespace Fennick::Platform {

inline constexpr Vec2 ReferenceResolution{540.0f, 1080.0f};

struct ScreenFit {
    float scale = 1.0f;     // display pixels per reference pixel
    ScreenRect viewport{};  // the reference screen in window pixels, y down
};

ScreenFit FitReference(Int2 display);

// The user interface lives in display pixels with the origin at the bottom-left corner and y up
// (so rotations turn counter-clockwise on screen); screen points are window pixels, y down.
inline Vec2 ScreenToUiWorld(Vec2 screen, float displayHeight) { return {screen.x, displayHeight - screen.y}; }
inline Vec2 UiWorldToScreen(Vec2 world, float displayHeight) { return {world.x, displayHeight - world.y}; }

}  // namespace Fennick::Platform
