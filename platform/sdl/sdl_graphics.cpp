#include "platform/sdl/sdl_graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/ui/line_break.h"

namespace Fennick::Platform {

namespace {
bool IsSvgPath(const std::string& path) {
    // Without this check size() - 4 would wrap round on a short path and substr would throw.
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// None means the file could not be opened; an empty file gives an empty string, since str() still
// works after an insertion of nothing has set the stream's fail bit.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A height of 0 lets SDL_image keep the proportions, and a width of 0 as well gives the document's
// own size. The stream only points into bytes, so it is closed here before the caller can drop
// them. The caller frees the surface.
SDL_Surface* RasterizeSvg(const std::string& bytes, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return s;
}

// A length of the root element in pixels: a plain number or one in px; none for other units.
std::optional<float> PixelLength(const std::string& value) {
    char* end = nullptr;
    const float v = std::strtof(value.c_str(), &end);
    // end has not moved when there was no number, and !(v > 0) also turns away NaN. So "24" and
    // "24px" give 24, while "50%" and "10mm" give none.
    if (end == value.c_str() || !(v > 0)) return std::nullopt;
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

// An attribute of the tag (text from "<svg" to ">"), matched as a whole name.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    for (std::size_t at = tag.find(name + "="); at != std::string::npos; at = tag.find(name + "=", at + 1)) {
        // The name must follow white space: in stroke-width="2" the match for width= comes after a
        // hyphen and is passed over.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        const std::size_t open = at + name.size() + 1;
        if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) continue;
        const std::size_t close = tag.find(tag[open], open + 1);
        if (close == std::string::npos) return std::nullopt;
        return tag.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

// The document's size in pixels as the rasterizer takes it, read from the root element without
// drawing it: width and height, or the view box when both are absent. None when they are in
// other units (the picture is then rasterized once to learn it).
std::optional<Int2> SvgDocumentSize(const std::string& bytes) {
    // White space must follow "<svg", so a longer tag name that merely starts the same way is
    // skipped.
    std::size_t start = bytes.find("<svg");
    while (start != std::string::npos && start + 4 < bytes.size() &&
           !std::isspace(static_cast<unsigned char>(bytes[start + 4])))
        start = bytes.find("<svg", start + 1);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = bytes.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    const std::string tag = bytes.substr(start, end - start);
    const auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
    float w = 0, h = 0;
    if (width && height) {
        const auto pw = PixelLength(*width), ph = PixelLength(*height);
        // No guess is made from half an answer: an unusable unit here, or only one of the two
        // attributes below, returns none and the caller measures a raster instead.
        if (!pw || !ph) return std::nullopt;
        w = *pw;
        h = *ph;
    } else if (!width && !height) {
        const auto box = Attribute(tag, "viewBox");
        if (!box) return std::nullopt;
        float x = 0, y = 0;
        std::string numbers = *box;
        // The view box may separate its numbers with commas or spaces; with commas turned to
        // spaces the stream reads both forms.
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        std::istringstream in(numbers);
        if (!(in >> x >> y >> w >> h) || !(w > 0) || !(h > 0)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Rounded up, so a 24.5 x 24 view box counts as 25 x 24 and a positive size never becomes 0.
    return Int2{static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

// What a texture's user data points at when every one of its pixels is opaque.
constexpr char OpaqueMark = 1;

// Whether every pixel of the picture hides what lies under it. Only 32-bit pictures are read; any
// other is taken for one with holes.
bool AllOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || SDL_HasColorKey(surface)) return false;
    if (f->Amask == 0) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t == nullptr) return t;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (AllOpaque(surface)) SDL_SetTextureUserData(t, const_cast<char*>(&OpaqueMark));
    return t;
}

// Glyph coverage of one line laid over the picture at (x, y): white, the greater alpha of the two,
// so lines that touch keep each other's strokes and edges stay as the font drew them.
void Overlay(SDL_Surface* out, SDL_Surface* line, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return;
    for (int row = 0; row < rgba->h && y + row < out->h; ++row) {
        const auto* from =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        auto* to = static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y + row) * out->pitch;
        for (int col = 0; col < rgba->w && x + col < out->w; ++col) {
            std::uint8_t& alpha = to[(x + col) * 4 + 3];
            alpha = std::max(alpha, from[col * 4 + 3]);
        }
    }
    SDL_FreeSurface(rgba);
}

int LineWidth(TTF_Font* font, std::string_view line) {
    int w = 0, h = 0;
    return line.empty() || TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0 ? 0 : w;
}

// A text's lines with their widths, and the size of the picture that holds them.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int skip = 0;
    Int2 size;
};

TextLayout LayOut(TTF_Font* font, const TextRequest& request) {
    TextLayout layout;
    layout.lines =
        BreakLines(request.text, request.wrapWidth, [font](std::string_view line) { return LineWidth(font, line); });
    for (const std::string& line : layout.lines) {
        layout.widths.push_back(LineWidth(font, line));
        layout.size.x = std::max(layout.size.x, layout.widths.back());
    }
    layout.skip = TTF_FontLineSkip(font);
    layout.size.y = layout.skip * static_cast<int>(layout.lines.size() - 1) + TTF_FontHeight(font);
    return layout;
}

// The lines one under the other, each aligned within the widest.
SDL_Surface* RenderLines(TTF_Font* font, const TextLayout& layout, TextAlign align) {
    const int width = std::max(1, layout.size.x);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, layout.size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), white);
        if (line == nullptr) {
            SDL_FreeSurface(out);
            return nullptr;
        }
        int x = 0;
        if (align == TextAlign::Center) x = (width - layout.widths[i]) / 2;
        if (align == TextAlign::Right) x = width - layout.widths[i];
        Overlay(out, line, x, layout.skip * static_cast<int>(i));
        SDL_FreeSurface(line);
    }
    return out;
}
}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer) : _renderer(renderer) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Error("graphics: SDL2_image has no PNG support: {}", IMG_GetError());
}

