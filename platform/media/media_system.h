// MediaSystem: advances audio and video players in the engine's animate phase.
#pragma once

#include <vector>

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

    void Add(AudioPlayer& player) { _audio.push_back(&player); }
    void Remove(AudioPlayer& player);
    void Add(VideoPlayer& player) { _video.push_back(&player); }
    void Remove(VideoPlayer& player);

private:
    std::vector<AudioPlayer*> _audio;
    std::vector<VideoPlayer*> _video;
    bool _advancing = false;
};

}  // namespace Fennick::Platform
