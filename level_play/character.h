// Character: the figure on the start point. Once a level is decided it walks the route object by
// object (after a jump for joy on a win), and a losing sound follows a walk into a trap.
#pragma once

#include <stack>
#include <string>

#include "core/vec3.h"
#include "platform/component.h"
#include "platform/task.h"

namespace Fennick::Platform {
class Animator;
class AudioPlayer;
struct AudioClip;
}  // namespace Fennick::Platform
namespace Fennick::Level::Obj {
class LevelObj;
}
namespace Fennick::Framework {
class WorldSetting;
}

namespace Fennick::Level {

class Character : public Platform::Component {
public:
    enum class Direction { Front = 0, Back = 1, Right = 2, Left = 3 };

    struct SceneRefs {
        float speed = 2.0f;  // world units per second
        Platform::Animator* animator = nullptr;
        std::string sideAnimatorState;   // drawn facing smaller x; mirrored for larger x
        std::string frontAnimatorState;  // down the screen
        std::string backAnimatorState;   // up the screen
        std::string idleAnimatorState;
        std::string jumpAnimatorState;
        Platform::AudioPlayer* audioSource = nullptr;        // its own clip is the walking sound
        const Platform::AudioClip* jumpAudioClip = nullptr;  // may be empty
    };

    explicit Character(SceneRefs refs) : _refs(std::move(refs)) {}

    bool IsAnimating() const { return _isAnimating; }
    float Speed() const { return _refs.speed; }

    void ResetAnimation();
    // The walk, which starts once the task is started or awaited and ends with it. Takes the
    // route (start point on top) and leaves it empty; isWin jumps first, otherwise the world's
    // losing sound plays at the end.
    [[nodiscard]] Platform::Task<void> Walk(std::stack<Obj::LevelObj*>& route, bool isWin,
                                            const Framework::WorldSetting& worldSetting);

protected:
    void Start() override;

private:
    Platform::Task<void> WalkAsync(std::stack<Obj::LevelObj*> route, bool isWin, const Platform::AudioClip* loseSound);
    void SetAnimator(Vec3 targetPos);
    Direction GetDirection(Vec3 targetPos) const;
    void Play(const std::string& state);

    SceneRefs _refs;
    bool _isAnimating = false;
};

}  // namespace Fennick::Level
