/*
 * Moves active animators and then active particle bursts on by the frame time, and reports how
 * many seconds may pass before one of them changes.
 */
#include "platform/render/animation_system.h"

#include <algorithm>

#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"

namespace Fennick::Platform {

void AnimationSystem::OnFrame(Engine&, float dt) {
    _animators.ForEachActive([dt](Animator& a) { a.Advance(dt); });
    _bursts.ForEachActive([dt](ParticleBurst& b) { b.Advance(dt); });
}

double AnimationSystem::SecondsUntilDue() const {
    if (_bursts.Any([](const ParticleBurst& b) { return b.IsActiveAndEnabled() && b.IsPlaying(); })) return 0;
    // Starting from NeverDue lets it stand when no active animator expects a change.
    double due = NeverDue;
    _animators.ForEach([&due](const Animator& a) {
        if (a.IsActiveAndEnabled()) due = std::min(due, a.SecondsUntilChange());
    });
    return due;
}

}  // namespace Fennick::Platform
