#include "platform/render/animation_system.h"

#include <algorithm>

#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"

namespace Fennick::Platform {

namespace {
// While advancing, a removed entry is nulled and the list compacted afterwards, so an index loop
// never skips or revisits one.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item, bool advancing) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    if (advancing) *it = nullptr;
    else list.erase(it);
}
}  // namespace

void AnimationSystem::Remove(Animator& animator) { RemoveFrom(_animators, animator, _advancing); }
void AnimationSystem::Remove(ParticleBurst& burst) { RemoveFrom(_bursts, burst, _advancing); }

void AnimationSystem::OnFrame(Engine&, float dt) {
    _advancing = true;
    for (std::size_t i = 0; i < _animators.size(); ++i) {
        Animator* a = _animators[i];
        if (a != nullptr && a->IsActiveAndEnabled()) a->Advance(dt);
    }
    for (std::size_t i = 0; i < _bursts.size(); ++i) {
        ParticleBurst* b = _bursts[i];
        if (b != nullptr && b->IsActiveAndEnabled()) b->Advance(dt);
    }
    _advancing = false;
    std::erase(_animators, nullptr);
    std::erase(_bursts, nullptr);
}

bool AnimationSystem::IsBusy() const {
    for (const Animator* a : _animators)
        if (a != nullptr && a->IsActiveAndEnabled() && a->IsAnimating()) return true;
    for (const ParticleBurst* b : _bursts)
        if (b != nullptr && b->IsPlaying()) return true;
    return false;
}

}  // namespace Fennick::Platform