SdlGraphics::~SdlGraphics() {
    for (auto& t : _textures) {
        // Labels swept for the budget and released entries have a null texture here, so nothing is
        // destroyed twice.
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
        for (auto& r : t.rasters) SDL_DestroyTexture(r.texture);
    }
    IMG_Quit();
}

// Slots are not erased or reused, so an id keeps its meaning for the life of this object. Growing
// the vector can move its elements: a Texture pointer from Find must not be held across this call.
TextureId SdlGraphics::Add(Texture texture) {
    _textures.push_back(std::move(texture));
    return static_cast<TextureId>(_textures.size() - 1);
}

// Null for a negative, unknown or released id; callers treat all three alike.
SdlGraphics::Texture* SdlGraphics::Find(TextureId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= _textures.size()) return nullptr;
    Texture& t = _textures[static_cast<std::size_t>(id)];
    return t.released ? nullptr : &t;
}

const SdlGraphics::Texture* SdlGraphics::Find(TextureId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= _textures.size()) return nullptr;
    const Texture& t = _textures[static_cast<std::size_t>(id)];
    return t.released ? nullptr : &t;
}

TextureId SdlGraphics::LoadTexture(const std::string& path) {
    // One file has one id however often it is loaded, so a single ReleaseTexture ends it for every
    // holder. Failures are not remembered, and the next call tries the file again.
    if (auto it = _byPath.find(path); it != _byPath.end()) return it->second;
    Texture t;
    t.path = path;
    if (IsSvgPath(path)) {
        auto bytes = ReadFile(path);
        if (!bytes) {
            Log::Error("graphics: cannot read picture {}", path);
            return NoTexture;
        }
        // Rasterized only when drawn, at the size drawn: the document size is often twice that.
        t.kind = Kind::Svg;
        if (const auto size = SvgDocumentSize(*bytes)) {
            t.size = *size;
        } else {
            // Drawn once at its own size just to measure it; the surface is thrown away and only
            // the size is kept.
            SDL_Surface* s = RasterizeSvg(*bytes, 0);
            ++_svgRasterizations;
            if (s == nullptr || s->w <= 0 || s->h <= 0) {
                Log::Error("graphics: cannot read picture {}: {}", path, IMG_GetError());
                if (s != nullptr) SDL_FreeSurface(s);
                return NoTexture;
            }
            t.size = {s->w, s->h};
            SDL_FreeSurface(s);
        }
        // The bytes stay in memory because RasterFor reads them for each new size.
        t.svg = std::move(*bytes);
    } else {
        SDL_Surface* s = IMG_Load(path.c_str());
        if (s == nullptr) {
            Log::Error("graphics: cannot read picture {}: {}", path, IMG_GetError());
            return NoTexture;
        }
        t.size = {s->w, s->h};
        t.texture = ToTexture(_renderer, s);
        SDL_FreeSurface(s);
        if (t.texture == nullptr) {
            Log::Error("graphics: cannot make a texture of {}: {}", path, SDL_GetError());
            return NoTexture;
        }
    }
    const TextureId id = Add(std::move(t));
    _byPath[path] = id;
    return id;
}

