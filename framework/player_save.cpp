#include "framework/player_save.h"

#include <cstdint>
#include <limits>
#include <unordered_set>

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
    // Only once there is a streak: a save without one keeps the five keys it always had.
    if (_dailyLastWon > 0) {
        j["_dailyStreak"] = _dailyStreak;
        j["_dailyLastWon"] = _dailyLastWon;
    }
    return Platform::DumpCompact(j);
}

bool PlayerSave::WinDaily(int day) {
    if (day <= 0 || day == _dailyLastWon) return false;
    _dailyStreak = day == _dailyLastWon + 1 ? _dailyStreak + 1 : 1;
    _dailyLastWon = day;
    return true;
}

namespace {

// The lists are sets: a repeated value is dropped, so that no rule counts it twice.
bool ReadList(const Json& j, const char* key, long long lowest, const std::vector<int>& fallback, std::vector<int>& out,
              std::string& error) {
    auto it = j.find(key);
    // Missing is not the same as empty: an absent list copies the fallback's, but [] is kept as an
    // empty list.
    if (it == j.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_array()) {
        error = std::string(key) + " is not a list";
        return false;
    }
    out.clear();
    std::unordered_set<int> seen;
    for (const auto& v : *it) {
        if (!v.is_number_integer()) {
            error = std::string(key) + " holds a value that is not a whole number";
            return false;
        }
        // Checked before any narrowing: 4294967297 is not 1.
        constexpr std::int64_t highest = std::numeric_limits<int>::max();
        // The unsigned branch needs no lower check because lowest is never above 0. 3000000000
        // exceeds 2147483647 and is refused; -1 passes for a level uid but not for a world index.
        const bool inRange = v.is_number_unsigned()
                                 ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                                 : v.get<std::int64_t>() >= lowest && v.get<std::int64_t>() <= highest;
        if (!inRange) {
            error = std::string(key) + " holds " + v.dump() + ", which is not a " +
                    (lowest < 0 ? "level uid" : "world index");
            return false;
        }
        // The first occurrence keeps its place: [3, 5, 3] becomes 3, 5.
        if (seen.insert(v.get<int>()).second) out.push_back(v.get<int>());
    }
    return true;
}

constexpr long long AnyUid = std::numeric_limits<int>::min();
constexpr long long AnyIndex = 0;

}  // namespace

bool PlayerSave::FromJson(const std::string& text, const PlayerSave& fallback, PlayerSave& out, std::string& error) {
    Json j;
    if (!Platform::ParseJson(text, j, error)) return false;
    if (!j.is_object()) {
        error = "the save is not a JSON object";
        return false;
    }
    PlayerSave save;
    if (!ReadList(j, "_completedLevels", AnyUid, fallback._completedLevels, save._completedLevels, error) ||
        !ReadList(j, "_unlockedLevels", AnyUid, fallback._unlockedLevels, save._unlockedLevels, error) ||
        !ReadList(j, "_completedWorlds", AnyIndex, fallback._completedWorlds, save._completedWorlds, error) ||
        !ReadList(j, "_unlockedWorlds", AnyIndex, fallback._unlockedWorlds, save._unlockedWorlds, error)) {
        return false;
    }
    save._language = fallback._language;
    if (auto it = j.find("_language"); it != j.end()) {
        if (!it->is_number_integer()) {
            error = "_language is not a whole number";
            return false;
        }
        // Read as it stands: an unsigned value past the signed range is no language either.
        const bool tooLarge = it->is_number_unsigned() &&
                              it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        if (auto language = tooLarge ? std::nullopt : LanguageFromValue(it->get<long long>())) {
            save._language = *language;
        } else {
            // Only the language is lost: the progress in the file is the player's.
            Platform::Log::Warn("save: _language holds {}, which is not one of the five languages (0 to {}); using {}",
                                it->dump(), LanguageNames.size() - 1, LanguageName(fallback._language));
        }
    }
    // The streak is the player's too, but never worth refusing the progress for: a bad value reads as none.
    for (const auto& [key, field] :
         {std::pair{"_dailyStreak", &save._dailyStreak}, std::pair{"_dailyLastWon", &save._dailyLastWon}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
            it->get<std::int64_t>() <= std::numeric_limits<int>::max())
            *field = it->get<int>();
        else
            Platform::Log::Warn("save: {} holds {}, which is not a count of days; the daily streak starts again", key,
                                it->dump());
    }
    if (save._dailyLastWon == 0) save._dailyStreak = 0;
    out = std::move(save);
    return true;
}

}  // namespace Fennick::Framework
