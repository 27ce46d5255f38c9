/*
 * Builds an AnimatorController from JSON and answers what playback asks of it: which index a state
 * name has, and what value a curve has at a time. FromJson first reads the states in order and
 * holds their transitions as names, because a transition may lead to a state further down the
 * list; once the list is complete the names become indexes. The helpers write the error and return
 * false, and the first failure ends the load, so callers never receive a half-read controller.
 */
#include "platform/render/animator_controller.h"

#include <algorithm>
#include <map>

#include "platform/render/name_id.h"

namespace Fennick::Platform {

namespace {
// The only spellings accepted for a curve's property, compared exactly. A new AnimatedProperty
// needs an entry here and a case in Animator::ApplyPose.
const std::map<std::string, AnimatedProperty, std::less<>>& PropertyNames() {
    static const std::map<std::string, AnimatedProperty, std::less<>> names{
        {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
        {"scale", AnimatedProperty::Scale},          {"scale.x", AnimatedProperty::ScaleX},
        {"scale.y", AnimatedProperty::ScaleY},       {"rotation", AnimatedProperty::Rotation},
        {"alpha", AnimatedProperty::Alpha},          {"groupAlpha", AnimatedProperty::GroupAlpha},
    };
    return names;
}

// Returns false so that a reader can set the message and give up in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// A missing optional field leaves out as it was, so the caller's default stands. An empty where
// stands for the top level and keeps a leading dot out of the message.
bool ReadString(const Json& j, const char* key, std::string& out, const std::string& where, std::string& error,
                bool required) {
    const std::string at = where.empty() ? std::string(key) : where + "." + key;
    if (!j.contains(key)) return required ? Fail(error, at + ": missing") : true;
    if (!j[key].is_string()) return Fail(error, at + ": expected a string");
    out = j[key].get<std::string>();
    return true;
}

// Absence is no error: out keeps what the caller put there, which is how fps stays at its default.
bool ReadNumber(const Json& j, const char* key, float& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return Fail(error, where + "." + key + ": expected a number");
    out = j[key].get<float>();
    return true;
}

// Transitions name states by name; they are resolved once every state is known.
struct PendingTransition {
    // The place in the JSON, such as states[0].transitions[1], kept because an unknown target is
    // found only after reading.
    std::string where;
    std::string trigger;
    std::string to;
};

bool ReadTransitions(const Json& j, const char* key, const std::string& where, std::vector<PendingTransition>& out,
                     std::string& error) {
    // No list simply means no transitions.
    if (!j.contains(key)) return true;
    if (!j[key].is_array())
        return Fail(error, (where.empty() ? std::string(key) : where + "." + key) + ": expected a list");
    for (std::size_t i = 0; i < j[key].size(); ++i) {
        const Json& t = j[key][i];
        const std::string at = (where.empty() ? std::string(key) : where + "." + key) + "[" + std::to_string(i) + "]";
        if (!t.is_object()) return Fail(error, at + ": expected an object");
        PendingTransition p{at, {}, {}};
        if (!ReadString(t, "trigger", p.trigger, at, error, true) || !ReadString(t, "to", p.to, at, error, true))
            return false;
        out.push_back(std::move(p));
    }
    return true;
}

bool ReadCurve(const Json& c, const std::string& at, PropertyCurve& curve, std::string& error) {
    if (!c.is_object()) return Fail(error, at + ": expected an object");
    std::string property;
    if (!ReadString(c, "target", curve.target, at, error, false) ||
        !ReadString(c, "property", property, at, error, true))
        return false;
    const auto& names = PropertyNames();
    auto it = names.find(property);
    if (it == names.end()) return Fail(error, at + ".property: unknown property '" + property + "'");
    curve.property = it->second;
    // At least one key is required, since FromJson takes the last key's time without checking.
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
        return Fail(error, at + ".keys: expected a list of [time, value]");
    for (std::size_t k = 0; k < c["keys"].size(); ++k) {
        const Json& key = c["keys"][k];
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            return Fail(error, at + ".keys[" + std::to_string(k) + "]: expected [time, value]");
        curve.keys.push_back({key[0].get<float>(), key[1].get<float>()});
    }
    // Evaluate's search needs the keys in time order, whatever order the data has. The sort is
    // stable so that two keys at one time keep their order and form a jump: with [0, 0], [1, 1],
    // [1, 5], [2, 5] the value climbs to 1 and is 5 from time 1 on.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return true;
}
}  // namespace

// Outside the keys the first or last value holds. Between them the value is linear: keys [0, 1]
// and [0.25, 1.2] at time 0.125 give 1 + 0.2 * 0.5 = 1.1.
float PropertyCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two checks above rule out both ends of the list, so
    // next can be read and has a key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    if (span <= 0) return next->value;
    return prev->value + (next->value - prev->value) * ((time - prev->time) / span);
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& path,
                                                                 const SpriteLoader& loadSprite, std::string& error) {
    auto controller = std::unique_ptr<AnimatorController>(new AnimatorController());
    controller->_path = path;
    if (!json.is_object()) {
        error = "expected an object";
        return nullptr;
    }
    if (!json.contains("states") || !json["states"].is_array() || json["states"].empty()) {
        error = "states: expected a list of at least one state";
        return nullptr;
    }
    // Holds one entry per state, at the same index as in _states.
    std::vector<std::vector<PendingTransition>> stateTransitions;
    for (std::size_t i = 0; i < json["states"].size(); ++i) {
        const Json& s = json["states"][i];
        const std::string at = "states[" + std::to_string(i) + "]";
        if (!s.is_object()) {
            error = at + ": expected an object";
            return nullptr;
        }
        AnimatorState state;
        if (!ReadString(s, "name", state.name, at, error, true)) return nullptr;
        // The state itself is not in the list yet, so only earlier ones can match. Names must be
        // unique because transitions and Play find states by them.
        if (controller->FindState(state.name) >= 0) {
            error = at + ".name: a second state named '" + state.name + "'";
            return nullptr;
        }
        // Below 0 stands for "not given", so a negative length in the data is also replaced by the
        // natural one, while 0 is kept.
        float length = -1;
        if (!ReadNumber(s, "fps", state.fps, at, error) || !ReadNumber(s, "length", length, at, error) ||
            !ReadString(s, "framesTarget", state.framesTarget, at, error, false))
            return nullptr;
        // The natural length below divides by fps, so 0 must not get through.
        if (state.fps <= 0) {
            error = at + ".fps: must be above 0";
            return nullptr;
        }
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) {
                error = at + ".loop: expected true or false";
                return nullptr;
            }
            state.loop = s["loop"].get<bool>();
        }
        if (s.contains("frames")) {
            if (!s["frames"].is_array()) {
                error = at + ".frames: expected a list of picture paths";
                return nullptr;
            }
            for (std::size_t f = 0; f < s["frames"].size(); ++f) {
                if (!s["frames"][f].is_string()) {
                    error = at + ".frames[" + std::to_string(f) + "]: expected a picture path";
                    return nullptr;
                }
                // A null from the loader is stored too, so that the later frames keep their
                // numbers and the length does not shrink.
                state.frames.push_back(loadSprite(s["frames"][f].get<std::string>()));
            }
        }
        if (s.contains("curves")) {
            if (!s["curves"].is_array()) {
                error = at + ".curves: expected a list";
                return nullptr;
            }
            for (std::size_t c = 0; c < s["curves"].size(); ++c) {
                PropertyCurve curve;
                if (!ReadCurve(s["curves"][c], at + ".curves[" + std::to_string(c) + "]", curve, error)) return nullptr;
                state.curves.push_back(std::move(curve));
            }
        }
        // Six frames at 12 fps last 0.5 seconds; a curve whose last key is at 0.8 stretches the
        // state to 0.8. The last key is the latest because ReadCurve has sorted them.
        float natural = static_cast<float>(state.frames.size()) / state.fps;
        for (const auto& curve : state.curves) natural = std::max(natural, curve.keys.back().time);
        state.length = length >= 0 ? length : natural;
        // Added even for a state without transitions, or the entries after it would belong to the
        // wrong states.
        stateTransitions.emplace_back();
        if (!ReadTransitions(s, "transitions", at, stateTransitions.back(), error)) return nullptr;
        controller->_states.push_back(std::move(state));
    }
    std::vector<PendingTransition> anyState;
    if (!ReadTransitions(json, "anyState", "", anyState, error)) return nullptr;

    auto resolve = [&](const std::vector<PendingTransition>& pending, std::vector<StateTransition>& out) {
        for (const auto& p : pending) {
            const int to = controller->FindState(p.to);
            if (to < 0) return Fail(error, p.where + ".to: no state named '" + p.to + "'");
            // The same NameId that Animator::TriggerId makes, so a trigger set by name matches
            // this transition.
            out.push_back({NameId(p.trigger), p.trigger, to});
        }
        return true;
    };
    // Runs only after the last state is stored, so forward references and transitions from a state
    // to itself both resolve.
    for (std::size_t i = 0; i < stateTransitions.size(); ++i)
        if (!resolve(stateTransitions[i], controller->_states[i].transitions)) return nullptr;
    if (!resolve(anyState, controller->_anyState)) return nullptr;

    // Without this field the index stays 0, which is valid because an empty list of states was
    // refused above.
    if (json.contains("defaultState")) {
        std::string name;
        if (!ReadString(json, "defaultState", name, "", error, true)) return nullptr;
        controller->_defaultState = controller->FindState(name);
        if (controller->_defaultState < 0) {
            error = "defaultState: no state named '" + name + "'";
            return nullptr;
        }
    }
    return controller;
}

}  // namespace Fennick::Platform
