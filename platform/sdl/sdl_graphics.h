// Pictures and text on the SDL renderer. PNG through SDL2_image; SVG rasterized at the pixel size
// it is drawn at, from a few size steps kept per picture, so art stays sharp at any window size;
// text through SDL2_ttf, one texture per distinct request, re-rendered only when the text, the
// font or the size change. Label textures not drawn lately are freed when they pass a budget
// (resizing the window makes a new size of every label) and drawn again from their request if
// they show up again.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/devices.h"
#include "platform/sdl/font_library.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Fennick::Platform {

class SdlGraphics final : public GraphicsDevice {
public:
    // Rasterized sizes kept per SVG besides its document size.
    static constexpr std::size_t MaxSvgSizes = 4;
    static constexpr int MaxRasterWidth = 4096;
    static constexpr std::size_t DefaultTextBudgetBytes = 64u << 20;
    // An SVG's rasterized size or a label not drawn for this long, and not in the picture on
    // screen, is freed (drawn again from the SVG or the request when it shows up again): what is
    // not on screen holds no pixels, and what blinks in and out is not drawn again each time.
    static constexpr double KeepSeconds = 2.0;
    // A picture whose drawn width has not changed for this long is rasterized at exactly that
    // width; before that (a tween, a breathing button) it is drawn from the size step above it,
    // so a size that keeps changing is never rasterized anew.
    static constexpr double HoldSeconds = 0.25;
    // Or for this many frames presented one after the other (a run of frames faster than the
    // clock, as offscreen).
    static constexpr std::uint64_t HoldFrames = 12;

    explicit SdlGraphics(SDL_Renderer* renderer);
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;
    ~SdlGraphics() override;

    TextureId LoadTexture(const std::string& path) override;
    Int2 TextureSize(TextureId texture) const override;
    TextureId CreateStreamingTexture(Int2 size) override;
    void UpdateTexture(TextureId texture, const std::uint8_t* rgba, int pitch) override;
    // The same from 4:2:0 planes one after another (luma rows of the texture's width first),
    // converted straight into the texture: no RGBA copy of a video's picture is kept.
    bool UpdateTextureFromYuv(TextureId texture, const std::uint8_t* planes);
    void ReleaseTexture(TextureId texture) override;
    TextureId RenderText(const TextRequest& request, Int2& size) override;
    Int2 MeasureText(const TextRequest& request) override;

    // The backend's side, with the time in seconds. A frame's draws resolve their textures
    // between BeginFrame calls; a texture resolved in this frame stays alive until the next one.
    void BeginFrame(double now);
    // Frees what has been off screen for KeepSeconds; called while no frame is presented too.
    void FreeUnused(double now);
    // Seconds until a picture on screen, drawn from a size step, has held its width long enough
    // to be drawn sharp at that width (negative: none is waiting).
    double SecondsUntilSharpen(double now) const;
    // Marks those whose time has come as written, so the next present draws them again.
    void MarkSharpenDue(double now);
    // Whether a picture on screen is drawn from a size step while its width holds.
    bool AnyBlurred() const;
    // The texture to draw with when the whole picture would cover drawnSize pixels.
    SDL_Texture* Resolve(TextureId texture, Vec2 drawnSize);
    // Whether every pixel of a texture made here is opaque (a backdrop), so nothing under it shows.
    static bool Opaque(SDL_Texture* texture);

    // The pixel width an SVG is rasterized at when drawn that wide: the smallest size step
    // (a quarter octave apart, from the document size) that is not narrower.
    static int SvgRasterWidth(int documentWidth, float drawnWidth);

    // What was done, for tests: rasterizations of SVGs and renders of text.
    int SvgRasterizations() const { return _svgRasterizations; }
    int TextRenders() const { return _textRenders; }
    std::size_t TextBytes() const { return _textBytes; }
    std::size_t RasterBytes() const;
    void SetTextBudget(std::size_t bytes) { _textBudget = bytes; }
    FontLibrary& Fonts() { return _fonts; }
    // Streaming textures whose pixels were written since the last call (a video's frames): a
    // picture drawn with them is stale even where its quads are the same.
    const std::unordered_set<TextureId>& WrittenTextures() const { return _written; }
    void ForgetWritten() { _written.clear(); }

private:
    enum class Kind { Picture, Svg, Stream, Text };
    struct Raster {
        int width = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        double lastUseTime = 0;
    };
    // A width an SVG was drawn at: the last frame that drew it, since when it has been drawn in
    // every frame, and whether that frame drew it from a size step.
    struct Asked {
        int width = 0;
        std::uint64_t frame = 0;
        double since = 0;
        bool blurred = false;
    };
    struct Texture {
        Kind kind = Kind::Picture;
        SDL_Texture* texture = nullptr;  // pictures, streams, text
        Int2 size;
        std::string path;
        std::string svg;              // the SVG's bytes, to rasterize again at another size
        std::vector<Raster> rasters;  // SVG at the sizes drawn
        std::vector<Asked> asked;     // the widths drawn lately, to tell a size that holds
        // Frames that brought a width not drawn in the frame before: how many in a row (each
        // within HoldSeconds of the last), and the time and frame of the last one.
        int newWidthRun = 0;
        double newWidthTime = -1e9;
        std::uint64_t newWidthFrame = 0;
        TextRequest text;  // what a label's texture shows, to draw it again
        std::uint64_t lastUse = 0;
        double lastUseTime = 0;
        bool released = false;
        bool broken = false;  // an SVG that failed to rasterize, logged once
    };
    using TextKey = std::tuple<std::string, std::string, std::string, int, int, int, int>;
    static TextKey KeyOf(const TextRequest& r);

    TextureId Add(Texture texture);
    Texture* Find(TextureId id);
    const Texture* Find(TextureId id) const;
    SDL_Texture* RasterFor(Texture& t, float drawnWidth);
    SDL_Texture* RasterAt(Texture& t, int width);
    // This frame's ask for the width, with since when the SVG has been drawn that wide; fresh:
    // not drawn that wide in the frame before.
    Asked& HoldsWidth(Texture& t, int width, bool& fresh);
    // No new width for HoldSeconds or HoldFrames.
    bool Held(const Texture& t) const;
    // The label's pixels; null, logged, when it cannot be drawn.
    SDL_Texture* DrawText(const TextRequest& request, Int2& size);
    void FreeUnusedText();
    // Frees pixels not on screen for KeepSeconds; leavingScreen: a new frame replaces the
    // picture on screen now.
    void Sweep(double now, bool leavingScreen);
    void FreeText(Texture& t);

    SDL_Renderer* _renderer;
    FontLibrary _fonts;
    std::vector<Texture> _textures;
    std::map<std::string, TextureId> _byPath;
    std::map<TextKey, TextureId> _textCache;
    std::unordered_set<TextureId> _written;
    std::uint64_t _frame = 1;
    double _now = 0;
    int _svgRasterizations = 0;
    int _textRenders = 0;
    std::size_t _textBytes = 0;
    std::size_t _textBudget = DefaultTextBudgetBytes;
};

}  // namespace Fennick::Platform
