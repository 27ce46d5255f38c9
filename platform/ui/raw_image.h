// RawImage: draws a whole texture (or a part of it) over its rectangle: a video player's output.
#pragma once

#include "platform/trackable.h"
#include "platform/ui/graphic.h"

namespace Fennick::Platform {

class VideoPlayer;

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    TextureId Texture() const { return _texture; }
    void SetTexture(TextureId texture) { _texture = texture; }
    // Shows the current frame of a video player instead of the texture (null: the texture again).
    void SetVideoSource(VideoPlayer* player);
    // The part of the texture shown, in 0..1 (u right, v down).
    UiRect UvRect() const { return _uv; }
    void SetUvRect(UiRect uv) { _uv = uv; }

    void Draw(const UiDrawContext& context) override;
    void RemapReferences(const CloneMap& map) override;

private:
    TextureId _texture = NoTexture;
    Weak<VideoPlayer> _video;
    UiRect _uv{0, 0, 1, 1};
};

}  // namespace Fennick::Platform
