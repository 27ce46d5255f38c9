// VideoPlayer: plays a video clip into a texture that a raw image shows, and tells its handlers
// when the clip reaches its end. A decoder and a frame texture are held only from Play to Stop.
//
// A clip that cannot be opened, or that breaks off (cut short, damaged), is logged once with its
// path and is not tried again in this run: Play does nothing and HasFailed() holds. A clip that
// breaks off ends where it breaks: its end-of-clip handlers are called.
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
    // Back to the start, not playing; the decoder and the frame texture are freed.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // The clip could not be played, now or earlier in the run.
    bool HasFailed() const { return _settings.clip != nullptr && !CanPlay(_settings.clip); }
    // False for no clip and for a clip that failed earlier in the run.
    bool CanPlay(const VideoClip* clip) const;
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
    // Marks the clip unplayable for the run and frees what it held; why is logged unless empty.
    void Fail(const std::string& why);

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
