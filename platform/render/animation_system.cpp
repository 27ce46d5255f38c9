#include "platform/render/animation_system.h"

#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"

namespace Fennick::Platform {

void AnimationSystem::OnFrame(Engine&, float dt) {
    _animators.ForEachActive([dt](Animator& a) { a.Advance(dt); });
    _bursts.ForEachActive([dt](ParticleBurst& b) { b.Advance(dt); });
}

bool AnimationSystem::IsBusy() const {
    return _animators.Any([](const Animator& a) { return a.IsActiveAndEnabled() && a.IsAnimating(); }) ||
           _bursts.Any([](const ParticleBurst& b) { return b.IsPlaying(); });
}

}  // namespace Fennick::Platform
