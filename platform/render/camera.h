// Camera: an orthographic view of the world, centred on its object, over the whole display.
//
// Screen points are window pixels with y down, (0, 0) the top-left corner. The orthographic size
// is half the visible height in world units; the visible width follows the display's aspect.
// A screen point's z is the distance in front of the camera: world z = camera z + screen z.
#pragma once

#include "core/color.h"
#include "core/vec2.h"
#include "core/vec3.h"
#include "platform/component.h"
#include "platform/render/world_view.h"

namespace Fennick::Platform {

class Engine;

class Camera : public Cloneable<Camera> {
public:
    struct Settings {
        float orthographicSize = 5.0f;
        Color background{0.0f, 0.0f, 0.0f, 1.0f};
    };

    // The display size the game is laid out for; used when the backend reports none.
    static constexpr Vec2 ReferenceSize{540.0f, 1080.0f};

    Camera() = default;
    explicit Camera(const Settings& settings) : _settings(settings) {}

    // The first active camera of the loaded scenes, or null.
    static Camera* Main(Engine& engine);

    float OrthographicSize() const { return _settings.orthographicSize; }
    void SetOrthographicSize(float size) { _settings.orthographicSize = size; }
    Color BackgroundColor() const { return _settings.background; }
    void SetBackgroundColor(Color color) { _settings.background = color; }
    // The object's world position.
    Vec3 Position() const;
    void SetPosition(Vec3 position);

    // The display in pixels.
    Vec2 ViewportSize() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const { return ScreenToWorldPoint(Vec3{screen.x, screen.y, 0.0f}); }

    WorldView View() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Settings _settings;
};

}  // namespace Fennick::Platform
