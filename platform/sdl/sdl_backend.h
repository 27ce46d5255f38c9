// The real backend. Implements: an SDL2 window of 540 x 1080 (resizable; the frame letterboxed to
// its portrait shape) or an offscreen surface with no display at all; the SDL renderer
// (accelerated where available, software otherwise and offscreen); drawing the frame's quads with
// rotation, tint, alpha, texture regions and clip rectangles; screenshots; input (sdl_input.h);
// pictures and text (sdl_graphics.h); sound (sdl_audio.h); video (sdl_video.h); open-URL
// (url_opener.h); frame pacing (frame_limiter.h). One per process at a time: SDL is global.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/frame_limiter.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/url_opener.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/browser_video.h"
#else
#include "platform/sdl/sdl_video.h"
#endif

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Fennick::Platform {

// The browser decodes clips itself there (see browser_video.h).
#ifdef __EMSCRIPTEN__
using BackendVideo = BrowserVideo;
#else
using BackendVideo = SdlVideo;
#endif

struct SdlOptions {
    Int2 size{540, 1080};  // the window, and the frame's shape
    bool offscreen = false;
    std::string title = "Runegrove";
};

// RGBA pixels of a presented frame.
struct PixelImage {
    Int2 size;
    std::vector<std::uint8_t> rgba;
    std::uint32_t Pixel(int x, int y) const;  // 0xRRGGBBAA
};

class SdlBackend final : public Backend, private FrameClock {
public:
    // Throws std::runtime_error when SDL cannot give a window or a renderer.
    explicit SdlBackend(SdlOptions options);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    ~SdlBackend() override;

    void PollInput(InputState& state) override;
    float FrameDelta() override { return _limiter.NextDelta(); }
    void Present(const DrawList& frame) override;
    // The window was uncovered or resized, or a video wrote a frame.
    bool NeedsRedraw() const override;
    // The letterboxed frame's size in pixels.
    Int2 DisplaySize() const override { return {_viewport.w, _viewport.h}; }
    void RequestDisplay(Int2 size, bool windowed) override;
    void OpenUrl(const std::string& url) override { _urls.Open(url); }
    std::string PreferredLocale() const override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    GraphicsDevice& Graphics() override { return *_graphics; }
    AudioDevice& Audio() override { return *_audio; }
    VideoDevice& Video() override { return *_video; }

    SdlGraphics& SdlGraphicsDevice() { return *_graphics; }
    SdlAudio& SdlAudioDevice() { return *_audio; }
    BackendVideo& SdlVideoDevice() { return *_video; }

    bool IsOffscreen() const { return _offscreen; }
    Int2 WindowSize() const;
    const PixelRect& Viewport() const { return _viewport; }
    const std::string& RendererName() const { return _rendererName; }
    // Whether a present draws again only where the picture changed: the software renderer keeps
    // the last picture in the window's or the surface's own pixels.
    bool DrawsChangesOnly() const { return _changesOnly; }
    // The window's icon from a picture file (SVG or PNG); false, logged, when it cannot be read.
    bool SetWindowIcon(const std::string& path);

    // Paces the loop after a frame: see FrameLimiter. dueSeconds: when the engine has something
    // due; a playing video is due every frame. Offscreen, frames keep coming (no input would ever
    // wake it).
    void WaitForNextFrame(double dueSeconds);
    FrameLimiter& Limiter() { return _limiter; }
    // The next poll takes no events; they wait for the poll after.
    void HoldInput() { _holdInput = true; }

    // The last presented frame, as drawn (without the bars of the letterbox).
    bool ReadFrame(PixelImage& out);
    // The last presented frame as the bytes of a PNG file.
    bool EncodeScreenshot(std::string& png);
    // Writes it whole or not at all (a temporary file renamed over the path); false, logged, on
    // failure, a full disk included.
    bool SaveScreenshot(const std::string& path);

private:
    double Now() override;
    void Sleep(double seconds) override;
    bool WaitForInput(double maxSeconds) override;

    void UpdateViewport();
    // Sizes the window, smaller in proportion when the screen cannot hold it, and centres it.
    void SizeWindow(Int2 size);
    // Makes the window's renderer: the accelerated one, unless it rasterizes on the processor
    // itself, where the plain software renderer costs less time and memory.
    SDL_Renderer* CreateWindowRenderer();
    // The whole frame, or only the part inside region (frame pixels): what lies outside it stays.
    void Draw(const DrawList& frame, const PixelRect* region = nullptr);
    // The texture a quad draws with, at the size it is drawn; null without one.
    SDL_Texture* TextureOf(const DrawQuad& quad);
    // The first quad that can show: what lies under an opaque quad over the whole view (a fade
    // cover, a backdrop picture without holes) is neither drawn nor rasterized.
    std::size_t FirstShownQuad(const DrawList& frame, Int2 view);
    ViewMapping Mapping() const;

    bool _offscreen;
    Int2 _aspect;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;  // offscreen target
    SDL_Renderer* _renderer = nullptr;
    std::string _rendererName;
    PixelRect _viewport;
    Int2 _outputSize;
    std::unique_ptr<SdlGraphics> _graphics;
    std::unique_ptr<SdlAudio> _audio;
    std::unique_ptr<BackendVideo> _video;
    SdlInput _input;
    UrlOpener _urls;
    FrameLimiter _limiter;
    DrawList _lastFrame;
    long _presented = 0;
    bool _changesOnly = false;
    bool _stale = true;  // the window's pixels may not hold _lastFrame
    bool _holdInput = false;
};

}  // namespace Fennick::Platform
