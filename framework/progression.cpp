/*
 * Applies the unlock rules by editing the lists of a PlayerSave against the catalogue. Levels are
 * recorded by uid and worlds by their index in the catalogue, so moving a level keeps its progress
 * while reordering worlds shifts theirs. CompleteLevel records a win and then opens what follows
 * from it; OpenLevelsAfterWins repeats the level part for wins already in a save. Nothing here
 * writes a file, so callers must save the changed lists themselves.
 */
#include "framework/progression.h"

namespace Fennick::Framework::Progression {

namespace {
// Neither index is checked: callers must pass a world and a level that exist in the catalogue.
const LevelSetting& LevelAt(const WorldSettings& worlds, int worldIndex, int levelIndex) {
    return worlds.Settings()[static_cast<std::size_t>(worldIndex)].Levels()[static_cast<std::size_t>(levelIndex)];
}

// The levels a first win of levelIndex opens in its world; how many were not open yet.
int UnlockFollowing(const WorldSetting& world, PlayerSave& save, int levelIndex) {
    const auto& levels = world.Levels();
    const int levelCount = static_cast<int>(levels.size());
    int opened = 0;
    // The window counts places, not levels opened. With an UnlockLevelCount of 2, a win of level 3
    // looks at 4 and 5; if 4 is a challenge, only 5 opens and 6 stays locked. The second bound
    // stops the window at the world's last level.
    for (int k = levelIndex + 1; k <= levelIndex + world.UnlockLevelCount() && k < levelCount; ++k) {
        // A challenge opens with the world's completion, not with a win before it.
        if (levels[static_cast<std::size_t>(k)].Challenge()) continue;
        const int uid = levels[static_cast<std::size_t>(k)].Uid();
        if (Contains(save.UnlockedLevels(), uid)) continue;
        save.UnlockedLevels().push_back(uid);
        ++opened;
    }
    return opened;
}
}  // namespace

PlayerSave NewSave(const WorldSettings& worlds) {
    PlayerSave save;
    const auto& settings = worlds.Settings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const WorldSetting& world = settings[i];
        const int index = static_cast<int>(i);
        // Tested before the unlock flag, so a world can start completed and still be locked.
        if (world.DefaultComplete()) save.CompletedWorlds().push_back(index);
        if (!world.DefaultUnlock()) continue;
        save.UnlockedWorlds().push_back(index);
        // The leading run only: a flagged level after an unflagged one stays locked.
        for (const LevelSetting& level : world.Levels()) {
            if (!level.DefaultUnlock()) break;
            save.UnlockedLevels().push_back(level.Uid());
        }
    }
    return save;
}

bool IsLevelUnlock(const WorldSettings& worlds, const PlayerSave& save, int worldIndex, int levelIndex) {
    const LevelSetting& level = LevelAt(worlds, worldIndex, levelIndex);
    // A challenge's opening is derived from its world's completion and is not stored in the
    // unlocked list. It can also be open by uid, as after UnlockAllLevel.
    if (level.Challenge() && Contains(save.CompletedWorlds(), worldIndex)) return true;
    return Contains(save.UnlockedLevels(), level.Uid());
}

bool IsLevelComplete(const WorldSettings& worlds, const PlayerSave& save, int worldIndex, int levelIndex) {
    return Contains(save.CompletedLevels(), LevelAt(worlds, worldIndex, levelIndex).Uid());
}

