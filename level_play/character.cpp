/*
 * Plays the figure's animations and moves it along a decided route. Walk does its part at once: it
 * picks the losing sound and takes the route out of the caller's stack. WalkAsync then does the
 * rest over many frames as a coroutine. _isAnimating is true from the start of its body to its
 * end, and level play reads it to hold back input meanwhile.
 */
#include "level_play/character.h"

#include <cmath>
#include <functional>

#include "game_data/world_setting.h"
#include "level_model/level_obj.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/render/resources.h"

namespace Fennick::Level {

void Character::Start() { ResetAnimation(); }

void Character::ResetAnimation() { Play(_refs.idleAnimatorState); }

void Character::Play(const std::string& state) {
    if (_refs.animator != nullptr) _refs.animator->Play(state);
}

// Directions follow the offset from target to figure, so a target at smaller x gives Right: from
// (2, -1) to (1, -1), dx is 1 and dy is 0. Equal offsets take the vertical branch, and a zero
// offset ends as Back.
Character::Direction Character::GetDirection(Vec3 targetPos) const {
    const Vec3 p = Owner().WorldPosition();
    const float dx = p.x - targetPos.x;
    const float dy = p.y - targetPos.y;
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? Direction::Right : Direction::Left;
    return dy > 0 ? Direction::Front : Direction::Back;
}

void Character::SetAnimator(Vec3 targetPos) {
    const Direction d = GetDirection(targetPos);
    // Set on each step, mirrored or not, so that the mirroring of an earlier step to the left does
    // not stay on.
    Owner().SetLocalScale(d == Direction::Left ? Vec3{-1.0f, 1.0f, 1.0f} : Vec3{1.0f, 1.0f, 1.0f});
    switch (d) {
        case Direction::Front:
            Play(_refs.frontAnimatorState);
            break;
        case Direction::Back:
            Play(_refs.backAnimatorState);
            break;
        case Direction::Right:
        case Direction::Left:
            Play(_refs.sideAnimatorState);
            break;
    }
}

Platform::Task<void> Character::Walk(std::stack<Obj::LevelObj*>& route, bool isWin,
                                     const Framework::WorldSetting& worldSetting) {
    const Platform::AudioClip* lose = nullptr;
    if (!isWin && !worldSetting.LoseSound().empty())
        lose = Platform::Resources::Of(GetEngine()).LoadAudioClip(worldSetting.LoseSound());
    // The swap empties the caller's stack before the task starts, and the coroutine keeps its own
    // route from then on.
    std::stack<Obj::LevelObj*> taken;
    taken.swap(route);
    return WalkAsync(std::move(taken), isWin, lose);
}

Platform::Task<void> Character::WalkAsync(std::stack<Obj::LevelObj*> route, bool isWin,
                                          const Platform::AudioClip* loseSound) {
    _isAnimating = true;
    if (isWin) {
        if (_refs.jumpAudioClip != nullptr && _refs.audioSource != nullptr)
            _refs.audioSource->PlayOneShot(_refs.jumpAudioClip);
        Play(_refs.jumpAnimatorState);
        // A missing animator counts as a finished jump; otherwise the wait would not end.
        std::function<bool()> jumped = [animator = _refs.animator] {
            return animator == nullptr || animator->NormalizedTime() >= 1.0f;
        };
        auto jump = Platform::WaitUntil(std::move(jumped));
        co_await jump;
        Play(_refs.idleAnimatorState);
    }
    if (_refs.audioSource != nullptr) _refs.audioSource->Play();

    Platform::GameObject& self = Owner();
    while (!route.empty()) {
        Obj::LevelObj* obj = route.top();
        route.pop();
        const Vec3 target = obj->Owner().WorldPosition();
        SetAnimator(target);
        // Kept here rather than read back through the parent's matrix, so that landing exactly
        // on the target ends the step whatever the rounding of the hierarchy.
        Vec3 pos = self.WorldPosition();
        // At speed 2 and 0.016 s a frame a step is 0.032 units, so a neighbouring cell takes 32
        // frames. An object the figure already stands on, such as the start point, skips the loop
        // and is stepped on in the same frame.
        while ((pos - target).SqrMagnitude() > 0.0f) {
            const float step = _refs.speed * GetEngine().GetClock().DeltaTime();
            pos = Vec3::MoveTowards(pos, target, step);
            self.SetWorldPosition(pos);
            co_await Platform::NextFrame();
        }
        obj->OnStepped();
    }

    if (_refs.audioSource != nullptr) _refs.audioSource->Stop();
    if (!isWin && loseSound != nullptr && _refs.audioSource != nullptr) _refs.audioSource->PlayOneShot(loseSound);
    Play(_refs.idleAnimatorState);
    _isAnimating = false;
}

}  // namespace Fennick::Level
