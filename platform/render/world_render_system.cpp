/*
 * Gathers the active renderers of the loaded scenes into one reused batch, sorts it and has each
 * renderer append to the engine's draw list. The cameras added here decide the view: the first
 * active one in the order of adding wins. Without one the frame gets neither clear colour nor
 * sprites from here. While drawing, the earliest moment at which a picture changes by itself is
 * kept for SecondsUntilDue.
 */
#include "platform/render/world_render_system.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/world_renderer.h"

namespace Fennick::Platform {

namespace {
// Depth first, a parent before its children; an inactive or destroyed object hides its whole
// subtree.
void Collect(const GameObject& o, std::vector<const WorldRenderer*>& out) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* r = o.ComponentAt(i).As<WorldRenderer>();
        if (r != nullptr && r->IsActiveAndEnabled()) out.push_back(r);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), out);
}
}  // namespace

void WorldRenderSystem::AddCamera(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void WorldRenderSystem::RemoveCamera(Camera& camera) { std::erase(_cameras, &camera); }

Camera* WorldRenderSystem::MainCamera() const {
    for (Camera* c : _cameras)
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void WorldRenderSystem::OnFrame(Engine& engine, float) {
    // Reset before the early return, so a frame without a camera leaves no stale due time.
    _due = NeverDue;
    const Camera* camera = MainCamera();
    if (camera == nullptr) return;
    DrawList& list = engine.Frame();
    list.clearColor = camera->BackgroundColor();
    _batch.clear();
    SceneManager& scenes = engine.Scenes();
    for (std::size_t s = 0; s < scenes.Count(); ++s) {
        const Scene& scene = scenes.At(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) Collect(scene.Root(r), _batch);
    }
    // Must be stable: orders 0, 10, 0 draw as first, third, second, which keeps hierarchy order
    // among equals.
    std::stable_sort(_batch.begin(), _batch.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    const WorldView view = camera->View();
    const double now = engine.GetClock().Time();
    for (const WorldRenderer* r : _batch) {
        r->Draw(view, list);
        _due = std::min(_due, r->SecondsUntilChange(now));
    }
    // Drops the pointers, since renderers may be destroyed before the next frame.
    _batch.clear();
}

}  // namespace Fennick::Platform
