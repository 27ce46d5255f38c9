// MediaSystem: advances audio and video players in the engine's animate phase.
#pragma once

#include <array>
#include <set>

#include "platform/component_list.h"
#include "platform/engine.h"

namespace Fennick::Platform {

class AudioPlayer;
class VideoPlayer;
enum class AudioChannel;
struct VideoClip;

class MediaSystem : public EngineSystem {
public:
    explicit MediaSystem(Engine&) {}
    static MediaSystem& Of(Engine& engine) { return engine.System<MediaSystem>(EnginePhase::Animate); }

    void OnFrame(Engine& engine, float dt) override;
    // 0 while a video plays (its frames come from the decoder); else the end of a sound clip.
    double SecondsUntilDue() const override;

    // The player's volume setting for a channel, 0 to 1, applied to what plays at once.
    float ChannelVolume(AudioChannel channel) const;
    void SetChannelVolume(AudioChannel channel, float volume);

    void Add(AudioPlayer& player) { _audio.Add(player); }
    void Remove(AudioPlayer& player) { _audio.Remove(player); }
    void Add(VideoPlayer& player) { _video.Add(player); }
    void Remove(VideoPlayer& player) { _video.Remove(player); }

    // Clips that could not be opened or broke off, for the rest of the run: they are not tried
    // (nor logged) again.
    void MarkUnplayable(const VideoClip& clip) { _unplayable.insert(&clip); }
    bool IsUnplayable(const VideoClip& clip) const { return _unplayable.contains(&clip); }

private:
    ComponentList<AudioPlayer> _audio;
    ComponentList<VideoPlayer> _video;
    std::array<float, 2> _channelVolume{1.0f, 1.0f};
    std::set<const VideoClip*> _unplayable;
};

}  // namespace Fennick::Platform
