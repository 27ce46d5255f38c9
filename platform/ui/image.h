// Image: draws a sprite over its rectangle, tinted by its colour. Native size is the sprite's
// pixel size. An animator can drive its sprite and colour (SpriteTarget).
#pragma once

#include "platform/render/sprite.h"
#include "platform/render/sprite_target.h"
#include "platform/ui/graphic.h"

namespace Fennick::Platform {

class Image : public Cloneable<Image, Graphic>, public SpriteTarget {
public:
    Image() = default;
    explicit Image(const Sprite* sprite) : _sprite(sprite) {}

    const Sprite* GetSprite() const override { return _sprite; }
    void SetSprite(const Sprite* sprite) override { _sprite = sprite; }
    Fennick::Color GetColor() const override { return Graphic::Color(); }
    void SetColor(Fennick::Color color) override { Graphic::SetColor(color); }
    // Keeps the sprite's proportions inside the rectangle, centred.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    void Draw(const UiDrawContext& context) override;

private:
    const Sprite* _sprite = nullptr;
    bool _preserveAspect = false;
};

}  // namespace Fennick::Platform
