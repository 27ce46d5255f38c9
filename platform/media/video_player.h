// VideoPlayer: plays a video clip into a texture that a raw image shows, and tells its handlers
// when the clip reaches its end.
#pragma once

#include <functional>

#include "core/int2.h"
#include "platform/component.h"
#include "platform/devices.h"
#include "platform/media/video_clip.h"
#include "platform/shared_variable.h"

namespace Fennick::Platform {

class VideoPlayer : public Cloneable<VideoPlayer> {
public:
    struct Settings {
        const VideoClip* clip = nullptr;
        bool loop = false;
        bool playOnAwake = false;
    };

    VideoPlayer() = default;
    explicit VideoPlayer(const Settings& settings) : _settings(settings) {}
    // A copy has the settings, no handlers and nothing open.
    VideoPlayer(const VideoPlayer& other) : Cloneable(other), _settings(other._settings) {}
    ~VideoPlayer() override;

    const VideoClip* Clip() const { return _settings.clip; }
    // Stops what plays and prepares the new clip (null: none).
    void SetClip(const VideoClip* clip);
    bool Loop() const { return _settings.loop; }
    void SetLoop(bool loop) { _settings.loop = loop; }

    // Plays from where it stands; from the start after the clip has ended.
    void Play();
    void Pause();
    // Back to the start, not playing.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return !_playing && _video != NoVideo && _started; }

    // The current frame, for a raw image; NoTexture before the first frame or without a device
    // that decodes.
    TextureId OutputTexture() const;
    Int2 FrameSize() const;
    float Length() const;

    // Called once each time the clip reaches its end (at each loop's end when looping). A
    // handler may detach itself, pause or stop the player while it is called.
    Subscription OnLoopPointReached(std::function<void(VideoPlayer&)> handler) {
        return _endHandlers.Add(std::move(handler));
    }
    std::size_t EndHandlerCount() const { return _endHandlers.Count(); }

    // Called by the media system once per frame.
    void Advance(float dt);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    VideoDevice* Device() const;
    void Close();
    bool Prepare();

    Settings _settings;
    VideoDevice* _device = nullptr;
    VideoId _video = NoVideo;
    bool _playing = false;
    bool _started = false;
    bool _atEnd = false;
    bool _registered = false;
    detail::Listeners<VideoPlayer&> _endHandlers;
};

}  // namespace Fennick::Platform
