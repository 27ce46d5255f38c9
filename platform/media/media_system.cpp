#include "platform/media/media_system.h"

#include <algorithm>

#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"

namespace Fennick::Platform {

void MediaSystem::OnFrame(Engine&, float dt) {
    // A player keeps playing while its object is hidden, so every one advances.
    _audio.ForEach([dt](AudioPlayer& a) { a.Advance(dt); });
    // An end-of-clip handler may destroy players; the list copes.
    _video.ForEachActive([dt](VideoPlayer& v) { v.Advance(dt); });
}

float MediaSystem::ChannelVolume(AudioChannel channel) const {
    return _channelVolume[static_cast<std::size_t>(channel)];
}

void MediaSystem::SetChannelVolume(AudioChannel channel, float volume) {
    _channelVolume[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    _audio.ForEach([channel](AudioPlayer& a) {
        if (a.Channel() == channel) a.ApplyVolume();
    });
}

double MediaSystem::SecondsUntilDue() const {
    if (_video.Any([](const VideoPlayer& v) { return v.IsActiveAndEnabled() && v.IsPlaying(); })) return 0;
    double due = NeverDue;
    _audio.ForEach([&due](const AudioPlayer& a) { due = std::min(due, a.SecondsUntilEnd()); });
    return due;
}

}  // namespace Fennick::Platform
