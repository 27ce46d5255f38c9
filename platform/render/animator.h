// Animator: plays an AnimatorController on its object: sprite frames on the object's (or a
// child's) SpriteTarget and property curves on transforms and colours.
//
// State changes (SetController, Play, a trigger that leads somewhere) take effect at once and
// show the new state's first pose; time advances in the engine's animate phase.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/render/animator_controller.h"
#include "platform/render/name_id.h"

namespace Fennick::Platform {

class Animator : public Cloneable<Animator> {
public:
    explicit Animator(const AnimatorController* controller = nullptr) : _controller(controller) {}
    Animator(const Animator& other);

    // Null removes the controller: the object keeps the last picture and values it was given.
    // Another controller starts at its default state with no trigger set; the same one goes on.
    void SetController(const AnimatorController* controller);
    const AnimatorController* Controller() const { return _controller; }

    // Starts the named state from its beginning, or goes on with it when it is already current.
    // An unknown name is logged and changes nothing.
    void Play(std::string_view stateName);
    // Starts the named state at a normalized time (0 = its beginning), current or not.
    void Play(std::string_view stateName, float normalizedTime);

    // A trigger stays set until a transition of the current state (or of any state) takes it.
    void SetTrigger(std::string_view name) { SetTrigger(TriggerId(name)); }
    void SetTrigger(int id);
    void ResetTrigger(int id);
    static constexpr int TriggerId(std::string_view name) { return NameId(name); }

    // Of the current state: 1 = played through once. A non-looping state stops at 1 and stays
    // there; a looping one goes on counting (2.5 = two and a half times). With no controller or
    // no state there is nothing left to play, so it reads 1 and a wait for the end cannot hang.
    float NormalizedTime() const;
    // Empty with no controller.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const { return _controller != nullptr && CurrentStateName() == name; }

    // A state is current that loops or has not yet played through.
    bool IsAnimating() const;
    // Seconds until the pose changes by itself: the next picture of a sprite-frame clip at its
    // frame rate, the end of a clip that does not loop, the next of CurvePicturesPerSecond while
    // a property curve moves, NeverDue when nothing is left to play.
    double SecondsUntilChange() const;
    // A property curve (a breathing button) is drawn this often, like a picture clip.
    static constexpr double CurvePicturesPerSecond = 30.0;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Called by the animation system once per frame.
    void Advance(float dt);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Enter(int state, float time);
    bool TakeTrigger();
    bool CanTakeTrigger() const;
    void ApplyPose(bool force);
    GameObject* ResolveTarget(const std::string& path) const;

    const AnimatorController* _controller = nullptr;
    int _state = -1;
    float _time = 0;
    float _speed = 1.0f;
    int _shownFrame = -1;
    std::vector<int> _triggers;
    bool _registered = false;
};

}  // namespace Fennick::Platform
