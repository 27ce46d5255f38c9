// AnimationSystem: advances animators and particle bursts in the engine's animate phase.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace Fennick::Platform {

class Animator;
class ParticleBurst;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&) {}
    static AnimationSystem& Of(Engine& engine) { return engine.System<AnimationSystem>(EnginePhase::Animate); }

    void OnFrame(Engine& engine, float dt) override;
    bool IsBusy() const override;

    void Add(Animator& animator) { _animators.push_back(&animator); }
    void Remove(Animator& animator);
    void Add(ParticleBurst& burst) { _bursts.push_back(&burst); }
    void Remove(ParticleBurst& burst);

private:
    std::vector<Animator*> _animators;
    std::vector<ParticleBurst*> _bursts;
    bool _advancing = false;
};

}  // namespace Fennick::Platform
