// Video in the browser build: the page's own video element decodes the WebM clip and plays its
// sound (so picture and sound keep in step by the browser's clock, and no decoder is downloaded);
// each new picture is copied into a streaming texture. The end of a clip is reported once, by
// the Advance that sees it. Clips are fetched from beside the page when opened, not with it.
#pragma once

#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_graphics.h"

namespace Fennick::Platform {

class BrowserVideo final : public VideoDevice {
public:
    BrowserVideo(SdlGraphics& graphics, SdlAudio& audio);
    BrowserVideo(const BrowserVideo&) = delete;
    BrowserVideo& operator=(const BrowserVideo&) = delete;
    ~BrowserVideo() override;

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

private:
    struct Clip {
        VideoId id = NoVideo;
        TextureId texture = NoTexture;
        Int2 size;
        bool playing = false;
        bool ended = false;
    };
    Clip* Find(VideoId video);
    const Clip* Find(VideoId video) const;

    SdlGraphics& _graphics;
    std::vector<Clip> _clips;
    std::vector<std::uint8_t> _rgba;
    VideoId _next = 1;
};

}  // namespace Fennick::Platform
