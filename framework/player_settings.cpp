/*
 * Keeps the volumes within 0 to 1 and carries the settings to JSON text and back. FromJson starts
 * from default settings and lets ReadVolume and ReadFlag overwrite what the text holds. The first
 * bad key stops the reading with its reason, and the caller's settings are replaced only at the
 * end.
 */
#include "framework/player_settings.h"

#include <algorithm>

#include "platform/json.h"

namespace Fennick::Framework {

using Platform::Json;

void PlayerSettings::SetMusicVolume(float v) { _musicVolume = std::clamp(v, 0.0f, 1.0f); }
void PlayerSettings::SetSoundVolume(float v) { _soundVolume = std::clamp(v, 0.0f, 1.0f); }

std::string PlayerSettings::ToJson() const {
    Json j = Json::object();
    // The chosen volume, not the heard one: a player who muted at 0.4 gets 0.4 back on unmuting,
    // even after a restart.
    j["musicVolume"] = _musicVolume;
    j["soundVolume"] = _soundVolume;
    j["muteAll"] = _muteAll;
    j["reducedMotion"] = _reducedMotion;
    j["startingVideoSeen"] = _startingVideoSeen;
    j["startingVideoAtLaunch"] = _startingVideoAtLaunch;
    return Platform::DumpCompact(j);
}

namespace {

bool ReadVolume(const Json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    // An absent key is a success that leaves out alone, which is how the default survives.
    if (it == j.end()) return true;
    if (!it->is_number()) {
        error = std::string(key) + " is not a number";
        return false;
    }
    const double v = it->get<double>();
    // Out of range is refused here, not clamped as in the setters. The test runs on the double,
    // before narrowing: 1.00000001 is refused although it would round to 1.0f. Negating the whole
    // range also turns away a NaN.
    if (!(v >= 0.0 && v <= 1.0)) {
        error = std::string(key) + " holds " + it->dump() + ", which is not a volume from 0 to 1";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadFlag(const Json& j, const char* key, bool& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // Only a JSON boolean will do: 0, 1 and "true" are refused.
    if (!it->is_boolean()) {
        error = std::string(key) + " is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

}  // namespace

bool PlayerSettings::FromJson(const std::string& text, PlayerSettings& out, std::string& error) {
    Json j;
    if (!Platform::ParseJson(text, j, error)) return false;
    if (!j.is_object()) {
        error = "the settings are not a JSON object";
        return false;
    }
    PlayerSettings s;
    if (!ReadVolume(j, "musicVolume", s._musicVolume, error) || !ReadVolume(j, "soundVolume", s._soundVolume, error) ||
        !ReadFlag(j, "muteAll", s._muteAll, error) || !ReadFlag(j, "reducedMotion", s._reducedMotion, error) ||
        !ReadFlag(j, "startingVideoSeen", s._startingVideoSeen, error) ||
        !ReadFlag(j, "startingVideoAtLaunch", s._startingVideoAtLaunch, error))
        return false;
    out = s;
    return true;
}

}  // namespace Fennick::Framework
