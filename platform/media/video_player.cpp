/*
 * Opens a video on the first Play, moves it on in Advance and closes it on Stop, a clip change, a
 * failure or destruction. _device and _video are set together in Prepare and cleared together in
 * Close, so an open video implies a usable device pointer.
 */
#include "platform/media/video_player.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/media/media_system.h"

namespace Fennick::Platform {

VideoPlayer::~VideoPlayer() { Close(); }

VideoDevice* VideoPlayer::Device() const { return &GetEngine().GetBackend().Video(); }

void VideoPlayer::Awake() {
    MediaSystem::Of(GetEngine()).Add(*this);
    _registered = true;
    if (_settings.playOnAwake) Play();
}

void VideoPlayer::OnDestroy() {
    Close();
    if (_registered) MediaSystem::Of(GetEngine()).Remove(*this);
    _registered = false;
}

// Safe to repeat: OnDestroy and the destructor both come here, and the second call finds nothing
// open.
void VideoPlayer::Close() {
    if (_device != nullptr && _video != NoVideo) _device->Close(_video);
    _video = NoVideo;
    _device = nullptr;
    _playing = false;
    _started = false;
    _atEnd = false;
}

void VideoPlayer::SetClip(const VideoClip* clip) {
    if (clip == _settings.clip) return;
    Close();
    _settings.clip = clip;
}

bool VideoPlayer::CanPlay(const VideoClip* clip) const {
    return clip != nullptr && !MediaSystem::Of(GetEngine()).IsUnplayable(*clip);
}

// Needs a non-null clip, which Prepare has checked before anything opens.
void VideoPlayer::Fail(const std::string& why) {
    if (!why.empty()) Log::Error("video: {} {}", _settings.clip->path, why);
    MediaSystem::Of(GetEngine()).MarkUnplayable(*_settings.clip);
    Close();
}

bool VideoPlayer::Prepare() {
    if (_video != NoVideo) return true;
    if (!CanPlay(_settings.clip)) return false;
    _device = Device();
    _video = _device->Open(_settings.clip->fullPath);
    if (_video == NoVideo) {
        _device = nullptr;
        Fail({});  // the device has said why, with the file's path
        return false;
    }
    return true;
}

void VideoPlayer::Play() {
    if (_playing || !Prepare()) return;
    // Only a clip that ran to its end is rewound; a paused one resumes where it stood.
    if (_atEnd) _device->Stop(_video);
    _atEnd = false;
    _device->Play(_video);
    _playing = true;
    _started = true;
}

void VideoPlayer::Pause() {
    if (!_playing) return;
    _device->Pause(_video);
    _playing = false;
}

void VideoPlayer::Stop() {
    // Reopened from the start by the next Play: nothing is held while nothing plays.
    Close();
}

TextureId VideoPlayer::OutputTexture() const { return _video != NoVideo ? _device->FrameTexture(_video) : NoTexture; }

Int2 VideoPlayer::FrameSize() const { return _video != NoVideo ? _device->FrameSize(_video) : Int2{}; }

float VideoPlayer::Length() const { return _video != NoVideo ? _device->Length(_video) : 0.0f; }

void VideoPlayer::Advance(float dt) {
    if (!_playing) return;
    const VideoFrameStatus status = _device->Advance(_video, dt);
    if (!status.ended) return;
    if (status.failed) {
        // Closes the video before the handlers run, so they already see HasFailed() hold.
        Fail("breaks off before its end");
        _endHandlers.Notify(*this);
        return;
    }
    if (_settings.loop) {
        _device->Stop(_video);
        _device->Play(_video);
    } else {
        // Held on its last frame; Play starts it over.
        _device->Pause(_video);
        // The video stays open, so OutputTexture still asks the device for its frame and
        // IsPaused() holds too.
        _playing = false;
        _atEnd = true;
    }
    // Comes last, once the state is settled, so a handler's own Play, Pause or Stop is not
    // overwritten.
    _endHandlers.Notify(*this);
}

}  // namespace Fennick::Platform
