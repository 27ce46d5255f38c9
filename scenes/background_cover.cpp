/*
 * Registers each cover with the engine's cover system while it lives, and scales its picture to
 * fill the main camera's view when that system calls Fit.
 */
#include "scenes/background_cover.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace Fennick::Scenes {

void BackgroundCover::Awake() {
    BackgroundCoverSystem::Of(GetEngine()).Add(*this);
    _registered = true;
}

void BackgroundCover::OnDestroy() {
    if (_registered) BackgroundCoverSystem::Of(GetEngine()).Remove(*this);
    _registered = false;
}

void BackgroundCover::Fit() {
    const Platform::Sprite* sprite = _renderer != nullptr ? _renderer->GetSprite() : nullptr;
    const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
    if (sprite == nullptr || camera == nullptr) return;
    const Vec2 size = sprite->WorldSize();
    const Vec2 viewport = camera->ViewportSize();
    // Keeps the divisions below from meeting a zero.
    if (size.x <= 0 || size.y <= 0 || viewport.y <= 0) return;
    // The orthographic size is half the height of the view.
    const float viewHeight = camera->OrthographicSize() * 2.0f;
    const float viewWidth = viewHeight * viewport.x / viewport.y;
    // The larger ratio leaves no gap on either axis. For a view 5 by 10 and a picture 8 by 8, the
    // ratios are 0.625 and 1.25; 1.25 makes it 10 by 10, overflowing sideways.
    const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
    Owner().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Fennick::Scenes
