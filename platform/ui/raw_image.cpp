/*
 * Draws a texture, or a video player's output while one is set and alive, over the rectangle.
 */
#include "platform/ui/raw_image.h"

#include "platform/game_object.h"
#include "platform/media/video_player.h"

namespace Fennick::Platform {

void RawImage::Draw(const UiDrawContext& context) {
    const TextureId texture = _video ? _video->OutputTexture() : _texture;
    AddQuad(context, Rect().Rect(), texture, _uv.x, _uv.y, _uv.x + _uv.width, _uv.y + _uv.height);
}

// Held weakly, so Draw returns to the plain texture once the player is gone.
void RawImage::SetVideoSource(VideoPlayer* player) { _video = Weak<VideoPlayer>(player); }

void RawImage::RemapReferences(const CloneMap& map) { _video = map.Remap(_video); }

}  // namespace Fennick::Platform
