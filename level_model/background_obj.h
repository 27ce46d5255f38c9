// BackgroundObj: one animated decoration; plays the state named like its clip.
#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/render/animator.h"

namespace Fennick::Level::Obj {

// Holds a plain pointer to an animator and forwards a controller and state names to it. The
// pointer comes from SceneRefs or, in a copy, from the clone map. Without an animator both calls
// do nothing.
class BackgroundObj : public Platform::Cloneable<BackgroundObj> {
public:
    struct SceneRefs {
        Platform::Animator* animator = nullptr;
    };

    BackgroundObj() = default;
    explicit BackgroundObj(const SceneRefs& refs) : _animator(refs.animator) {}

    void SetRuntimeAnimatorController(const Platform::AnimatorController* controller) {
        if (_animator != nullptr) _animator->SetController(controller);
    }
    void PlayState(std::string_view state) {
        if (_animator != nullptr) _animator->Play(state);
    }
    Platform::Animator* GetAnimator() const { return _animator; }

    // The pointer taken over from the source is swapped for the one the clone map gives for it.
    void RemapReferences(const Platform::CloneMap& map) override { _animator = map.Remap(_animator); }

private:
    Platform::Animator* _animator = nullptr;
};

}  // namespace Fennick::Level::Obj
