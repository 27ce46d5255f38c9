// WorldRenderSystem: each frame, draws the active world renderers of the loaded scenes through
// the main camera, by sorting order and then hierarchy order, into the frame's draw list.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace Fennick::Platform {

class Camera;
class WorldRenderer;

class WorldRenderSystem : public EngineSystem {
public:
    explicit WorldRenderSystem(Engine&) {}
    static WorldRenderSystem& Of(Engine& engine) { return engine.System<WorldRenderSystem>(EnginePhase::Render); }

    void OnFrame(Engine& engine, float dt) override;
    // When what the last frame drew changes by itself (animated tiles).
    double SecondsUntilDue() const override { return _due; }

    // Cameras in the order they woke.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* MainCamera() const;

private:
    std::vector<Camera*> _cameras;
    std::vector<const WorldRenderer*> _batch;
    double _due = NeverDue;
};

}  // namespace Fennick::Platform
