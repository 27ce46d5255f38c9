// Video playback: pictures into a streaming texture, sound fed to the mixer (added to its mix). The
// sound is the master clock (the picture shown is the newest one not later than the sound heard);
// a clip without sound, or whose sound has run out, follows the frame clock. One clip is heard at a
// time, the last one started; the others follow the frame clock too. The end of a clip is
// reported once, by the Advance that reaches it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/devices.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/sdl/video_decoder.h"

namespace Fennick::Platform {

class SdlVideo final : public VideoDevice {
public:
    // Decoded pictures kept ahead of the clock, and sound ahead of what the device has played.
    static constexpr std::size_t MaxPicturesAhead = 6;
    static constexpr double SoundAheadSeconds = 0.25;

    SdlVideo(SdlGraphics& graphics, SdlAudio& audio);
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo() override;

    VideoId Open(const std::string& path) override;
    void Close(VideoId video) override;
    void Play(VideoId video) override;
    void Pause(VideoId video) override;
    void Stop(VideoId video) override;
    VideoFrameStatus Advance(VideoId video, float dt) override;
    TextureId FrameTexture(VideoId video) const override;
    Int2 FrameSize(VideoId video) const override;
    float Length(VideoId video) const override;

    bool AnyPlaying() const;
    // Where the clip is, in seconds, the time of the picture shown, and how many pictures it has
    // shown (tests).
    double Position(VideoId video) const;
    double PictureTime(VideoId video) const;
    int PicturesShown(VideoId video) const;

private:
    // Sound waiting for the device; the sound thread reads it under _soundMutex.
    struct SoundQueue {
        std::vector<std::uint8_t> bytes;
        std::size_t head = 0;
        std::int64_t played = 0;  // bytes handed to the device since the queue was started
        double startTime = 0;     // clip time of the first byte queued since the start
        bool started = false;
        bool running = false;  // the clip plays: the feeder may take from it
        std::size_t Available() const { return bytes.size() - head; }
    };
    struct Clip {
        std::string path;
        std::unique_ptr<VideoDecoder> decoder;
        TextureId texture = NoTexture;
        SoundQueue sound;
        double clock = 0;
        double lastPictureTime = 0;
        bool playing = false;
        bool ended = false;
        int shown = 0;
    };

    Clip* Find(VideoId video);
    const Clip* Find(VideoId video) const;
    // The decoders' libraries go when no clip is open.
    void UnloadWhenUnused();
    bool OwnsSound(const Clip& clip) const { return _soundOwner == &clip; }
    void Decode(Clip& clip, bool needSound);
    void ShowDue(Clip& clip);
    void Restart(Clip& clip);
    double SoundClock(const Clip& clip);
    static int FeedSound(void* self, std::uint8_t* stream, int bytes);

    SdlGraphics& _graphics;
    SdlAudio& _audio;
    // Loaded with the first clip opened, unloaded when the last one closes.
    CodecLibrary _codecs;
    std::vector<std::unique_ptr<Clip>> _clips;
    std::mutex _soundMutex;
    Clip* _soundOwner = nullptr;  // the clip the sound feeder plays; guarded by _soundMutex
};

}  // namespace Fennick::Platform
