/*
 * Draws a sprite at its owner's world matrix, either once or as a grid of small copies filling the
 * same area. The grid's size comes from two float properties, held in a list of id and value
 * pairs. Properties never set read as 0, so a renderer without them takes the plain path.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace Fennick::Platform {

namespace {
// Hashed by the same function as the names given to SetFloat, so both sides agree on the id.
constexpr int WidthId = SpriteRenderer::PropertyId("_Width");
constexpr int HeightId = SpriteRenderer::PropertyId("_Height");
// A grid larger than this is a mistake in the content, not a picture.
constexpr int MaxTiles = 256;
}  // namespace

SpriteRenderer::SpriteRenderer(const Settings& settings)
    : _sprite(settings.sprite), _color(settings.color), _flipX(settings.flipX), _flipY(settings.flipY) {
    SetSortingOrder(settings.sortingOrder);
}

void SpriteRenderer::SetFloat(int id, float value) {
    for (auto& [key, v] : _floats) {
        if (key == id) {
            v = value;
            return;
        }
    }
    _floats.emplace_back(id, value);
}

float SpriteRenderer::GetFloat(int id) const {
    for (const auto& [key, v] : _floats)
        if (key == id) return v;
    return 0.0f;
}

void SpriteRenderer::Draw(const WorldView& view, DrawList& list) const {
    if (_sprite == nullptr) return;
    const Affine2 world = Owner().WorldMatrix();
    // Rounds to the nearest whole number with halves away from zero, then clamps: 2.6 gives 3
    // columns, 0.5 gives 1 and 1000 gives 256. Negative values become 0 and lead to the plain
    // draw.
    const int columns = std::clamp(static_cast<int>(std::lround(GetFloat(WidthId))), 0, MaxTiles);
    const int rows = std::clamp(static_cast<int>(std::lround(GetFloat(HeightId))), 0, MaxTiles);
    if (columns < 1 || rows < 1) {
        view.AddSprite(list, *_sprite, world, _color, _flipX, _flipY);
        return;
    }
    // Tiled: the area the sprite covers, cut into columns x rows cells that each show it whole.
    const Vec2 size = _sprite->WorldSize();
    // Places the pivot at the local origin: a sprite 4 units wide with pivot 0.5 starts at -2.
    // With 4 columns each cell is then 1 unit wide.
    const float left = -_sprite->pivot.x * size.x;
    const float bottom = -_sprite->pivot.y * size.y;
    const float cw = size.x / static_cast<float>(columns);
    const float ch = size.y / static_cast<float>(rows);
    float u0 = _sprite->U0(), u1 = _sprite->U1(), v0 = _sprite->V0(), v1 = _sprite->V1();
    // Swapping the texture edges mirrors the picture inside each cell; the cells stay where they
    // are.
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(v0, v1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float x0 = left + cw * static_cast<float>(c);
            const float y0 = bottom + ch * static_cast<float>(r);
            view.AddQuad(list, _sprite->texture, world, x0, y0, x0 + cw, y0 + ch, u0, v0, u1, v1, _color);
        }
    }
}

}  // namespace Fennick::Platform
