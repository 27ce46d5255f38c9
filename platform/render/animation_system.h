// AnimationSystem: advances animators and particle bursts in the engine's animate phase.
#pragma once

#include "platform/component_list.h"
#include "platform/engine.h"

namespace Fennick::Platform {

class Animator;
class ParticleBurst;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&) {}
    static AnimationSystem& Of(Engine& engine) { return engine.System<AnimationSystem>(EnginePhase::Animate); }

    void OnFrame(Engine& engine, float dt) override;
    // The soonest change of an active animator not faded out with its page; 0 while a particle
    // burst flies.
    double SecondsUntilDue() const override;

    void Add(Animator& animator) { _animators.Add(animator); }
    void Remove(Animator& animator) { _animators.Remove(animator); }
    void Add(ParticleBurst& burst) { _bursts.Add(burst); }
    void Remove(ParticleBurst& burst) { _bursts.Remove(burst); }

private:
    ComponentList<Animator> _animators;
    ComponentList<ParticleBurst> _bursts;
};

}  // namespace Fennick::Platform
