// AnimatorController: the data of an animation state machine, loaded from a JSON file.
//
// Format (paths are relative to the content root; times in seconds):
//
//   {
//     "defaultState": "Idle",                 // optional: the first state otherwise
//     "states": [
//       { "name": "Idle", "fps": 8, "loop": true,
//         "frames": ["art/stair/idle0.svg", "art/stair/idle1.svg"] },   // a sprite-frame clip
//       { "name": "Open", "fps": 12, "loop": false, "frames": [...],
//         "framesTarget": "Picture",           // optional: child path whose picture the frames set
//         "transitions": [ { "trigger": "Close", "to": "Close" } ] },
//       { "name": "Pulse", "loop": false, "length": 0.5,                // a property clip
//         "curves": [
//           { "property": "scale", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]] },
//           { "target": "Glow", "property": "alpha", "keys": [[0, 0], [0.5, 1]] } ] }
//     ],
//     "anyState": [ { "trigger": "Explode", "to": "Explode" } ]   // taken from any state
//   }
//
// A state has frames, curves or both. "fps" (default 12) paces the frames; "loop" defaults to
// true. The length is "length" when given, else the longer of frames / fps and the last key time.
// Curve properties: "position.x", "position.y" (local), "scale" (x and y), "scale.x", "scale.y",
// "rotation" (degrees), "alpha" (of the target's picture colour: a sprite renderer's or a
// user-interface graphic's), "groupAlpha" (of the target's fading group). "target" is a child path from
// the animated object ("" or missing: the object itself). Values between keys are linear.
// A trigger leads to its state from the states that list it and from any state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"
#include "platform/render/sprite.h"

namespace Fennick::Platform {

enum class AnimatedProperty { PositionX, PositionY, Scale, ScaleX, ScaleY, Rotation, Alpha, GroupAlpha };

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct PropertyCurve {
    std::string target;  // child path, empty for the object itself
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<Keyframe> keys;  // sorted by time, at least one
    float Evaluate(float time) const;
};

struct StateTransition {
    int trigger = 0;  // NameId of the trigger
    std::string triggerName;
    int to = 0;  // state index
};

struct AnimatorState {
    std::string name;
    std::vector<const Sprite*> frames;  // a frame whose picture is missing is kept as null and skipped
    std::string framesTarget;
    std::vector<PropertyCurve> curves;
    float fps = 12.0f;
    bool loop = true;
    float length = 0;  // seconds
    std::vector<StateTransition> transitions;
};

class AnimatorController {
public:
    using SpriteLoader = std::function<const Sprite*(const std::string& path)>;

    // Reads a controller; null and a message naming the field when the data is not one.
    static std::unique_ptr<AnimatorController> FromJson(const Json& json, const std::string& path,
                                                        const SpriteLoader& loadSprite, std::string& error);

    const std::string& Path() const { return _path; }
    std::size_t StateCount() const { return _states.size(); }
    const AnimatorState& State(std::size_t i) const { return _states.at(i); }
    // -1 when there is no state of that name.
    int FindState(std::string_view name) const;
    int DefaultState() const { return _defaultState; }
    const std::vector<StateTransition>& AnyStateTransitions() const { return _anyState; }

private:
    std::string _path;
    std::vector<AnimatorState> _states;
    std::vector<StateTransition> _anyState;
    int _defaultState = 0;
};

}  // namespace Fennick::Platform
