/*
 * Drives an SDL window, or an in-memory surface when offscreen, and turns draw lists into pixels,
 * with input, screenshots, frame pacing, clipboard and locale beside it. Present hands a frame to
 * Draw, which joins quads into batches and asks TextureOf for their pictures. With the software
 * renderer only the regions that differ from _lastFrame are painted, unless _stale asks for the
 * whole. UpdateViewport keeps the output size and viewport that drawing, input mapping and
 * ReadFrame share, so it has to follow each change of size or aspect.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/sdl/frame_damage.h"
#include "platform/storage.h"

namespace Fennick::Platform {

namespace {
// Clamped before scaling, so a value beyond 0 to 1 cannot wrap around in eight bits; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

float Distance(Vec2 a, Vec2 b) { return (b - a).Magnitude(); }

// Whether the machine shows a device a GPU driver could draw with. Without one, OpenGL can only
// rasterize on the processor, and only loading it to find that out costs tens of megabytes.
bool HasGpuDevice() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's WebGL, which falls back to its own rasterizer by itself
#endif
    // With an error code a missing directory gives an empty listing instead of an exception, so a
    // machine without /dev/dri ends at the false below.
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidiactl", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// The name of the OpenGL rasterizer when it runs on the processor (Mesa's llvmpipe, softpipe,
// swrast), empty for a GPU or when the current renderer is not OpenGL.
std::string SoftwareRasterizer() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString may only be called with a current context; a renderer of another kind leaves
    // none and gets the empty answer.
    if (SDL_GL_GetCurrentContext() == nullptr || getString == nullptr) return {};
    const unsigned char* name = getString(GlRenderer);
    if (name == nullptr) return {};
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
        if (renderer.find(soft) != std::string::npos) return renderer;
    return {};
}

// The clip rectangle in whole pixels, covering every pixel the float rectangle touches.
SDL_Rect ClipPixels(const ScreenRect& r) {
    // The start rounds down and the end rounds up, each on its own: x 10.4 with width 5.2 ends at
    // 15.6, so pixels 10 to 16 are taken, a width of 6. floor also sends -0.5 to -1, where a plain
    // cast would give 0.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Searches from the topmost quad down for one that hides all beneath it, so drawing can start
// there. Returns 0, the whole list, when no quad does or the list is empty. Present and Draw both
// start from it, so the pictures counted as drawn are those that would be painted.
std::size_t SdlBackend::FirstShownQuad(const DrawList& frame, Int2 view) {
    for (std::size_t i = frame.quads.size(); i-- > 0;) {
        const DrawQuad& q = frame.quads[i];
        if (q.color.a < 1.0f) continue;
        // For a view 800 wide, padded bounds from -1 with width 802 just pass: -1 + 1 is not above
        // 0, and -1 + 802 - 1 is not below 800.
        const PixelRect b = QuadBounds(q);
        // A turned quad can have bounds that cover the view while its slanted edges leave the
        // view's corners bare, so only upright ones count.
        const bool axisAligned = q.corners[0].y == q.corners[1].y && q.corners[1].x == q.corners[2].x &&
                                 q.corners[2].y == q.corners[3].y && q.corners[3].x == q.corners[0].x;
        // QuadBounds pads by a pixel: the quad itself must reach every edge.
        if (!axisAligned || b.x + 1 > 0 || b.y + 1 > 0 || b.x + b.w - 1 < view.x || b.y + b.h - 1 < view.y) continue;
        // A picture hides all only when the whole of it is drawn.
        const bool wholePicture = std::min(q.u0, q.u1) <= 0.0f && std::max(q.u0, q.u1) >= 1.0f &&
                                  std::min(q.v0, q.v1) <= 0.0f && std::max(q.v0, q.v1) >= 1.0f;
        // An opaque tint is enough for a plain quad; a picture must have no see-through pixels of
        // its own either.
        if (q.texture == NoTexture || (wholePicture && SdlGraphics::Opaque(TextureOf(q)))) return i;
    }
    return 0;
}

namespace {

// Two unclipped states are equal whatever their rectangles hold, since those are not used then.
bool SameClip(bool clippedA, const SDL_Rect& a, bool clippedB, const SDL_Rect& b) {
    if (clippedA != clippedB) return false;
    return !clippedA || (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h);
}
}  // namespace

// Red ends up in the highest byte and alpha in the lowest: bytes 255, 128, 0, 255 read as
// 0xFF8000FF. A position outside the picture reads as 0 instead of touching the buffer.
std::uint32_t PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return 0;
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{rgba[at]} << 24) | (std::uint32_t{rgba[at + 1]} << 16) | (std::uint32_t{rgba[at + 2]} << 8) |
           rgba[at + 3];
}

// The order matters: hints go in before SDL starts, sound after it, the graphics need the
// renderer, and the video needs both graphics and sound. Throws std::runtime_error when SDL or a
// renderer cannot be had.
SdlBackend::SdlBackend(SdlOptions options) : _offscreen(options.offscreen), _aspect(options.size), _limiter(*this) {
    // Override priority beats SDL_VIDEODRIVER in the environment, which an ordinary hint would
    // give way to.
    if (_offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // One pointer: touches must not come back as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer draws into the window's own pixels, never into a texture of an
    // OpenGL renderer behind them (which would load OpenGL after all).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("sdl: cannot start: ") + SDL_GetError());
    // The sound device opens meanwhile, on a thread of its own.
    _audio = std::make_unique<SdlAudio>(_offscreen);

    const int w = std::max(1, options.size.x), h = std::max(1, options.size.y);
    if (_offscreen) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_surface != nullptr) _renderer = SDL_CreateSoftwareRenderer(_surface);
    } else {
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (_window != nullptr) {
            // The window can shrink to a quarter of the asked size each way: 1280x720 stops at
            // 320x180.
            SDL_SetWindowMinimumSize(_window, std::max(1, w / 4), std::max(1, h / 4));
            _renderer = CreateWindowRenderer();
        }
    }
    if (_renderer == nullptr) {
        // The message is copied first, since the clean-up calls may replace it. The destructor
        // does not run for a constructor that throws, so what was made so far is released by hand.
        const std::string error = SDL_GetError();
        if (_window != nullptr) SDL_DestroyWindow(_window);
        if (_surface != nullptr) SDL_FreeSurface(_surface);
        _audio.reset();
        SDL_Quit();
        throw std::runtime_error("sdl: cannot make a renderer: " + error);
    }
    // After the renderer: making one may recreate the window where it first stood.
    if (_window != nullptr) SizeWindow({w, h});
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _rendererName = info.name;
    // The software renderer's pixels stay as they were between frames, which lets Present repaint
    // only what changed.
    _changesOnly = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    UpdateViewport();

    _graphics = std::make_unique<SdlGraphics>(_renderer);
    _video = std::make_unique<BackendVideo>(*_graphics, *_audio);
    if (_window != nullptr) SDL_StartTextInput();
    const Int2 shown = WindowSize();
    Log::Info("sdl: {} {}x{}, renderer {}", _offscreen ? "offscreen" : "window", shown.x, shown.y, _rendererName);
}

// Goes from the cheapest test to the dearest: device files and environment first, then a real
// accelerated renderer that is asked what it runs on. The software renderer is the last resort of
// each path.
SDL_Renderer* SdlBackend::CreateWindowRenderer() {
    // A renderer the user named (SDL_RENDER_DRIVER) is used as it is.
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const char* forcedSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Any value but "0" counts as forced, an empty one included.
    if (!chosen && (!HasGpuDevice() || (forcedSoftware != nullptr && std::string(forcedSoftware) != "0"))) {
        Log::Info("sdl: no GPU to draw with; drawing with the software renderer");
        return SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Warn("sdl: no accelerated renderer ({}); drawing in software", SDL_GetError());
    } else if (!chosen) {
        const std::string rasterizer = SoftwareRasterizer();
        if (rasterizer.empty()) return renderer;
        Log::Info("sdl: OpenGL draws on the processor ({}); drawing with the software renderer", rasterizer);
        // A window holds one renderer at a time, so this one must go before the software one can
        // be made.
        SDL_DestroyRenderer(renderer);
    } else {
        return renderer;
    }
    return SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
}

// Takes things down against the order of making: the video uses the graphics and the sound, the
// graphics use the renderer, and the offscreen renderer draws into _surface, so each goes before
// what it leans on. SDL_Quit comes last.
SdlBackend::~SdlBackend() {
    Log::Info("sdl: {} frames presented", _presented);
    _video.reset();
    _audio.reset();
    _graphics.reset();
    SDL_DestroyRenderer(_renderer);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
    SDL_Quit();
}

// In window units, which on a high-density display can be fewer than the output's pixels;
// offscreen the surface stands in for the window.
Int2 SdlBackend::WindowSize() const {
    if (_window == nullptr) return {_surface->w, _surface->h};
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

// Measures in pixels, not window units, and refits the viewport to _aspect. Mapping, Draw and
// Present use the stored result without measuring again.
void SdlBackend::UpdateViewport() {
    int w = 0, h = 0;
    if (_surface != nullptr) {
        w = _surface->w;
        h = _surface->h;
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    }
    _outputSize = {w, h};
    _viewport = LetterboxViewport(_outputSize, _aspect);
}

// The window size is asked anew, while the other two are as UpdateViewport last left them.
ViewMapping SdlBackend::Mapping() const { return {WindowSize(), _outputSize, _viewport}; }

void SdlBackend::PollInput(InputState& state) {
    // Reads the flag and clears it in one step, so a hold skips a single poll and leaves state
    // untouched.
    if (std::exchange(_holdInput, false)) return;
    // The callback lets the poll refresh the viewport midway and go on with the new mapping, so
    // input after a resize is not placed by the old size.
    _input.Poll(state, Mapping(), [this] {
        UpdateViewport();
        return Mapping();
    });
    // Makes the next Present repaint everything, as the changed regions alone would not restore
    // what was lost on screen.
    if (_input.TakeExposed()) _stale = true;
}

// A size with a side of zero or less is ignored and the display stays as it is. In full screen the
// desktop's resolution is kept and size only sets the aspect of the viewport.
void SdlBackend::RequestDisplay(Int2 size, bool windowed) {
    if (size.x <= 0 || size.y <= 0) return;
    _aspect = size;
    if (_window != nullptr) {
        // Full screen is left before the window is sized, so the new size is meant for the window
        // itself.
        SDL_SetWindowFullscreen(_window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (windowed) SizeWindow(size);
    }
    UpdateViewport();
}

void SdlBackend::SizeWindow(Int2 size) {
#ifdef __EMSCRIPTEN__
    return;  // the page sizes the canvas to the browser's window
#endif
    SDL_Rect usable{};
    // The display index is negative when SDL cannot tell; the first display is used then. Without
    // usable bounds the size is taken as asked, unfitted.
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &usable) != 0) {
        SDL_SetWindowSize(_window, size.x, size.y);
        return;
    }
    // These stay zero where the borders are unknown, and the whole usable area then counts as
    // room.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right);
    const Int2 fitted = FitWithin(size, {usable.w - left - right, usable.h - top - bottom});
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // A window that already has the right size is not moved either.
    if (w == fitted.x && h == fitted.y) return;
    if (fitted != size)
        Log::Info("sdl: the screen holds {}x{}; the window is {}x{}", usable.w, usable.h, fitted.x, fitted.y);
    // The position below is that of the content, so the left and top borders are added: with 1920
    // usable from 0, borders of 5 and a width of 1280, x is 5 + (1910 - 1280) / 2 = 320.
    SDL_SetWindowSize(_window, fitted.x, fitted.y);
    // Centred by hand: SDL would centre the old size until the window system confirms the new one.
    SDL_SetWindowPosition(_window, usable.x + left + (usable.w - left - right - fitted.x) / 2,
                          usable.y + top + (usable.h - top - bottom - fitted.y) / 2);
}

bool SdlBackend::SetWindowIcon(const std::string& path) {
    // With no window there is nothing to set, and that counts as success.
    if (_window == nullptr) return true;
    SDL_Surface* icon = nullptr;
    // The length test comes first because size() - 4 would wrap around for a shorter path.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw != nullptr) {
            // Drawn at a fixed 128 by 128, as a vector picture has no pixels of its own. Loading
            // does not close the stream, so that is done here.
            icon = IMG_LoadSizedSVG_RW(rw, 128, 128);
            SDL_RWclose(rw);
        }
    } else {
        icon = IMG_Load(path.c_str());
    }
    if (icon == nullptr) {
        Log::Warn("sdl: cannot read the window icon {}: {}", path, IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(_window, icon);
    // SDL keeps its own copy of the icon, so this one can go.
    SDL_FreeSurface(icon);
    return true;
}

bool SdlBackend::NeedsRedraw() const {
    // Zero from SecondsUntilSharpen means a picture is due now; a negative answer, which
    // WaitForNextFrame also passes over, means none is waiting. Offscreen a blurred picture asks
    // for a redraw at once.
    const double now =
        static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    // A picture drawn from a size step while its width holds is presented again until sharp.
    return _stale || !_graphics->WrittenTextures().empty() || _graphics->SecondsUntilSharpen(now) == 0.0 ||
           (_offscreen && _graphics->AnyBlurred());
}

// Shows a frame and remembers it. When only changes are painted, the pixels outside the regions
// must still be those of _lastFrame, which is why _stale forces the other path.
void SdlBackend::Present(const DrawList& frame) {
    // Pictures drawn from a size step whose width has held are drawn again, sharp.
    _graphics->MarkSharpenDue(Now());
    _graphics->BeginFrame(Now());
    if (_changesOnly && !_stale) {
        const auto regions =
            ChangedRegions(_lastFrame, frame, {_viewport.w, _viewport.h}, _graphics->WrittenTextures());
        // What stays on screen counts as drawn too: its pictures are kept.
        const Int2 view{_viewport.w, _viewport.h};
        for (std::size_t i = FirstShownQuad(frame, view); i < frame.quads.size(); ++i) TextureOf(frame.quads[i]);
        // Regions count from the viewport's corner but the window wants its own coordinates: x 10
        // in a viewport starting at 240 becomes 250.
        std::vector<SDL_Rect> shown;
        for (const PixelRect& r : regions) {
            Draw(frame, &r);
            shown.push_back({r.x + _viewport.x, r.y + _viewport.y, r.w, r.h});
        }
        // SDL queues drawing commands; they must have reached the window's pixels before those are
        // copied to the screen.
        SDL_RenderFlush(_renderer);
        if (_window != nullptr && !shown.empty())
            SDL_UpdateWindowSurfaceRects(_window, shown.data(), static_cast<int>(shown.size()));
    } else {
        Draw(frame);
        SDL_RenderPresent(_renderer);
    }
    // These are reset only after drawing, because ChangedRegions needs the old frame and the list
    // of written textures. ReadFrame may draw the stored copy again.
    _stale = false;
    _graphics->ForgetWritten();
    _lastFrame = frame;
    // bench/idle_cost reads this line to time the start.
    if (_presented++ == 0) Log::Info("sdl: first frame on screen");
}

// Works out how large the whole picture would be on screen, so that a fitting size can be
// resolved: a quad 100 pixels wide showing u from 0.25 to 0.75 asks for 100 / 0.5 = 200. Can
// return null, which Draw treats as nothing to draw.
SDL_Texture* SdlBackend::TextureOf(const DrawQuad& q) {
    if (q.texture == NoTexture) return nullptr;
    // abs admits mirrored pictures, and the small floor avoids dividing by zero when a quad
    // stretches a single line of the picture.
    const float du = std::max(std::abs(q.u1 - q.u0), 1e-6f), dv = std::max(std::abs(q.v1 - q.v0), 1e-6f);
    const Vec2 drawn{Distance(q.corners[0], q.corners[1]) / du, Distance(q.corners[0], q.corners[3]) / dv};
    return _graphics->Resolve(q.texture, drawn);
}

// Without a region it repaints the whole output; with one, given in viewport coordinates, it
// touches only that part and relies on the rest being intact. Pushing the result to the screen is
// left to the caller.
void SdlBackend::Draw(const DrawList& frame, const PixelRect* region) {
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Blackens the bars around the viewport too; a region lies inside the viewport, so its pass
    // leaves them alone.
    if (region == nullptr) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    const SDL_Rect viewport{_viewport.x, _viewport.y, _viewport.w, _viewport.h};
    SDL_RenderSetViewport(_renderer, &viewport);
    const SDL_Color clear = ToSdl(frame.clearColor);
    // The background replaces the old pixels; blended, a translucent clear colour would let the
    // previous frame show through.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    const SDL_Rect all = region != nullptr ? SDL_Rect{region->x, region->y, region->w, region->h}
                                           : SDL_Rect{0, 0, _viewport.w, _viewport.h};
    SDL_RenderFillRect(_renderer, &all);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    // Consecutive quads with the same texture and clip go to the renderer in one call.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    bool batchClipped = false;
    SDL_Rect batchClip{};
    // Reads the batch variables, so it must run before they change. The empty check covers the
    // first quad, when nothing has been gathered yet.
    const auto flush = [&] {
        if (vertices.empty()) return;
        SDL_RenderSetClipRect(_renderer, batchClipped ? &batchClip : nullptr);
        SDL_RenderGeometry(_renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    };
    for (std::size_t at = FirstShownQuad(frame, {_viewport.w, _viewport.h}); at < frame.quads.size(); ++at) {
        const DrawQuad& q = frame.quads[at];
        SDL_Rect clip{};
        bool clipped = q.clipped;
        if (region != nullptr) {
            // Inside the region only, and within the quad's own clip there.
            const PixelRect bounds = QuadBounds(q);
            if (!Overlaps(bounds, *region)) continue;
            PixelRect inside = *region;
            if (q.clipped) {
                const SDL_Rect own = ClipPixels(q.clip);
                inside = Intersection(inside, {own.x, own.y, own.w, own.h});
            }
            clip = {inside.x, inside.y, inside.w, inside.h};
            // Even a quad without its own clip gets one here: pixels outside the region are
            // finished, and a translucent quad laid over them again would show twice.
            clipped = true;
        } else if (q.clipped) {
            clip = ClipPixels(q.clip);
        }
        // The quad's own clip may miss the region altogether, leaving nothing to draw.
        if (clipped && (clip.w <= 0 || clip.h <= 0)) continue;
        SDL_Texture* texture = nullptr;
        if (q.texture != NoTexture) {
            texture = TextureOf(q);
            // A texture that is gone draws nothing rather than a flat box.
            if (texture == nullptr) continue;
        }
        // Only neighbours are joined, since gathering equal textures from further on would change
        // what lies over what.
        if (texture != batchTexture || !SameClip(clipped, clip, batchClipped, batchClip)) {
            flush();
            batchTexture = texture;
            batchClipped = clipped;
            batchClip = clip;
        }
        const SDL_Color color = ToSdl(q.color);
        const int base = static_cast<int>(vertices.size());
        // Corners run around the quad in this order, which is why TextureOf measures width from
        // corner 0 to 1 and height from 0 to 3.
        const SDL_FPoint uv[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
        for (int i = 0; i < 4; ++i)
            vertices.push_back(
                {{q.corners[static_cast<std::size_t>(i)].x, q.corners[static_cast<std::size_t>(i)].y}, color, uv[i]});
        // Two triangles share the diagonal from corner 0 to 2; the second quad of a batch has base
        // 4 and adds 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    // The last batch has no later quad to push it out.
    flush();
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// Reads the viewport alone, without the bars, as rows of four bytes a pixel with no padding, the
// layout PixelImage::Pixel and EncodeScreenshot count on.
bool SdlBackend::ReadFrame(PixelImage& out) {
    // A window's back buffer is undefined after a present: drawn again and read before the next.
    // The software renderer's pixels hold the picture.
    if (_changesOnly)
        SDL_RenderFlush(_renderer);
    else
        Draw(_lastFrame);
    // The area below is in output pixels, so the viewport set by Draw is taken off first.
    SDL_RenderSetViewport(_renderer, nullptr);
    const SDL_Rect area{_viewport.x, _viewport.y, _viewport.w, _viewport.h};
    out.size = {_viewport.w, _viewport.h};
    out.rgba.assign(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4, 0);
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), area.w * 4) != 0) {
        Log::Error("sdl: cannot read the frame: {}", SDL_GetError());
        return false;
    }
    return true;
}

namespace {
// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the address is kept, so the string must outlive the stream; closing frees the stream
    // and not the string.
    rw->hidden.unknown.data1 = &bytes;
    // Size, seek and read all answer that they cannot: the stream only takes bytes in order.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL counts items here, not bytes; returning fewer than count would tell the encoder that
        // the write failed.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}
}  // namespace

// The string is cleared only once the frame has been read, so a failed read leaves it as it was,
// while a failed encoding may leave part of a picture in it.
bool SdlBackend::EncodeScreenshot(std::string& png) {
    PixelImage image;
    if (!ReadFrame(image)) return false;
    // The surface borrows the pixels of image, which must therefore live until the surface is
    // freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.size.x, image.size.y, 32,
                                                        image.size.x * 4, SDL_PIXELFORMAT_RGBA32);
    png.clear();
    SDL_RWops* out = s != nullptr ? StringWriter(png) : nullptr;
    // The final 1 hands the stream over to be closed by the encoder, so it is not closed here.
    const bool ok = out != nullptr && IMG_SavePNG_RW(s, out, 1) == 0 && !png.empty();
    if (!ok) Log::Error("sdl: cannot encode the screenshot: {}", IMG_GetError());
    if (s != nullptr) SDL_FreeSurface(s);
    return ok;
}

// Encoded in memory first, so a failed encoding never touches the file at path.
bool SdlBackend::SaveScreenshot(const std::string& path) {
    std::string png;
    if (!EncodeScreenshot(png)) return false;
    OsFileSystem files;
    std::string error;
    if (!Storage::WriteFileAtomic(files, path, png, &error)) {
        Log::Error("sdl: cannot write the screenshot {}: {}", path, error);
        return false;
    }
    return true;
}

void SdlBackend::WaitForNextFrame(double dueSeconds) {
    _urls.Reap();
    _graphics->FreeUnused(Now());
    // A playing video allows no idle wait, whatever the caller asked for.
    double due = _video->AnyPlaying() ? 0.0 : dueSeconds;
    const double sharpen = _graphics->SecondsUntilSharpen(Now());
    // A pending sharpening can only shorten the wait: 0.5 with one due in 0.2 gives 0.2. Negative
    // means none is due and must not reach min, where it would win.
    if (sharpen >= 0) due = std::min(due, sharpen);
    _limiter.EndFrame(due, !_offscreen);
}

// Seconds from an arbitrary start, so only differences between two readings mean something.
double SdlBackend::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool SdlBackend::WaitForInput(double maxSeconds) {
    // Checked first, because SDL's wait sees only its own queue and would sleep through input that
    // _input already holds.
    if (_input.HasPending()) return true;
    // The null event leaves what arrives in the queue for the next PollInput. Rounding up keeps a
    // wait of 0.4 milliseconds at 1 instead of 0, which would not wait at all.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(maxSeconds * 1000.0))) == 1;
}

}  // namespace Fennick::Platform

namespace Fennick::Platform {

// SDL allocates the text, so it is copied and handed back with SDL_free; no text gives an empty
// string.
std::string SdlBackend::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string out(text);
    SDL_free(text);
    return out;
}

void SdlBackend::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warn("sdl: the clipboard cannot be set: {}", SDL_GetError());
}

// Takes only the first entry, the one most preferred, as language and country, such as en_US, or
// the language alone when no country is given. Empty when the system does not tell.
std::string SdlBackend::PreferredLocale() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return {};
    std::string locale;
    if (locales[0].language != nullptr) {
        locale = locales[0].language;
        if (locales[0].country != nullptr) locale += std::string("_") + locales[0].country;
    }
    // The list is one allocation, strings included, so they are copied before this single free.
    SDL_free(locales);
    return locale;
}

}  // namespace Fennick::Platform
