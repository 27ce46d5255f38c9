// Placing the game's camera over a map: the level's and editor's static helper, and a camera
// component a scene may bind.
#pragma once

#include "core/int2.h"
#include "core/vec2.h"
#include "core/vec3.h"
#include "platform/component.h"

namespace Fennick::Platform {
class Camera;
}

namespace Fennick::Helper {

class Camera {
public:
    // The game manager's main camera over the map: centred at (offset.x + width / 2,
    // offset.y - height / 2, its own z), orthographic size max(width, height) + 1.
    static void SetupLevelCamera(Int2 mapSize, Vec3 offset);
    static void SetupLevelCamera(Platform::Camera& camera, Int2 mapSize, Vec3 offset);
    // As above, then, where the map's cells would reach above screen row top or below row bottom
    // (window pixels, y down), smaller and moved until they lie between the two.
    static void SetupLevelCamera(Platform::Camera& camera, Int2 mapSize, Vec3 offset, float top, float bottom);
};

}  // namespace Fennick::Helper

namespace Fennick::Level {

class InGameCamera : public Platform::Cloneable<InGameCamera> {
public:
    explicit InGameCamera(Vec3 offset = {}) : _offset(offset) {}

    Platform::Camera* Cam() const { return _cam; }
    Vec3 Offset() const { return _offset; }
    // To (width / 2 + offset.x, offset.y - height / 2, offset.z - 15).
    void ResetPosition(Vec2 mapSize);

protected:
    void Awake() override;

private:
    Vec3 _offset;
    Platform::Camera* _cam = nullptr;
};

}  // namespace Fennick::Level
