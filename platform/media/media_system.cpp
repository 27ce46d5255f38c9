#include "platform/media/media_system.h"

#include <algorithm>

#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"

namespace Fennick::Platform {

namespace {
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item, bool advancing) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    if (advancing) *it = nullptr;
    else list.erase(it);
}
}  // namespace

void MediaSystem::Remove(AudioPlayer& player) { RemoveFrom(_audio, player, _advancing); }
void MediaSystem::Remove(VideoPlayer& player) { RemoveFrom(_video, player, _advancing); }

void MediaSystem::OnFrame(Engine&, float dt) {
    _advancing = true;
    for (std::size_t i = 0; i < _audio.size(); ++i)
        if (AudioPlayer* a = _audio[i]) a->Advance(dt);
    // An end-of-clip handler may destroy players; they leave the list as nulls.
    for (std::size_t i = 0; i < _video.size(); ++i)
        if (VideoPlayer* v = _video[i]; v != nullptr && v->IsActiveAndEnabled()) v->Advance(dt);
    _advancing = false;
    std::erase(_audio, nullptr);
    std::erase(_video, nullptr);
}

bool MediaSystem::IsBusy() const {
    return std::any_of(_video.begin(), _video.end(), [](const VideoPlayer* v) { return v != nullptr && v->IsPlaying(); });
}

}  // namespace Fennick::Platform
