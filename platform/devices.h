// The media devices a backend provides: pictures and text (graphics), sound, video.
// The engine's components call these; the SDL backend implements them for real, the headless
// backend records what was asked and answers with sizes and lengths it can know without a GPU.
#pragma once

#include <cstdint>
#include <string>

#include "core/color.h"
#include "core/int2.h"
#include "platform/draw_list.h"

namespace Fennick::Platform {

using AudioClipId = int;
using VoiceId = int;
using VideoId = int;
inline constexpr AudioClipId NoAudioClip = -1;
inline constexpr VoiceId NoVoice = -1;
inline constexpr VideoId NoVideo = -1;

enum class TextAlign : std::uint8_t { Left, Center, Right };

// A font as the content names it: a family looked up through fontconfig, or a file, and the face
// within a collection (Noto Sans CJK: 0 Japanese, 1 Korean, 2 Simplified Chinese).
struct FontFace {
    std::string family;
    std::string file;
    int faceIndex = 0;
    bool operator==(const FontFace&) const = default;
};

struct TextRequest {
    std::string text;  // UTF-8
    FontFace font;
    int pixelSize = 24;
    int wrapWidth = 0;  // 0: one line
    TextAlign align = TextAlign::Left;
    bool operator==(const TextRequest&) const = default;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    // A picture file (PNG or SVG), by full path. NoTexture, with a logged error, when it cannot be
    // read. An SVG's size is its document size; it is rasterized at the size it is drawn.
    virtual TextureId LoadTexture(const std::string& path) = 0;
    virtual Int2 TextureSize(TextureId texture) const = 0;
    // A texture the program writes into (video frames).
    virtual TextureId CreateStreamingTexture(Int2 size) = 0;
    virtual void UpdateTexture(TextureId texture, const std::uint8_t* rgba, int pitch) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    // Text drawn in white into a texture (tinted when drawn); returns its pixel size. The device
    // caches: the same request gives the same texture until released.
    virtual TextureId RenderText(const TextRequest& request, Int2& size) = 0;
    // The size RenderText gives for the request, without drawing anything.
    virtual Int2 MeasureText(const TextRequest& request) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // An OGG or WAV file, by full path; NoAudioClip with a logged error when it cannot be read.
    virtual AudioClipId LoadClip(const std::string& path) = 0;
    virtual float ClipLength(AudioClipId clip) const = 0;
    virtual VoiceId Play(AudioClipId clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // A playing voice louder or softer (0 to 1); nothing for a voice that has ended.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};

struct VideoFrameStatus {
    bool ended = false;   // reached its end during this advance
    bool failed = false;  // broke off there: the file is cut short or damaged (ended is set too)
};

class VideoDevice {
public:
    virtual ~VideoDevice() = default;
    virtual VideoId Open(const std::string& path) = 0;  // NoVideo, logged, when it cannot be read
    // Frees the decoder and the frame texture.
    virtual void Close(VideoId video) = 0;
    virtual void Play(VideoId video) = 0;
    virtual void Pause(VideoId video) = 0;
    virtual void Stop(VideoId video) = 0;  // back to the start
    virtual VideoFrameStatus Advance(VideoId video, float dt) = 0;
    virtual TextureId FrameTexture(VideoId video) const = 0;
    virtual Int2 FrameSize(VideoId video) const = 0;
    virtual float Length(VideoId video) const = 0;
};

}  // namespace Fennick::Platform
