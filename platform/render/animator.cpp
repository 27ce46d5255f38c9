/*
 * Plays the states of a controller by writing sprites, transforms and alpha values to the owner
 * and its children. Enter makes a state current and shows its pose at once; Play, SetTrigger,
 * SetController and Awake go through it. After that, Advance takes a pending trigger, moves the
 * time and calls ApplyPose. SecondsUntilChange predicts when ApplyPose will next show something
 * new, so the two must keep the same frame arithmetic and tolerance.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/animation_system.h"
#include "platform/render/sprite_target.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace Fennick::Platform {

namespace {
// Frame times add up in float steps; a state this close to its end has played through.
constexpr float EndTolerance = 1e-5f;
}  // namespace

// The shown frame and the registration are not copied: the copy registers itself in its own Awake
// and draws its pose there.
Animator::Animator(const Animator& other)
    : Cloneable(other),
      _controller(other._controller),
      _state(other._state),
      _time(other._time),
      _speed(other._speed),
      _triggers(other._triggers) {}

void Animator::Awake() {
    AnimationSystem::Of(GetEngine()).Add(*this);
    _registered = true;
    // A copy of a running animator, or one told to play before Awake, already has a state and goes
    // on from its time instead of falling back to the default.
    if (_controller != nullptr && _state < 0)
        Enter(_controller->DefaultState(), 0);
    else if (_state >= 0)
        ApplyPose(true);
}

void Animator::OnDestroy() {
    if (_registered) AnimationSystem::Of(GetEngine()).Remove(*this);
    _registered = false;
}

void Animator::SetController(const AnimatorController* controller) {
    if (controller == _controller) return;
    _controller = controller;
    _triggers.clear();
    // A state index means something in one controller only, so the old one is dropped before the
    // new default is entered.
    _state = -1;
    _time = 0;
    if (_controller != nullptr) Enter(_controller->DefaultState(), 0);
}

void Animator::Play(std::string_view stateName) {
    // A non-looping state that has ended is still current, so this call does not restart it; the
    // overload with a time does.
    if (_controller != nullptr && _state >= 0 && CurrentStateName() == stateName) return;
    Play(stateName, 0.0f);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (_controller == nullptr) {
        Log::Warn("animation: no controller to play state {} on {}", stateName, Owner().Name());
        return;
    }
    const int state = _controller->FindState(stateName);
    if (state < 0) {
        Log::Warn("animation: {}: no state named {}", _controller->Path(), stateName);
        return;
    }
    // The normalized time becomes seconds: 0.5 in a state of 2 seconds starts at 1.
    Enter(state, normalizedTime * _controller->State(static_cast<std::size_t>(state)).length);
}

void Animator::SetTrigger(int id) {
    // Setting a trigger twice before it is taken counts once. The state may change before this
    // call returns.
    if (std::find(_triggers.begin(), _triggers.end(), id) == _triggers.end()) _triggers.push_back(id);
    TakeTrigger();
}

void Animator::ResetTrigger(int id) { std::erase(_triggers, id); }

// The same test as TakeTrigger without using up the trigger, so that SecondsUntilChange can ask.
// It can hold right after a transition, when the state just entered accepts another trigger still
// set.
bool Animator::CanTakeTrigger() const {
    if (_controller == nullptr || _state < 0 || _triggers.empty()) return false;
    auto takes = [this](const std::vector<StateTransition>& transitions) {
        return std::any_of(transitions.begin(), transitions.end(), [this](const StateTransition& t) {
            return std::find(_triggers.begin(), _triggers.end(), t.trigger) != _triggers.end();
        });
    };
    return takes(_controller->AnyStateTransitions()) ||
           takes(_controller->State(static_cast<std::size_t>(_state)).transitions);
}

// Takes at most one transition per call. The order of the transitions decides which, not the order
// in which the triggers were set.
bool Animator::TakeTrigger() {
    if (_controller == nullptr || _state < 0 || _triggers.empty()) return false;
    auto take = [this](const std::vector<StateTransition>& transitions) {
        for (const auto& t : transitions) {
            auto it = std::find(_triggers.begin(), _triggers.end(), t.trigger);
            if (it == _triggers.end()) continue;
            _triggers.erase(it);
            Enter(t.to, 0);
            return true;
        }
        return false;
    };
    // Transitions from any state win over the state's own. The return matters: _state has changed
    // by now, and going on could take a second transition from the new state.
    if (take(_controller->AnyStateTransitions())) return true;
    return take(_controller->State(static_cast<std::size_t>(_state)).transitions);
}

float Animator::NormalizedTime() const {
    if (_controller == nullptr || _state < 0) return 1.0f;
    const AnimatorState& s = _controller->State(static_cast<std::size_t>(_state));
    if (s.length <= 0) return 1.0f;
    // Summed float steps may stop just short of the end, so a length of 0.5 reads as 1 from
    // 0.49999 on.
    if (!s.loop) return _time >= s.length - EndTolerance ? 1.0f : _time / s.length;
    return _time / s.length;
}

bool Animator::IsAnimating() const {
    if (_controller == nullptr || _state < 0) return false;
    return _controller->State(static_cast<std::size_t>(_state)).loop || NormalizedTime() < 1.0f;
}

// Finds the next event in clip time, then divides by the speed. With four looping frames at 8 fps,
// time 0.3 and speed 2, the next picture is due at 0.375, which is 0.0375 seconds away.
double Animator::SecondsUntilChange() const {
    if (_controller == nullptr || _state < 0) return NeverDue;
    if (CanTakeTrigger()) return 0;
    const AnimatorState& s = _controller->State(static_cast<std::size_t>(_state));
    const double speed = std::abs(static_cast<double>(_speed));
    const double length = static_cast<double>(s.length);
    const double time = static_cast<double>(_time);
    if (speed <= 0 || length <= 0 || (!s.loop && time >= length)) return NeverDue;
    // In the clip's own time: the end of a clip that stops, the wrap of a loop, or the next picture.
    const double t = s.loop ? std::fmod(time, length) : time;
    double next = length;
    const int count = static_cast<int>(s.frames.size());
    const double fps = static_cast<double>(s.fps);
    // The tolerance matches ApplyPose: a time just short of a picture counts as that picture, so
    // the wait is for the one after it.
    const auto nextPicture = [t](double rate) {
        return (std::floor(t * rate + static_cast<double>(EndTolerance)) + 1) / rate;
    };
    if (!s.curves.empty()) next = std::min(next, nextPicture(CurvePicturesPerSecond));
    if (count > 1 && fps > 0) {
        const double frame = std::floor(t * fps + static_cast<double>(EndTolerance));
        // On the last frame of a clip that does not loop no picture follows, and the end of the
        // clip remains the next event.
        if (s.loop || frame < count - 1) next = std::min(next, nextPicture(fps));
    } else if (s.loop && s.curves.empty()) {
        return NeverDue;  // one picture over and over
    }
    return std::max(next - t, 0.0) / speed;
}

std::string_view Animator::CurrentStateName() const {
    if (_controller == nullptr || _state < 0) return {};
    return _controller->State(static_cast<std::size_t>(_state)).name;
}

// Frame numbers of two states cannot be compared, so the shown frame is forgotten and the pose
// forced, even when both states start at frame 0.
void Animator::Enter(int state, float time) {
    _state = state;
    _time = time;
    _shownFrame = -1;
    ApplyPose(true);
}

void Animator::Advance(float dt) {
    if (_controller == nullptr || _state < 0) return;
    TakeTrigger();
    // Looked up after TakeTrigger, which may have changed the state; the new state then receives
    // this frame's dt.
    const AnimatorState& s = _controller->State(static_cast<std::size_t>(_state));
    _time += dt * _speed;
    // A looping state's time is left to grow, since NormalizedTime counts the loops from it;
    // ApplyPose does the wrapping.
    if (!s.loop && _time > s.length) _time = s.length;
    ApplyPose(false);
}

// The path is looked up on each call and nothing is kept, so callers check for null.
GameObject* Animator::ResolveTarget(const std::string& path) const {
    if (path.empty()) return &Owner();
    return Owner().Find(path);
}

// Sprites are set when the frame changes or force is given, but curves are written on every call.
// Other code that sets a curve's property is therefore overwritten at the next Advance, even after
// a non-looping clip has ended.
void Animator::ApplyPose(bool force) {
    if (_controller == nullptr || _state < 0) return;
    const AnimatorState& s = _controller->State(static_cast<std::size_t>(_state));
    // Within the clip: a looping state wraps, another one holds its last pose.
    float t = _time;
    if (s.length > 0) {
        if (s.loop)
            t = std::fmod(_time, s.length);
        else
            t = std::min(_time, s.length);
    }

    if (!s.frames.empty()) {
        const int count = static_cast<int>(s.frames.size());
        // Without the tolerance, a time summed to 0.2499999 at 8 fps would still show frame 1
        // instead of 2.
        int frame = static_cast<int>(std::floor(t * s.fps + EndTolerance));
        // Four frames at 8 fps reach index 4 at 0.5 seconds: a clip that stops holds frame 3. A
        // loop whose length exceeds its frames starts them over within the clip.
        frame = s.loop ? frame % count : std::min(frame, count - 1);
        // A negative speed can take the time below zero; the first frame is shown then.
        frame = std::max(frame, 0);
        if (force || frame != _shownFrame) {
            _shownFrame = frame;
            const Sprite* sprite = s.frames[static_cast<std::size_t>(frame)];
            // A missing picture leaves the previous one on show.
            if (sprite != nullptr) {
                if (GameObject* target = ResolveTarget(s.framesTarget)) {
                    if (auto* picture = target->GetComponent<SpriteTarget>()) picture->SetSprite(sprite);
                }
            }
        }
    }

    for (const auto& curve : s.curves) {
        GameObject* target = ResolveTarget(curve.target);
        if (target == nullptr) continue;
        const float v = curve.Evaluate(t);
        // Read afresh for each curve, so that curves on different axes of one target add up
        // instead of undoing each other.
        Vec3 p = target->LocalPosition();
        Vec3 sc = target->LocalScale();
        switch (curve.property) {
            case AnimatedProperty::PositionX:
                p.x = v;
                target->SetLocalPosition(p);
                break;
            case AnimatedProperty::PositionY:
                p.y = v;
                target->SetLocalPosition(p);
                break;
            case AnimatedProperty::Scale:
                target->SetLocalScale({v, v, sc.z});
                break;
            case AnimatedProperty::ScaleX:
                sc.x = v;
                target->SetLocalScale(sc);
                break;
            case AnimatedProperty::ScaleY:
                sc.y = v;
                target->SetLocalScale(sc);
                break;
            case AnimatedProperty::Rotation:
                target->SetLocalRotation(v);
                break;
            case AnimatedProperty::Alpha:
                // The sprite's colour keeps its red, green and blue. A Graphic is looked for only
                // when the target has no SpriteTarget.
                if (auto* picture = target->GetComponent<SpriteTarget>()) {
                    Color c = picture->GetColor();
                    c.a = v;
                    picture->SetColor(c);
                } else if (auto* graphic = target->GetComponent<Graphic>()) {
                    graphic->SetAlpha(v);
                }
                break;
            case AnimatedProperty::GroupAlpha:
                if (auto* group = target->GetComponent<CanvasGroup>()) group->SetAlpha(v);
                break;
        }
    }
}

}  // namespace Fennick::Platform
