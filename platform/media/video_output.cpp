/*
 * Puts the player's current texture on the RawImage of the same object.
 */
#include "platform/media/video_output.h"

#include "platform/game_object.h"
#include "platform/media/media_system.h"
#include "platform/ui/raw_image.h"

namespace Fennick::Platform {

void VideoOutput::Awake() {
    MediaSystem::Of(GetEngine()).Add(*this);
    _registered = true;
}

void VideoOutput::OnDestroy() {
    if (_registered) MediaSystem::Of(GetEngine()).Remove(*this);
    _registered = false;
}

void VideoOutput::RemapReferences(const CloneMap& map) { _player = map.Remap(_player); }

void VideoOutput::Refresh() {
    auto* image = Owner().GetComponent<RawImage>();
    if (image == nullptr) return;
    VideoPlayer* player = _player.Get();
    // The player is held weakly, so it may be gone by now; the image is then given NoTexture
    // instead of keeping the last frame.
    image->SetTexture(player != nullptr ? player->OutputTexture() : NoTexture);
}

}  // namespace Fennick::Platform
