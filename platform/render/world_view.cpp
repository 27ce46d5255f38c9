/*
 * Turns sprites and local rectangles into screen quads at the end of the draw list. AddSprite lays
 * the rectangle around the pivot and settles flips, then AddQuad transforms the corners and
 * restores their winding.
 */
#include "platform/render/world_view.h"

#include <utility>

namespace Fennick::Platform {

void WorldView::AddQuad(DrawList& list, TextureId texture, const Affine2& world, float x0, float y0, float x1, float y1,
                        float u0, float v0, float u1, float v1, Color color) const {
    DrawQuad q;
    q.texture = texture;
    q.u0 = u0;
    q.v0 = v0;
    q.u1 = u1;
    q.v1 = v1;
    q.color = color;
    // World y points up, so y1 is the top edge and comes first.
    q.corners = {ToScreen(world.Apply(Vec2{x0, y1})), ToScreen(world.Apply(Vec2{x1, y1})),
                 ToScreen(world.Apply(Vec2{x1, y0})), ToScreen(world.Apply(Vec2{x0, y0}))};
    // A mirroring transform turns the corner order around; put it back and mirror the texture.
    const Vec2 right = q.corners[1] - q.corners[0];
    const Vec2 down = q.corners[3] - q.corners[0];
    // On a y-down screen the cross product is positive for the expected order: right (10, 0) and
    // down (0, 10) give 100, while a mirrored right of (-10, 0) gives -100.
    if (right.x * down.y - right.y * down.x < 0) {
        std::swap(q.corners[0], q.corners[1]);
        std::swap(q.corners[2], q.corners[3]);
        std::swap(q.u0, q.u1);
    }
    list.quads.push_back(q);
}

void WorldView::AddSprite(DrawList& list, const Sprite& sprite, const Affine2& world, Color color, bool flipX,
                          bool flipY) const {
    const Vec2 size = sprite.WorldSize();
    // The pivot is a fraction of the size: 0.25 of width 4 gives x from -1 to 3.
    float x0 = -sprite.pivot.x * size.x;
    float x1 = x0 + size.x;
    float y0 = -sprite.pivot.y * size.y;
    float y1 = y0 + size.y;
    float u0 = sprite.U0(), u1 = sprite.U1(), v0 = sprite.V0(), v1 = sprite.V1();
    if (flipX) {
        // Mirrors about the pivot, not the middle: -1 to 3 becomes -3 to 1.
        x0 = -std::exchange(x1, -x0);
        std::swap(u0, u1);
    }
    if (flipY) {
        y0 = -std::exchange(y1, -y0);
        std::swap(v0, v1);
    }
    AddQuad(list, sprite.texture, world, x0, y0, x1, y1, u0, v0, u1, v1, color);
}

}  // namespace Fennick::Platform
