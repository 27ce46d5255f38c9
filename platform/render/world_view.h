// WorldView: how the camera maps the world (y up, world units) to the screen (window pixels,
// y down), and how a sprite becomes a quad of the frame.
#pragma once

#include "core/color.h"
#include "core/vec2.h"
#include "core/vec3.h"
#include "platform/affine.h"
#include "platform/draw_list.h"
#include "platform/render/sprite.h"

namespace Fennick::Platform {

struct WorldView {
    Vec3 cameraPosition{};
    Vec2 viewport{540.0f, 1080.0f};  // pixels
    float pixelsPerUnit = 108.0f;    // screen pixels per world unit

    Vec2 ToScreen(Vec2 world) const {
        return {(world.x - cameraPosition.x) * pixelsPerUnit + viewport.x * 0.5f,
                viewport.y * 0.5f - (world.y - cameraPosition.y) * pixelsPerUnit};
    }
    Vec2 ToWorld(Vec2 screen) const {
        return {(screen.x - viewport.x * 0.5f) / pixelsPerUnit + cameraPosition.x,
                (viewport.y * 0.5f - screen.y) / pixelsPerUnit + cameraPosition.y};
    }

    // Adds the sprite drawn with its pivot at the origin of `world`. Mirroring (flips or a
    // negative scale) comes out as a reversed texture range (u0 > u1 or v0 > v1) with the corners
    // kept in top-left, top-right, bottom-right, bottom-left order on screen.
    void AddSprite(DrawList& list, const Sprite& sprite, const Affine2& world, Color color, bool flipX = false,
                   bool flipY = false) const;
    // Adds a local rectangle [x0, x1] x [y0, y1] (y up) showing texture range u0..u1, v0..v1.
    void AddQuad(DrawList& list, TextureId texture, const Affine2& world, float x0, float y0, float x1, float y1,
                 float u0, float v0, float u1, float v1, Color color) const;
};

}  // namespace Fennick::Platform
