// RawImage: draws a whole texture (or a part of it) over its rectangle: a video player's output.
#pragma once

#include "platform/ui/graphic.h"

namespace Fennick::Platform {

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    TextureId Texture() const { return _texture; }
    void SetTexture(TextureId texture) { _texture = texture; }
    // The part of the texture shown, in 0..1 (u right, v down).
    UiRect UvRect() const { return _uv; }
    void SetUvRect(UiRect uv) { _uv = uv; }

    void Draw(const UiDrawContext& context) override;

private:
    TextureId _texture = NoTexture;
    UiRect _uv{0, 0, 1, 1};
};

}  // namespace Fennick::Platform
