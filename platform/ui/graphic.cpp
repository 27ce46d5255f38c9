/*
 * Turns a rectangle in a graphic's own space into a coloured screen quad and appends it to the
 * frame's draw list.
 */
#include "platform/ui/graphic.h"

#include "platform/game_object.h"
#include "platform/ui/screen_fit.h"

namespace Fennick::Platform {

void Graphic::AddQuad(const UiDrawContext& context, UiRect local, TextureId texture, float u0, float v0, float u1,
                      float v1) const {
    const Affine2 m = Owner().WorldMatrix();
    const auto toScreen = [&](float x, float y) { return UiWorldToScreen(m.Apply(Vec2{x, y}), context.displayHeight); };
    DrawQuad quad;
    quad.texture = texture;
    quad.u0 = u0;
    quad.v0 = v0;
    quad.u1 = u1;
    quad.v1 = v1;
    const Vec2 min = local.Min();
    const Vec2 max = local.Max();
    // Local y points up, so max.y is the top edge: top left, top right, bottom right, bottom left.
    quad.corners = {toScreen(min.x, max.y), toScreen(max.x, max.y), toScreen(max.x, min.y), toScreen(min.x, min.y)};
    quad.color = _color * _tint;
    quad.color.a *= context.alpha;
    quad.clipped = context.clipped;
    quad.clip = context.clip;
    // A fully transparent quad never reaches the list.
    if (quad.color.a <= 0.0f) return;
    context.list.quads.push_back(quad);
}

}  // namespace Fennick::Platform
