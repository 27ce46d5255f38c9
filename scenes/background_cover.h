// BackgroundCover: scales a level's background picture, kept in proportion, so that it covers
// the whole view of the main camera wherever the level has placed the camera and however far
// it has zoomed out.
#pragma once

#include "platform/component.h"
#include "platform/component_list.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace Fennick::Platform {
class SpriteRenderer;
}

namespace Fennick::Scenes {

class BackgroundCover : public Platform::Cloneable<BackgroundCover> {
public:
    explicit BackgroundCover(Platform::SpriteRenderer* renderer = nullptr) : _renderer(renderer) {}
    void RemapReferences(const Platform::CloneMap& map) override { _renderer = map.Remap(_renderer); }

    // Scales the picture to cover the view as it is now.
    void Fit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::SpriteRenderer* _renderer = nullptr;
    bool _registered = false;
};

// Fits every cover after the frame's updates, before the world is drawn: a picture or a camera
// set in this frame's updates is covered in this frame's picture.
class BackgroundCoverSystem : public Platform::EngineSystem {
public:
    explicit BackgroundCoverSystem(Platform::Engine&) {}
    static BackgroundCoverSystem& Of(Platform::Engine& engine) {
        return engine.System<BackgroundCoverSystem>(Platform::EnginePhase::Animate);
    }
    void OnFrame(Platform::Engine&, float) override {
        _covers.ForEachActive([](BackgroundCover& c) { c.Fit(); });
    }
    void Add(BackgroundCover& cover) { _covers.Add(cover); }
    void Remove(BackgroundCover& cover) { _covers.Remove(cover); }

private:
    Platform::ComponentList<BackgroundCover> _covers;
};

}  // namespace Fennick::Scenes