Int2 SdlGraphics::TextureSize(TextureId texture) const {
    const Texture* t = Find(texture);
    return t != nullptr ? t->size : Int2{};
}

TextureId SdlGraphics::CreateStreamingTexture(Int2 size) {
    Texture t;
    t.kind = Kind::Stream;
    t.size = size;
    // SDL refuses a texture with a zero side, so each is at least 1, while t.size keeps the size
    // that was asked for.
    t.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, std::max(1, size.x),
                                  std::max(1, size.y));
    if (t.texture == nullptr) {
        Log::Error("graphics: cannot make a {}x{} streaming texture: {}", size.x, size.y, SDL_GetError());
        return NoTexture;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return Add(std::move(t));
}

// Replaces the whole texture, so rgba must hold pitch bytes for every row. The id is noted in
// _written because the quads alone do not show that the pixels changed.
void SdlGraphics::UpdateTexture(TextureId texture, const std::uint8_t* rgba, int pitch) {
    Texture* t = Find(texture);
    if (t == nullptr || t->kind != Kind::Stream) return;
    SDL_UpdateTexture(t->texture, nullptr, rgba, pitch);
    _written.insert(texture);
}

bool SdlGraphics::UpdateTextureFromYuv(TextureId texture, const std::uint8_t* planes) {
    Texture* t = Find(texture);
    if (t == nullptr || t->kind != Kind::Stream) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t->texture, nullptr, &pixels, &pitch) != 0) return false;
    // SDL's conversion: BT.601 studio range, with vector code.
    const bool converted = SDL_ConvertPixels(t->size.x, t->size.y, SDL_PIXELFORMAT_IYUV, planes, t->size.x,
                                             SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0;
    SDL_UnlockTexture(t->texture);
    _written.insert(texture);
    return converted;
}

void SdlGraphics::ReleaseTexture(TextureId texture) {
    Texture* t = Find(texture);
    if (t == nullptr) return;
    // A label whose texture was already swept has had its bytes taken off then, so only a live one
    // is counted here. The min keeps the unsigned total from wrapping below zero.
    if (t->kind == Kind::Text && t->texture != nullptr)
        _textBytes -=
            std::min(_textBytes, static_cast<std::size_t>(t->size.x) * static_cast<std::size_t>(t->size.y) * 4);
    if (t->texture != nullptr) SDL_DestroyTexture(t->texture);
    for (auto& r : t->rasters) SDL_DestroyTexture(r.texture);
    t->texture = nullptr;
    t->rasters.clear();
    t->svg.clear();
    t->released = true;
    if (!t->path.empty()) _byPath.erase(t->path);
    // RenderText does not check for released slots on a cache hit, so the entry must go or the
    // same request would get a dead id.
    std::erase_if(_textCache, [texture](const auto& entry) { return entry.second == texture; });
}

