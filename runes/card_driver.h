// CardDriver: a card played through its own handlers as a finger plays it: taps to turn it, a
// lift from its centre, drags over world points, a release. The editor's "play solution", the
// level tool's play, a redo and keyboard play all drive cards through it.
#pragma once

#include "core/vec2.h"
#include "core/vec3.h"
#include "platform/task.h"
#include "platform/ui/pointer_events.h"

namespace Fennick::Platform {
class Camera;
}

namespace Fennick::Level::Rune {

class RuneCard;

class CardDriver {
public:
    // camera: the one the map is seen through, for the pointer's screen position; may be null.
    CardDriver(RuneCard& card, const Platform::Camera* camera);

    // Taps until the card shows angle; at most four taps, and a refused tap ends them.
    void TurnTo(int angle);
    // True when the card was lifted.
    bool Lift();
    void DragTo(Vec3 worldPoint);
    // Lets go where it was dragged last: played when the preview allows it.
    void Release();
    // Lets go after the preview has left the map: nothing is played.
    void PutBack();

    // A whole move over three frames, as the pointer sees it: turn and lift, a frame, the drag to
    // point, a frame, the release. Ends early when the card goes with its scene.
    static Platform::Task<void> Play(RuneCard& card, const Platform::Camera* camera, int angle, Vec2 point);

private:
    Platform::PointerEventData AtCard() const;

    RuneCard& _card;
    const Platform::Camera* _camera;
    Vec3 _point{};
};

}  // namespace Fennick::Level::Rune
