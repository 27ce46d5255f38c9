// BackgroundCover: scales a level's background picture, kept in proportion, so that it covers
// the whole view of the main camera wherever the level has placed the camera and however far
// it has zoomed out.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace Fennick::Platform {
class SpriteRenderer;
}

namespace Fennick::Scenes {

class BackgroundCover : public Platform::Cloneable<BackgroundCover> {
public:
    explicit BackgroundCover(Platform::SpriteRenderer* renderer = nullptr) : _renderer(renderer) {}
    void RemapReferences(const Platform::CloneMap& map) override { _renderer = map.Remap(_renderer); }

protected:
    void Update() override;

private:
    Platform::SpriteRenderer* _renderer = nullptr;
};

}  // namespace Fennick::Scenes
