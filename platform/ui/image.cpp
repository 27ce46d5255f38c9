/*
 * Draws the sprite's part of its texture over the rectangle, or an untextured quad without a
 * sprite.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace Fennick::Platform {

void Image::SetNativeSize() {
    if (_sprite == nullptr) return;
    Rect().SetSize(_sprite->PixelSize());
}

void Image::Draw(const UiDrawContext& context) {
    UiRect r = Rect().Rect();
    if (_sprite == nullptr) {
        AddQuad(context, r, NoTexture, 0, 0, 1, 1);
        return;
    }
    const Vec2 pixels = _sprite->PixelSize();
    if (_preserveAspect && pixels.x > 0 && pixels.y > 0 && r.width > 0 && r.height > 0) {
        // The smaller ratio makes both sides fit: a 200x100 sprite in a 100x100 rectangle gets
        // scale 0.5, so 100x50, moved up by 25 to centre it.
        const float scale = std::min(r.width / pixels.x, r.height / pixels.y);
        const Vec2 size = pixels * scale;
        r = {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
    }
    AddQuad(context, r, _sprite->texture, _sprite->U0(), _sprite->V0(), _sprite->U1(), _sprite->V1());
}

}  // namespace Fennick::Platform
