#include "framework/player_save.h"

#include "platform/json.h"
#include "platform/log.h"

namespace Fennick::Framework {

using Platform::Json;

std::string PlayerSave::ToJson() const {
    Json j = Json::object();
    j["_completedLevels"] = _completedLevels;
    j["_unlockedLevels"] = _unlockedLevels;
    j["_completedWorlds"] = _completedWorlds;
    j["_unlockedWorlds"] = _unlockedWorlds;
    j["_language"] = static_cast<int>(_language);
    return Platform::DumpCompact(j);
}

namespace {
bool ReadList(const Json& j, const char* key, const std::vector<int>& fallback, std::vector<int>& out,
              std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_array()) {
        error = std::string(key) + " is not a list";
        return false;
    }
    out.clear();
    for (const auto& v : *it) {
        if (!v.is_number_integer()) {
            error = std::string(key) + " holds a value that is not a whole number";
            return false;
        }
        out.push_back(v.get<int>());
    }
    return true;
}
}  // namespace

bool PlayerSave::FromJson(const std::string& text, const PlayerSave& fallback, PlayerSave& out, std::string& error) {
    Json j;
    if (!Platform::ParseJson(text, j, error)) return false;
    if (!j.is_object()) {
        error = "the save is not a JSON object";
        return false;
    }
    PlayerSave save;
    if (!ReadList(j, "_completedLevels", fallback._completedLevels, save._completedLevels, error) ||
        !ReadList(j, "_unlockedLevels", fallback._unlockedLevels, save._unlockedLevels, error) ||
        !ReadList(j, "_completedWorlds", fallback._completedWorlds, save._completedWorlds, error) ||
        !ReadList(j, "_unlockedWorlds", fallback._unlockedWorlds, save._unlockedWorlds, error)) {
        return false;
    }
    save._language = fallback._language;
    if (auto it = j.find("_language"); it != j.end()) {
        if (!it->is_number_integer()) {
            error = "_language is not a whole number";
            return false;
        }
        if (auto language = LanguageFromValue(it->get<long long>())) {
            save._language = *language;
        } else {
            Platform::Log::Warn("save: language {} is not one of the five; using {}", it->get<long long>(),
                                LanguageName(fallback._language));
        }
    }
    out = std::move(save);
    return true;
}

}  // namespace Fennick::Framework
