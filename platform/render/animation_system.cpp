#include "platform/render/animation_system.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"
#include "platform/ui/canvas_group.h"

namespace Fennick::Platform {

namespace {
// Under a group faded out to nothing (a page put away), an animator's pictures are not seen, so
// they wake nothing. Its own object's groups are left out: it may be what fades them in.
bool FadedOut(const Animator& a) {
    const GameObject* parent = a.Owner().Parent();
    return parent != nullptr && GroupStateOf(*parent).alpha <= 0.0f;
}
}  // namespace

void AnimationSystem::OnFrame(Engine&, float dt) {
    _animators.ForEachActive([dt](Animator& a) { a.Advance(dt); });
    _bursts.ForEachActive([dt](ParticleBurst& b) { b.Advance(dt); });
}

double AnimationSystem::SecondsUntilDue() const {
    if (_bursts.Any([](const ParticleBurst& b) { return b.IsActiveAndEnabled() && b.IsPlaying(); })) return 0;
    double due = NeverDue;
    _animators.ForEach([&due](const Animator& a) {
        if (a.IsActiveAndEnabled() && !FadedOut(a)) due = std::min(due, a.SecondsUntilChange());
    });
    return due;
}

}  // namespace Fennick::Platform
