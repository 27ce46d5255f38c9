#include "platform/media/media_system.h"

#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"

namespace Fennick::Platform {

void MediaSystem::OnFrame(Engine&, float dt) {
    // A player keeps playing while its object is hidden, so every one advances.
    _audio.ForEach([dt](AudioPlayer& a) { a.Advance(dt); });
    // An end-of-clip handler may destroy players; the list copes.
    _video.ForEachActive([dt](VideoPlayer& v) { v.Advance(dt); });
}

bool MediaSystem::IsBusy() const {
    return _video.Any([](const VideoPlayer& v) { return v.IsPlaying(); });
}

}  // namespace Fennick::Platform