Completion CompleteLevel(const WorldSettings& worlds, PlayerSave& save, int worldIndex, int levelIndex) {
    Completion result;
    const auto& settings = worlds.Settings();
    const WorldSetting& world = settings[static_cast<std::size_t>(worldIndex)];
    const int uid = LevelAt(worlds, worldIndex, levelIndex).Uid();
    // A repeated win leaves here, before any list is touched, so it opens nothing, even where the
    // catalogue has grown since; OpenLevelsAfterWins covers that case for levels.
    if (Contains(save.CompletedLevels(), uid)) return result;
    result.changed = true;
    // Recorded before the count below, which must include this win.
    save.CompletedLevels().push_back(uid);

    // The world's own levels: its challenges do not complete it.
    int completedHere = 0;
    // Counts entries of the save, so the list must hold no uid twice: with four levels, a repeated
    // uid would make three wins count as four and complete the world early. Wins from other worlds
    // match nothing here and add nothing.
    for (int done : save.CompletedLevels()) {
        for (const LevelSetting& level : world.Levels()) {
            if (level.Uid() == done && !level.Challenge()) {
                ++completedHere;
                break;
            }
        }
    }
    const int levelCount = world.LevelCountWithoutChallenges();
    result.worldCompleted = completedHere == levelCount && !Contains(save.CompletedWorlds(), worldIndex);

    const int next = worldIndex + 1;
    // At least, not exactly: if the requirement drops from 5 to 3 when four levels are won, the
    // next new win still opens the world. The bound on next keeps the last world from opening one
    // past the end, and must hold before settings is indexed with it.
    if (completedHere >= world.UnlockNextWorldRequiredLevelCount() && !Contains(save.UnlockedWorlds(), next) &&
        next < static_cast<int>(settings.size())) {
        save.UnlockedWorlds().push_back(next);
        result.worldOpened = next;
        // Every flagged level of the next world, not only a leading run, and without a check.
        for (const LevelSetting& level : settings[static_cast<std::size_t>(next)].Levels()) {
            if (level.DefaultUnlock()) save.UnlockedLevels().push_back(level.Uid());
        }
    }

    UnlockFollowing(world, save, levelIndex);

    if (result.worldCompleted) save.CompletedWorlds().push_back(worldIndex);
    return result;
}

// Adds levels only; worlds are neither opened nor completed. Opened levels are not won, so they
// open nothing further, and a second run on the same save returns 0.
int OpenLevelsAfterWins(const WorldSettings& worlds, PlayerSave& save) {
    int opened = 0;
    for (const WorldSetting& world : worlds.Settings()) {
        const auto& levels = world.Levels();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (Contains(save.CompletedLevels(), levels[i].Uid()))
                opened += UnlockFollowing(world, save, static_cast<int>(i));
        }
    }
    return opened;
}

void UnlockAllLevel(const WorldSettings& worlds, PlayerSave& save) {
    const auto& settings = worlds.Settings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        AddMissing(save.UnlockedWorlds(), static_cast<int>(i));
        // Challenges are included, so they open here without their world being completed.
        for (const LevelSetting& level : settings[i].Levels()) AddMissing(save.UnlockedLevels(), level.Uid());
    }
}

void UnlockEverything(const WorldSettings& worlds, PlayerSave& save) {
    const auto& settings = worlds.Settings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const int index = static_cast<int>(i);
        AddMissing(save.UnlockedWorlds(), index);
        AddMissing(save.CompletedWorlds(), index);
        for (const LevelSetting& level : settings[i].Levels()) AddMissing(save.UnlockedLevels(), level.Uid());
        for (const LevelSetting& level : settings[i].Levels()) AddMissing(save.CompletedLevels(), level.Uid());
    }
}

std::optional<LevelPlace> ContinueLevel(const WorldSettings& worlds, const PlayerSave& save) {
    const int count = static_cast<int>(worlds.Settings().size());
    // Walks back from the last world. If worlds 0 and 2 are open and 2 has no open level left to
    // win, world 1 is skipped as locked and the search goes on in world 0. Challenges count as
    // well once they are open.
    for (int w = count - 1; w >= 0; --w) {
        if (!Contains(save.UnlockedWorlds(), w)) continue;
        const int levels = static_cast<int>(worlds.Settings()[static_cast<std::size_t>(w)].Levels().size());
        for (int l = 0; l < levels; ++l) {
            if (IsLevelUnlock(worlds, save, w, l) && !IsLevelComplete(worlds, save, w, l)) return LevelPlace{w, l};
        }
    }
    return std::nullopt;
}

}  // namespace Fennick::Framework::Progression
