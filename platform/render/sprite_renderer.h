// SpriteRenderer: draws a sprite at its object's transform, tinted, mirrored, in sorting order,
// with float material properties set by name.
//
// Material: with "_Width" and "_Height" both at least 1, the sprite is repeated in a grid of that
// many columns and rows over the area it covers (a grid guide over a map scaled to its size).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/color.h"
#include "platform/render/name_id.h"
#include "platform/render/sprite_target.h"
#include "platform/render/world_renderer.h"

namespace Fennick::Platform {

class SpriteRenderer : public Cloneable<SpriteRenderer, WorldRenderer>, public SpriteTarget {
public:
    struct Settings {
        const Sprite* sprite = nullptr;
        Color color{};
        bool flipX = false;
        bool flipY = false;
        int sortingOrder = 0;
    };

    SpriteRenderer() = default;
    explicit SpriteRenderer(const Settings& settings);

    const Sprite* GetSprite() const override { return _sprite; }
    void SetSprite(const Sprite* sprite) override { _sprite = sprite; }
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    static constexpr int PropertyId(std::string_view name) { return NameId(name); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyId(name), value); }
    void SetFloat(int id, float value);
    // 0 for a property never set.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyId(name)); }
    float GetFloat(int id) const;

    void Draw(const WorldView& view, DrawList& list) const override;

private:
    const Sprite* _sprite = nullptr;
    Color _color{};
    bool _flipX = false;
    bool _flipY = false;
    std::vector<std::pair<int, float>> _floats;
};

}  // namespace Fennick::Platform
