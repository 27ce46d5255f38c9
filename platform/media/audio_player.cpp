/*
 * Drives one tracked device voice for the player's own clip and starts one-shots that it does not
 * track. The end of the own clip comes from time added up in Advance, not from asking the device.
 * Heard volume is the player's volume times its channel's, sent again when either changes.
 */
#include "platform/media/audio_player.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/media/media_system.h"

namespace Fennick::Platform {

namespace {
constexpr std::size_t HistoryLength = 64;
}

AudioDevice& AudioPlayer::Device() const { return GetEngine().GetBackend().Audio(); }

void AudioPlayer::Awake() {
    MediaSystem::Of(GetEngine()).Add(*this);
    _registered = true;
    // Comes after registration, because ApplyVolume reaches the device only for a registered
    // player.
    if (_settings.playOnAwake) Play();
}

void AudioPlayer::OnDestroy() {
    Stop();
    if (_registered) MediaSystem::Of(GetEngine()).Remove(*this);
    _registered = false;
}

float AudioPlayer::HeardVolume() const {
    // A volume of 0.5 on a channel at 0.4 is heard at 0.2.
    return _settings.volume * MediaSystem::Of(GetEngine()).ChannelVolume(_settings.channel);
}

void AudioPlayer::SetVolume(float volume) {
    _settings.volume = volume;
    ApplyVolume();
}

void AudioPlayer::SetChannel(AudioChannel channel) {
    _settings.channel = channel;
    ApplyVolume();
}

void AudioPlayer::ApplyVolume() {
    if (_voice != NoVoice && _registered) Device().SetVolume(_voice, HeardVolume());
}

void AudioPlayer::SetClip(const AudioClip* clip) {
    if (clip == _settings.clip) return;
    Stop();
    _settings.clip = clip;
}

void AudioPlayer::Record(const AudioClip* clip) {
    // At 64 entries the oldest goes first, so PlayCount counts only within that window.
    if (_played.size() == HistoryLength) _played.erase(_played.begin());
    _played.push_back(clip);
}

void AudioPlayer::Play() {
    Stop();
    const AudioClip* clip = _settings.clip;
    if (clip == nullptr || clip->id == NoAudioClip) return;
    _voice = Device().Play(clip->id, _settings.loop, HeardVolume());
    _elapsed = 0;
    _playing = _voice != NoVoice;
    Record(clip);
}

void AudioPlayer::Stop() {
    if (_voice != NoVoice) Device().Stop(_voice);
    _voice = NoVoice;
    _playing = false;
}

bool AudioPlayer::IsPlaying() const { return _playing; }

void AudioPlayer::PlayOneShot(const AudioClip* clip) {
    if (clip == nullptr || clip->id == NoAudioClip) return;
    // The voice id is dropped, so neither Stop nor later volume changes reach a one-shot.
    Device().Play(clip->id, false, HeardVolume());
    Record(clip);
}

int AudioPlayer::PlayCount(const AudioClip* clip) const {
    return static_cast<int>(std::count(_played.begin(), _played.end(), clip));
}

double AudioPlayer::SecondsUntilEnd() const {
    if (!_playing || _settings.loop || _settings.clip == nullptr) return NeverDue;
    // A 2.5 second clip 1 second in gives 1.5; an overrun gives 0, never a negative wait.
    return std::max(static_cast<double>(_settings.clip->length) - static_cast<double>(_elapsed), 0.0);
}

void AudioPlayer::Advance(float dt) {
    if (!_playing) return;
    _elapsed += dt;
    // The own clip is timed here so a device that cannot tell (or a test) still sees it end;
    // a looping one plays until stopped.
    if (!_settings.loop && _settings.clip != nullptr && _elapsed >= _settings.clip->length) {
        _playing = false;
        _voice = NoVoice;
    }
}

}  // namespace Fennick::Platform
