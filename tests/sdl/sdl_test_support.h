// What the SDL backend's tests share: an offscreen backend, the content folder, reading frames.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace Fennick::Platform::Testing {

inline std::string ContentPath(const std::string& relative = {}) {
    const std::filesystem::path root = RUNEGROVE_CONTENT_DIR;
    return relative.empty() ? root.string() : (root / relative).string();
}

inline SdlOptions Offscreen(Int2 size = {540, 1080}) {
    SdlOptions o;
    o.size = size;
    o.offscreen = true;
    return o;
}

// A quad covering the rectangle, axis-aligned.
inline DrawQuad RectQuad(float x, float y, float w, float h, Color color, TextureId texture = NoTexture) {
    DrawQuad q;
    q.texture = texture;
    q.color = color;
    q.corners = {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
    return q;
}

// Pixels in the rectangle that differ from the colour (0xRRGGBBAA) by more than a little.
inline int CountDiffering(const PixelImage& image, std::uint32_t background, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = image.Pixel(x, y);
            int diff = 0;
            for (int shift = 8; shift <= 24; shift += 8)
                diff = std::max(diff, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                               static_cast<int>((background >> shift) & 0xFF)));
            if (diff > 24) ++n;
        }
    return n;
}

// A PNG file's pixels; empty when it cannot be read.
inline PixelImage LoadPng(const std::string& path) {
    PixelImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return image;
    image.size = {rgba->w, rgba->h};
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Fennick::Platform::Testing
