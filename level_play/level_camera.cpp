/*
 * Places an orthographic camera over a map that runs right and down from its offset. The simplest
 * helper finds the main camera, the next centres it, and the last builds on that to fit the map
 * between two screen rows. InGameCamera does its own placing for the camera on its object.
 */
#include "level_play/level_camera.h"

#include <algorithm>

#include "framework/game_manager.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"

namespace Fennick::Helper {

void Camera::SetupLevelCamera(Int2 mapSize, Vec3 offset) {
    const auto* gm = Framework::GameManager::Instance();
    if (gm == nullptr || gm->MainCamera() == nullptr) return;
    SetupLevelCamera(*gm->MainCamera(), mapSize, offset);
}

void Camera::SetupLevelCamera(Platform::Camera& camera, Int2 mapSize, Vec3 offset) {
    const float w = static_cast<float>(mapSize.x);
    const float h = static_cast<float>(mapSize.y);
    camera.SetPosition({offset.x + w * 0.5f, offset.y - h * 0.5f, camera.Position().z});
    camera.SetOrthographicSize(std::max(w, h) + 1.0f);
}

void Camera::SetupLevelCamera(Platform::Camera& camera, Int2 mapSize, Vec3 offset, float top, float bottom) {
    SetupLevelCamera(camera, mapSize, offset);
    const float h = static_cast<float>(mapSize.y);
    // A map without height or an empty band keeps the plain placing and avoids a division by zero
    // below.
    if (h <= 0 || bottom <= top) return;
    const float screenHeight = camera.ViewportSize().y;
    // On a 1000 pixel high screen an 8 by 8 map at size 9 is about 444 pixels high. For a band of
    // 400 the size becomes 1000 * 8 / 800 = 10, which gives 50 pixels a unit and exactly 400.
    if (camera.PixelsPerUnit() * h > bottom - top)
        camera.SetOrthographicSize(screenHeight * h / (2.0f * (bottom - top)));
    // Read again, since the size may just have changed.
    const float perUnit = camera.PixelsPerUnit();
    const float half = h * perUnit * 0.5f;
    // The map's centre stays on the screen's middle row wherever the map fits there.
    const float row = std::clamp(screenHeight * 0.5f, top + half, bottom - half);
    Vec3 position = camera.Position();
    // Rows count downward, so showing the map lower means raising the camera: 50 rows at 50 pixels
    // a unit raise it by 1.
    position.y += (row - screenHeight * 0.5f) / perUnit;
    camera.SetPosition(position);
}

}  // namespace Fennick::Helper

namespace Fennick::Level {

void InGameCamera::Awake() { _cam = Owner().GetComponent<Platform::Camera>(); }

void InGameCamera::ResetPosition(Vec2 mapSize) {
    if (_cam == nullptr) return;
    _cam->SetPosition({mapSize.x * 0.5f + _offset.x, _offset.y - mapSize.y * 0.5f, _offset.z - 15.0f});
}

}  // namespace Fennick::Level
