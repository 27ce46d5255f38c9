// The unlock rules: a new save from the catalogue's defaults, a first win, the two unlock
// shortcuts and the reset. Plain rules over the save and the catalogue; the game manager calls
// them and writes the file.
#pragma once

#include <optional>

#include "framework/player_save.h"
#include "game_data/world_settings.h"

namespace Fennick::Framework {

namespace Progression {

// Every DefaultUnlock world with the leading run of its DefaultUnlock levels; every
// DefaultComplete world completed; language 0.
PlayerSave NewSave(const WorldSettings& worlds);

bool IsLevelUnlock(const WorldSettings& worlds, const PlayerSave& save, int worldIndex, int levelIndex);
bool IsLevelComplete(const WorldSettings& worlds, const PlayerSave& save, int worldIndex, int levelIndex);

struct Completion {
    bool changed = false;         // false: a repeated win, nothing to write
    bool worldCompleted = false;  // the win completed the world just now
    int worldOpened = -1;         // the world this win opened, if any
};
// The win of level levelIndex of world worldIndex.
Completion CompleteLevel(const WorldSettings& worlds, PlayerSave& save, int worldIndex, int levelIndex);
// A save read from a file may hold wins from before levels were added to the game: the levels
// that follow each won level, as its first win opens them, are opened. Returns how many.
int OpenLevelsAfterWins(const WorldSettings& worlds, PlayerSave& save);
void UnlockAllLevel(const WorldSettings& worlds, PlayerSave& save);

struct LevelPlace {
    int world = 0;
    int level = 0;
    bool operator==(const LevelPlace&) const = default;
};
// Where Continue leads: the first open level not yet won of the furthest open world (of an earlier
// world when that one has none left); none when every open level is won.
std::optional<LevelPlace> ContinueLevel(const WorldSettings& worlds, const PlayerSave& save);
void UnlockEverything(const WorldSettings& worlds, PlayerSave& save);

}  // namespace Progression

}  // namespace Fennick::Framework
