// Draws the frames of a story clip from a list of drawing commands on standard input and writes
// each finished frame as raw RGBA pixels to standard output (for ffmpeg). Pictures are SVG art
// rasterized by SDL2_image, as the game draws them, onto a software-rendered canvas.
//
// Commands, one a line:
//   canvas W H                                   size of every frame (first command)
//   clear R G B                                  starts a frame
//   sprite BLEND ALPHA ANGLE FLIP TINT CX CY W H PATH
//                                                a picture centred on (CX, CY), W x H pixels, turned ANGLE
//                                                degrees clockwise; BLEND n (opaque), a (alpha) or +
//                                                (additive); FLIP 0, h or v; TINT RRGGBB
//   rect BLEND R G B A X Y W H                   a filled rectangle (A 0..255)
//   show                                         writes the frame
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Rasterizing a full background takes a quarter of a second: pictures are rasterized at sizes a
// few percent apart and scaled down to the size drawn, so a slow zoom re-rasterizes rarely.
constexpr double kSizeStep = 1.05;
constexpr std::size_t kCacheBytes = 768u << 20;

struct Cached {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    long lastUse = 0;
};

class Pictures {
public:
    Pictures(SDL_Renderer* renderer, fs::path root) : _renderer(renderer), _root(std::move(root)) {}
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    ~Pictures() {
        for (auto& [key, c] : _cache) SDL_DestroyTexture(c.texture);
    }

    // A texture of the picture at least w x h pixels (the next step up), or null when it cannot be read.
    SDL_Texture* Get(const std::string& path, double w, double h, long frame) {
        const double longest = std::max(1.0, std::max(w, h));
        const double bucket = std::pow(kSizeStep, std::ceil(std::log(longest) / std::log(kSizeStep)));
        const int bw = std::max(1, static_cast<int>(std::lround(w * bucket / longest)));
        const int bh = std::max(1, static_cast<int>(std::lround(h * bucket / longest)));
        const auto key = std::make_tuple(path, bw, bh);
        auto found = _cache.find(key);
        if (found != _cache.end()) {
            found->second.lastUse = frame;
            return found->second.texture;
        }
        const fs::path file = fs::path(path).is_absolute() ? fs::path(path) : _root / path;
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (rw == nullptr) return Fail(file);
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, bw, bh);
        SDL_RWclose(rw);
        if (s == nullptr) return Fail(file);
        SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, s);
        SDL_FreeSurface(s);
        if (t == nullptr) return Fail(file);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        const std::size_t bytes = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh) * 4;
        _cache[key] = Cached{t, bytes, frame};
        _bytes += bytes;
        Trim(frame);
        return t;
    }

private:
    SDL_Texture* Fail(const fs::path& file) {
        std::fprintf(stderr, "frames: cannot read %s: %s\n", file.c_str(), SDL_GetError());
        std::exit(1);
    }

    // Drops the longest unused pictures, never one used in this frame.
    void Trim(long frame) {
        while (_bytes > kCacheBytes) {
            auto oldest = _cache.end();
            for (auto it = _cache.begin(); it != _cache.end(); ++it)
                if (it->second.lastUse < frame &&
                    (oldest == _cache.end() || it->second.lastUse < oldest->second.lastUse))
                    oldest = it;
            if (oldest == _cache.end()) return;
            SDL_DestroyTexture(oldest->second.texture);
            _bytes -= oldest->second.bytes;
            _cache.erase(oldest);
        }
    }

    SDL_Renderer* _renderer;
    fs::path _root;
    std::map<std::tuple<std::string, int, int>, Cached> _cache;
    std::size_t _bytes = 0;
};

SDL_BlendMode Blend(const std::string& b) {
    if (b == "n") return SDL_BLENDMODE_NONE;
    if (b == "+") return SDL_BLENDMODE_ADD;
    return SDL_BLENDMODE_BLEND;
}

Uint8 Byte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 255.0))); }

