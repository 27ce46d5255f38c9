// SpriteTarget: what an animator drives on an object: the picture and the colour of a sprite
// renderer or of a user-interface image. Components implement it beside Component.
#pragma once

#include "core/color.h"
#include "platform/render/sprite.h"

namespace Fennick::Platform {

class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    virtual const Sprite* GetSprite() const = 0;
    virtual void SetSprite(const Sprite* sprite) = 0;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;

protected:
    SpriteTarget() = default;
    SpriteTarget(const SpriteTarget&) = default;
    SpriteTarget& operator=(const SpriteTarget&) = default;
};

}  // namespace Fennick::Platform
