/*
 * Gives fresh uids to levels that lack one, drawing from a seeded random engine or a caller's
 * source.
 */
#include "game_data/world_settings.h"

#include <random>
#include <unordered_set>

namespace Fennick::Framework {

void WorldSettings::GenerateLevelUid() {
    std::random_device seed;
    std::mt19937 engine(seed());
    std::uniform_int_distribution<int> uniform(1, MaxUid);
    GenerateLevelUid([&] { return uniform(engine); });
}

void WorldSettings::GenerateLevelUid(const std::function<int()>& draw) {
    std::unordered_set<int> used;
    // All worlds are scanned before the first draw, so a new uid cannot match one held by a later
    // level.
    for (const WorldSetting& world : _settings)
        for (const LevelSetting& level : world._levels)
            if (level.Uid() >= 1) used.insert(level.Uid());
    for (WorldSetting& world : _settings) {
        for (LevelSetting& level : world._levels) {
            if (level.Uid() >= 1) continue;
            // The source must eventually yield an unused value, or the redraw loop never ends.
            int uid = draw();
            while (used.contains(uid)) uid = draw();
            level.SetUid(uid);
            used.insert(uid);
        }
    }
}

}  // namespace Fennick::Framework
