// Devices of the headless backend: they draw and play nothing, remember what was asked, and know
// what can be known without a GPU or a sound card (picture sizes, clip lengths).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace Fennick::Platform {

class HeadlessGraphics : public GraphicsDevice {
public:
    TextureId LoadTexture(const std::string& path) override;
    Int2 TextureSize(TextureId texture) const override;
    TextureId CreateStreamingTexture(Int2 size) override;
    void UpdateTexture(TextureId texture, const std::uint8_t* rgba, int pitch) override;
    void ReleaseTexture(TextureId texture) override;
    TextureId RenderText(const TextRequest& request, Int2& size) override;
    Int2 MeasureText(const TextRequest& request) override;

    const std::string& TexturePath(TextureId texture) const;
    const std::vector<TextRequest>& TextRequests() const { return _textRequests; }
    int TextureUpdates() const { return _updates; }

    // Reads the pixel size from a PNG header or an SVG's width and height (or viewBox).
    static bool ReadPictureSize(const std::string& path, Int2& size);

private:
    struct Texture {
        std::string path;
        Int2 size;
        bool released = false;
    };
    std::vector<Texture> _textures;
    std::map<std::string, TextureId> _byPath;
    std::vector<TextRequest> _textRequests;
    std::vector<std::pair<TextRequest, TextureId>> _textCache;
    int _updates = 0;
};

class HeadlessAudio : public AudioDevice {
public:
    AudioClipId LoadClip(const std::string& path) override;
    float ClipLength(AudioClipId clip) const override;
    VoiceId Play(AudioClipId clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    // A looping voice plays until stopped; a one-shot counts as already over.
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

    struct Played {
        std::string path;
        bool loop = false;
        bool stopped = false;
        float volume = 1.0f;  // the latest it was given
    };
    const std::vector<Played>& PlayedVoices() const { return _voices; }
    // File names (without folder) of every clip played, in order.
    std::vector<std::string> PlayedNames() const;
    const std::string& ClipPath(AudioClipId clip) const { return _clips.at(static_cast<std::size_t>(clip)).path; }

    // Length of a WAV (from its header) or Ogg Vorbis file (last granule / rate); 0 if unknown.
    static float ReadClipLength(const std::string& path);

private:
    struct Clip {
        std::string path;
        float length = 0;
    };
    std::vector<Clip> _clips;
    std::map<std::string, AudioClipId> _byPath;
    std::vector<Played> _voices;
};

class HeadlessVideo : public VideoDevice {
public:
    // Headless cannot decode: a clip lasts what the test says, 1 second otherwise.
    void SetLength(const std::string& path, float seconds) { _lengths[path] = seconds; }
    // Faults of a real file: one that cannot be opened (damaged, not a video), one that breaks off
    // after so many seconds (cut short).
    void SetUnreadable(const std::string& path) { _unreadable[path] = true; }
    void SetBreaksOffAt(const std::string& path, float seconds) { _breaksOffAt[path] = seconds; }

    VideoId Open(const std::string& path) override;
    void Close(VideoId video) override;
    void Play(VideoId video) override;
    void Pause(VideoId video) override;
    void Stop(VideoId video) override;
    VideoFrameStatus Advance(VideoId video, float dt) override;
    // No picture is decoded, but a video that has shown a frame has a frame texture of its own:
    // an id from FrameTextureBase up, which no loaded picture uses.
    TextureId FrameTexture(VideoId video) const override;
    static constexpr TextureId FrameTextureBase = 1 << 20;
    Int2 FrameSize(VideoId) const override { return {540, 960}; }
    float Length(VideoId video) const override;

    float Position(VideoId video) const;
    bool Playing(VideoId video) const;
    // Videos opened and not yet closed: what holds a decoder and a frame texture.
    int OpenCount() const;
    const std::string& Path(VideoId video) const { return _videos.at(static_cast<std::size_t>(video)).path; }

private:
    struct Video {
        std::string path;
        float length = 1.0f;
        float position = 0;
        float breaksOffAt = -1;  // below 0: plays to its end
        bool playing = false;
        bool open = true;
        bool shown = false;
    };
    std::map<std::string, float> _lengths;
    std::map<std::string, bool> _unreadable;
    std::map<std::string, float> _breaksOffAt;
    std::vector<Video> _videos;
};

}  // namespace Fennick::Platform
