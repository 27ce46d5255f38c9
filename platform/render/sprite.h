// Sprite: a region of a texture with its pixels-per-unit and pivot, shared by renderers and images.
#pragma once

#include <string>

#include "core/int2.h"
#include "core/vec2.h"
#include "platform/draw_list.h"

namespace Fennick::Platform {

// A pixel rectangle of a texture, origin at the texture's top-left corner, y down.
struct TextureRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TextureRect&) const = default;
};

struct Sprite {
    std::string path;  // as loaded, relative to the content root ("art/a.svg", "art/sheet.png#idle0")
    std::string name;  // file name without folder and extension, or the region's name
    TextureId texture = NoTexture;
    Int2 textureSize{};
    TextureRect region{};
    float pixelsPerUnit = 128.0f;
    // In 0..1 of the region, (0, 0) bottom-left, (0.5, 0.5) the centre.
    Vec2 pivot{0.5f, 0.5f};

    // Size in picture pixels: what "native size" means for a user-interface image.
    Vec2 PixelSize() const { return {static_cast<float>(region.w), static_cast<float>(region.h)}; }
    // Size in world units when drawn at scale 1.
    Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit; }
    // The region in 0..1 texture coordinates (u right, v down).
    float U0() const {
        return textureSize.x > 0 ? static_cast<float>(region.x) / static_cast<float>(textureSize.x) : 0.0f;
    }
    float V0() const {
        return textureSize.y > 0 ? static_cast<float>(region.y) / static_cast<float>(textureSize.y) : 0.0f;
    }
    float U1() const {
        return textureSize.x > 0 ? static_cast<float>(region.x + region.w) / static_cast<float>(textureSize.x) : 1.0f;
    }
    float V1() const {
        return textureSize.y > 0 ? static_cast<float>(region.y + region.h) / static_cast<float>(textureSize.y) : 1.0f;
    }
};

}  // namespace Fennick::Platform
