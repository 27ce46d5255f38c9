// MediaSystem: advances audio and video players in the engine's animate phase.
#pragma once

#include "platform/component_list.h"
#include "platform/engine.h"

namespace Fennick::Platform {

class AudioPlayer;
class VideoPlayer;

class MediaSystem : public EngineSystem {
public:
    explicit MediaSystem(Engine&) {}
    static MediaSystem& Of(Engine& engine) { return engine.System<MediaSystem>(EnginePhase::Animate); }

    void OnFrame(Engine& engine, float dt) override;
    bool IsBusy() const override;

    void Add(AudioPlayer& player) { _audio.Add(player); }
    void Remove(AudioPlayer& player) { _audio.Remove(player); }
    void Add(VideoPlayer& player) { _video.Add(player); }
    void Remove(VideoPlayer& player) { _video.Remove(player); }

private:
    ComponentList<AudioPlayer> _audio;
    ComponentList<VideoPlayer> _video;
};

}  // namespace Fennick::Platform
