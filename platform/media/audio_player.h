// AudioPlayer: a sound source on an object with a clip of its own (play, stop, loop) that can
// also play other clips once over it.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/devices.h"
#include "platform/media/audio_clip.h"

namespace Fennick::Platform {

// Which volume setting a player follows.
enum class AudioChannel { Sound, Music };

class AudioPlayer : public Cloneable<AudioPlayer> {
public:
    struct Settings {
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1.0f;
        bool playOnAwake = false;
        AudioChannel channel = AudioChannel::Sound;
    };

    AudioPlayer() = default;
    explicit AudioPlayer(const Settings& settings) : _settings(settings) {}
    // A copy has the settings and plays nothing.
    AudioPlayer(const AudioPlayer& other) : Cloneable(other), _settings(other._settings) {}

    const AudioClip* Clip() const { return _settings.clip; }
    // Stops the own clip if it was playing.
    void SetClip(const AudioClip* clip);
    bool Loop() const { return _settings.loop; }
    void SetLoop(bool loop) { _settings.loop = loop; }
    float Volume() const { return _settings.volume; }
    void SetVolume(float volume);
    AudioChannel Channel() const { return _settings.channel; }
    void SetChannel(AudioChannel channel);

    // The own clip from its start (restarting it if it plays); nothing without a clip.
    void Play();
    void Stop();
    // The own clip is playing: a looping one until stopped, another one for its length.
    bool IsPlaying() const;
    // Plays the clip once, over whatever plays; Stop does not cut it. Null plays nothing.
    void PlayOneShot(const AudioClip* clip);

    // Every clip this player started, own and one-shot, in order (the latest 64).
    const std::vector<const AudioClip*>& PlayedClips() const { return _played; }
    int PlayCount(const AudioClip* clip) const;

    // Called by the media system once per frame, and when its channel's volume changes.
    void Advance(float dt);
    void ApplyVolume();
    // Seconds until the own clip ends (IsPlaying turns false); NeverDue when it loops or is silent.
    double SecondsUntilEnd() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AudioDevice& Device() const;
    void Record(const AudioClip* clip);
    float HeardVolume() const;

    Settings _settings;
    VoiceId _voice = NoVoice;
    float _elapsed = 0;
    bool _playing = false;
    std::vector<const AudioClip*> _played;
    bool _registered = false;
};

}  // namespace Fennick::Platform
