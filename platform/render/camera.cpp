/*
 * Derives a WorldView from the owner's position, the backend's display size and the orthographic
 * size, and converts points between screen and world through it. The view is built anew for each
 * conversion, so nothing here has to be updated when the object moves. A camera enters the world
 * render system in Awake and leaves it in OnDestroy.
 */
#include "platform/render/camera.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/world_render_system.h"

namespace Fennick::Platform {

Camera* Camera::Main(Engine& engine) {
    auto* system = engine.FindSystem<WorldRenderSystem>();
    return system != nullptr ? system->MainCamera() : nullptr;
}

void Camera::Awake() { WorldRenderSystem::Of(GetEngine()).AddCamera(*this); }

void Camera::OnDestroy() { WorldRenderSystem::Of(GetEngine()).RemoveCamera(*this); }

Vec3 Camera::Position() const { return Owner().WorldPosition(); }

void Camera::SetPosition(Vec3 position) { Owner().SetWorldPosition(position); }

Vec2 Camera::ViewportSize() const {
    const Int2 display = GetEngine().GetBackend().DisplaySize();
    if (display.x <= 0 || display.y <= 0) return ReferenceSize;
    return {static_cast<float>(display.x), static_cast<float>(display.y)};
}

float Camera::PixelsPerUnit() const {
    // A size of zero or less counts as 0.001, so the division stays finite. Size 5 on a
    // 1080-pixel-high display gives 1080 / 10 = 108 pixels per unit.
    const float size = _settings.orthographicSize > 0 ? _settings.orthographicSize : 1e-3f;
    return ViewportSize().y / (2.0f * size);
}

WorldView Camera::View() const { return WorldView{Position(), ViewportSize(), PixelsPerUnit()}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const WorldView view = View();
    const Vec2 p = view.ToWorld(screen.XY());
    return {p.x, p.y, view.cameraPosition.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const WorldView view = View();
    const Vec2 p = view.ToScreen(world.XY());
    return {p.x, p.y, world.z - view.cameraPosition.z};
}

}  // namespace Fennick::Platform