[[noreturn]] void Bad(long line, const std::string& text) {
    std::fprintf(stderr, "frames: line %ld: cannot read \"%s\"\n", line, text.c_str());
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: runegrove-frames CONTENT_DIR < COMMANDS > FRAMES.rgba\n");
        return 2;
    }
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "frames: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* r = nullptr;
    std::unique_ptr<Pictures> pictures;
    long frame = 0;
    long lineNo = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        if (cmd.empty()) continue;
        if (cmd == "canvas") {
            int w = 0;
            int h = 0;
            if (!(in >> w >> h) || w < 2 || h < 2 || canvas != nullptr) Bad(lineNo, line);
            canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            r = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
            if (r == nullptr) {
                std::fprintf(stderr, "frames: %s\n", SDL_GetError());
                return 1;
            }
            pictures = std::make_unique<Pictures>(r, argv[1]);
            continue;
        }
        if (r == nullptr) Bad(lineNo, line);
        if (cmd == "clear") {
            int cr = 0;
            int cg = 0;
            int cb = 0;
            if (!(in >> cr >> cg >> cb)) Bad(lineNo, line);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, Byte(cr), Byte(cg), Byte(cb), 255);
            SDL_RenderClear(r);
        } else if (cmd == "sprite") {
            std::string blend;
            std::string flip;
            std::string tint;
            std::string path;
            double alpha = 1;
            double angle = 0;
            double cx = 0;
            double cy = 0;
            double w = 0;
            double h = 0;
            if (!(in >> blend >> alpha >> angle >> flip >> tint >> cx >> cy >> w >> h >> path) || tint.size() != 6)
                Bad(lineNo, line);
            if (w < 0.5 || h < 0.5 || alpha <= 0) continue;
            SDL_Texture* t = pictures->Get(path, w, h, frame);
            const auto rgb = static_cast<std::uint32_t>(std::strtoul(tint.c_str(), nullptr, 16));
            SDL_SetTextureBlendMode(t, Blend(blend));
            SDL_SetTextureAlphaMod(t, Byte(alpha * 255.0));
            SDL_SetTextureColorMod(t, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                   static_cast<Uint8>(rgb));
            const SDL_FRect dst{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
                                static_cast<float>(h)};
            const SDL_RendererFlip f = flip == "h"   ? SDL_FLIP_HORIZONTAL
                                       : flip == "v" ? SDL_FLIP_VERTICAL
                                                     : SDL_FLIP_NONE;
            SDL_RenderCopyExF(r, t, nullptr, &dst, angle, nullptr, f);
        } else if (cmd == "rect") {
            std::string blend;
            double cr = 0;
            double cg = 0;
            double cb = 0;
            double ca = 0;
            float x = 0;
            float y = 0;
            float w = 0;
            float h = 0;
            if (!(in >> blend >> cr >> cg >> cb >> ca >> x >> y >> w >> h)) Bad(lineNo, line);
            SDL_SetRenderDrawBlendMode(r, Blend(blend));
            SDL_SetRenderDrawColor(r, Byte(cr), Byte(cg), Byte(cb), Byte(ca));
            const SDL_FRect rect{x, y, w, h};
            SDL_RenderFillRectF(r, &rect);
        } else if (cmd == "show") {
            SDL_RenderFlush(r);
            const std::size_t row = static_cast<std::size_t>(canvas->w) * 4;
            for (int y = 0; y < canvas->h; ++y)
                std::fwrite(
                    static_cast<const std::uint8_t*>(canvas->pixels) + static_cast<std::ptrdiff_t>(y) * canvas->pitch,
                    1, row, stdout);
            ++frame;
        } else {
            Bad(lineNo, line);
        }
    }
    std::fflush(stdout);
    pictures.reset();
    if (r != nullptr) SDL_DestroyRenderer(r);
    if (canvas != nullptr) SDL_FreeSurface(canvas);
    SDL_Quit();
    return std::ferror(stdout) ? 1 : 0;
}
