// What one frame draws: textured quads in screen pixels, world first, then the user interface.
// The engine fills it in portable code; a backend only draws it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/color.h"
#include "core/vec2.h"

namespace Fennick::Platform {

using TextureId = int;
inline constexpr TextureId NoTexture = -1;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct DrawQuad {
    TextureId texture = NoTexture;  // NoTexture draws a flat colour
    // Texture region in 0..1 (u right, v down).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Corners in window pixels, y down: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> corners{};
    Color color{};
    bool clipped = false;
    ScreenRect clip{};
    bool operator==(const DrawQuad&) const = default;
};

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawQuad> quads;
    void Clear() { quads.clear(); }
    // The same picture: the engine does not present a frame equal to the one before.
    bool operator==(const DrawList&) const = default;
};

}  // namespace Fennick::Platform