// A property that changes the pixels but is missing here would make two different labels share one
// texture.
SdlGraphics::TextKey SdlGraphics::KeyOf(const TextRequest& r) {
    return {r.text, r.font.family, r.font.file, r.font.faceIndex, r.pixelSize, r.wrapWidth, static_cast<int>(r.align)};
}

SDL_Texture* SdlGraphics::DrawText(const TextRequest& request, Int2& size) {
    size = {};
    TTF_Font* font = _fonts.Open(request.font, request.pixelSize);
    if (font == nullptr) return nullptr;
    ++_textRenders;
    SDL_Surface* s = nullptr;
    if (request.text.empty()) {
        // Nothing to draw, but a line's height and a texture that draws as nothing.
        s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (s != nullptr) SDL_FillRect(s, nullptr, 0);
        size = {0, TTF_FontHeight(font)};
    } else {
        const bool wrapped = request.wrapWidth > 0 || request.text.find('\n') != std::string::npos;
        if (wrapped) {
            s = RenderLines(font, LayOut(font, request), request.align);
        } else {
            s = TTF_RenderUTF8_Blended(font, request.text.c_str(), SDL_Color{255, 255, 255, 255});
        }
        if (s != nullptr) size = {s->w, s->h};
    }
    if (s == nullptr) {
        Log::Error("text: cannot render '{}': {}", request.text, TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = ToTexture(_renderer, s);
    if (texture == nullptr)
        Log::Error("text: cannot make a texture for '{}': {}", request.text, SDL_GetError());
    else
        _textBytes += static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
    SDL_FreeSurface(s);
    return texture;
}

Int2 SdlGraphics::MeasureText(const TextRequest& request) {
    TTF_Font* font = _fonts.Open(request.font, request.pixelSize);
    return font == nullptr ? Int2{} : LayOut(font, request).size;
}

TextureId SdlGraphics::RenderText(const TextRequest& request, Int2& size) {
    const TextKey key = KeyOf(request);
    if (auto it = _textCache.find(key); it != _textCache.end()) {
        size = _textures[static_cast<std::size_t>(it->second)].size;
        return it->second;
    }
    Texture t;
    t.kind = Kind::Text;
    t.texture = DrawText(request, size);
    if (t.texture == nullptr) return NoTexture;
    t.size = size;
    t.text = request;
    t.lastUse = _frame;
    t.lastUseTime = _now;
    const TextureId id = Add(std::move(t));
    _textCache.emplace(key, id);
    return id;
}

void SdlGraphics::BeginFrame(double now) {
    // What the outgoing picture shows was on screen until now.
    Sweep(now, true);
    ++_frame;
    _now = now;
    if (_textBytes > _textBudget) FreeUnusedText();
}

void SdlGraphics::FreeUnused(double now) { Sweep(now, false); }

std::size_t SdlGraphics::RasterBytes() const {
    std::size_t bytes = 0;
    for (const auto& t : _textures)
        for (const auto& r : t.rasters) {
            int w = 0, h = 0;
            SDL_QueryTexture(r.texture, nullptr, nullptr, &w, &h);
            bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        }
    return bytes;
}

void SdlGraphics::FreeText(Texture& t) {
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    _textBytes -= std::min(_textBytes, static_cast<std::size_t>(t.size.x) * static_cast<std::size_t>(t.size.y) * 4);
}

void SdlGraphics::Sweep(double now, bool leavingScreen) {
    // Whether pixels last drawn in that frame, and on screen until then, may go.
    const auto unused = [&](std::uint64_t lastUse, double& lastUseTime) {
        if (lastUse == _frame) {
            if (leavingScreen) lastUseTime = now;
            return false;
        }
        return lastUseTime + KeepSeconds <= now;
    };
    bool freed = false;
    for (auto& t : _textures) {
        std::erase_if(t.rasters, [&](Raster& r) {
            if (!unused(r.lastUse, r.lastUseTime)) return false;
            SDL_DestroyTexture(r.texture);
            freed = true;
            return true;
        });
        if (t.kind == Kind::Text && t.texture != nullptr && unused(t.lastUse, t.lastUseTime)) {
            FreeText(t);
            freed = true;
        }
    }
    // A face unused for as long: the label textures drawn with it are kept, and a label drawn
    // anew opens it again.
    if (_fonts.CloseUnused(now, KeepSeconds)) freed = true;
    // The allocator keeps freed pixels for the next picture unless told: give them back.
    if (freed) malloc_trim(0);
}

void SdlGraphics::FreeUnusedText() {
    // Oldest first, down to half the budget; what the last frame drew stays.
    std::vector<Texture*> unused;
    for (auto& t : _textures)
        if (t.kind == Kind::Text && t.texture != nullptr && t.lastUse + 1 < _frame) unused.push_back(&t);
    std::sort(unused.begin(), unused.end(), [](const Texture* a, const Texture* b) { return a->lastUse < b->lastUse; });
    for (Texture* t : unused) {
        if (_textBytes <= _textBudget / 2) break;
        FreeText(*t);
    }
}

// A document 100 wide drawn at 150 is 0.585 octaves up, or 2.34 quarters; that rounds up to 3
// quarters, a factor of 1.682, giving 169 pixels. The 1e-6 absorbs rounding error, so a size
// exactly on a step, such as 100 or 200, does not slip to the next one.
int SdlGraphics::SvgRasterWidth(int documentWidth, float drawnWidth) {
    if (documentWidth <= 0) return 1;
    if (!(drawnWidth > 0)) return documentWidth;
    const double octaves = std::log2(static_cast<double>(drawnWidth) / documentWidth);
    const double step = std::ceil(octaves * 4.0 - 1e-6) / 4.0;
    const double width = std::ceil(documentWidth * std::exp2(step) - 1e-6);
    return static_cast<int>(std::clamp(width, 1.0, static_cast<double>(MaxRasterWidth)));
}

SdlGraphics::Asked& SdlGraphics::HoldsWidth(Texture& t, int width, bool& fresh) {
    constexpr std::size_t Remembered = 8;
    auto it = std::find_if(t.asked.begin(), t.asked.end(), [width](const Asked& a) { return a.width == width; });
    if (it == t.asked.end()) {
        if (t.asked.size() == Remembered)
            t.asked.erase(std::min_element(t.asked.begin(), t.asked.end(),
                                           [](const Asked& a, const Asked& b) { return a.frame < b.frame; }));
        t.asked.push_back({width, _frame, _now, false});
        fresh = true;
        return t.asked.back();
    }
    // Drawn in this frame or the one before: still held. No frame is drawn while nothing
    // changes, so a hold spans a still screen too.
    fresh = it->frame + 1 < _frame;
    if (fresh) it->since = _now;
    it->frame = _frame;
    return *it;
}

SDL_Texture* SdlGraphics::RasterFor(Texture& t, float drawnWidth) {
    if (t.broken) return nullptr;
    // At the very size drawn the picture is copied pixel for pixel, sharpest and cheapest; while
    // its size changes from frame to frame (a tween, a breathing button) the size step above it
    // serves, one raster for all the widths in the step, until a width has held for a moment.
    const int exact = std::clamp(static_cast<int>(std::lround(drawnWidth)), 1, MaxRasterWidth);
    bool fresh = false;
    Asked& asked = HoldsWidth(t, exact, fresh);
    if (fresh && t.newWidthFrame != _frame) {
        t.newWidthRun = _now - t.newWidthTime < HoldSeconds - 1e-9 ? t.newWidthRun + 1 : 1;
        t.newWidthTime = _now;
        t.newWidthFrame = _frame;
    }
    asked.blurred = false;
    for (auto& r : t.rasters)
        if (r.width == exact) {
            r.lastUse = _frame;
            r.lastUseTime = _now;
            return r.texture;
        }
    // A picture shown at a new size that then stays (the first frame of a screen) is drawn
    // exactly at once: only a second new size in a row tells a size that keeps changing.
    const bool changing = t.newWidthRun >= 2 && !Held(t);
    if (!changing || t.rasters.empty()) return RasterAt(t, exact);
    const int step = SvgRasterWidth(t.size.x, drawnWidth);
    asked.blurred = step != exact;
    return RasterAt(t, step);
}

double SdlGraphics::SecondsUntilSharpen(double now) const {
    double until = -1;
    for (const auto& t : _textures)
        for (const Asked& a : t.asked) {
            if (!a.blurred || a.frame != _frame) continue;
            const double left = std::max(0.0, t.newWidthTime + HoldSeconds - now);
            if (until < 0 || left < until) until = left;
        }
    return until;
}

void SdlGraphics::MarkSharpenDue(double now) {
    for (std::size_t i = 0; i < _textures.size(); ++i) {
        const Texture& t = _textures[i];
        const bool due = t.newWidthTime + HoldSeconds <= now + 1e-9 || _frame + 1 >= t.newWidthFrame + HoldFrames;
        for (const Asked& a : t.asked)
            if (a.blurred && a.frame == _frame && due) _written.insert(static_cast<TextureId>(i));
    }
}

bool SdlGraphics::AnyBlurred() const {
    return std::any_of(_textures.begin(), _textures.end(), [this](const Texture& t) {
        return std::any_of(t.asked.begin(), t.asked.end(),
                           [this](const Asked& a) { return a.blurred && a.frame == _frame; });
    });
}

bool SdlGraphics::Held(const Texture& t) const {
    return _now - t.newWidthTime >= HoldSeconds - 1e-9 || _frame >= t.newWidthFrame + HoldFrames;
}

SDL_Texture* SdlGraphics::RasterAt(Texture& t, int width) {
    for (auto& r : t.rasters) {
        if (r.width == width) {
            r.lastUse = _frame;
            r.lastUseTime = _now;
            return r.texture;
        }
    }
    SDL_Surface* s = RasterizeSvg(t.svg, width);
    ++_svgRasterizations;
    SDL_Texture* tex = s != nullptr ? ToTexture(_renderer, s) : nullptr;
    if (s != nullptr) SDL_FreeSurface(s);
    if (tex == nullptr) {
        Log::Error("graphics: cannot rasterize {} at {} pixels wide: {}", t.path, width, SDL_GetError());
        // Draw the nearest size there is rather than nothing.
        if (t.rasters.empty()) {
            t.broken = true;  // not tried again every frame
            return nullptr;
        }
        return t.rasters.front().texture;
    }
    if (t.rasters.size() > MaxSvgSizes) {
        // Forget the size unused the longest, unless this frame still draws with it.
        auto oldest = std::min_element(t.rasters.begin(), t.rasters.end(),
                                       [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
        if (oldest->lastUse < _frame) {
            SDL_DestroyTexture(oldest->texture);
            t.rasters.erase(oldest);
        }
    }
    t.rasters.push_back({width, tex, _frame, _now});
    return tex;
}

bool SdlGraphics::Opaque(SDL_Texture* texture) {
    return texture != nullptr && SDL_GetTextureUserData(texture) == &OpaqueMark;
}

SDL_Texture* SdlGraphics::Resolve(TextureId texture, Vec2 drawnSize) {
    Texture* t = Find(texture);
    if (t == nullptr) return nullptr;
    if (t->kind == Kind::Text) {
        t->lastUse = _frame;
        t->lastUseTime = _now;
        if (t->texture == nullptr) {
            Int2 size;
            t->texture = DrawText(t->text, size);
        }
        return t->texture;
    }
    if (t->kind != Kind::Svg) return t->texture;
    // Non-uniform scaling: the sharper of the two directions decides.
    const float sx = drawnSize.x / static_cast<float>(std::max(1, t->size.x));
    const float sy = drawnSize.y / static_cast<float>(std::max(1, t->size.y));
    return RasterFor(*t, static_cast<float>(t->size.x) * std::max(sx, sy));
}

}  // namespace Fennick::Platform
