// Checks a level record against its world before anything uses it: ids inside the world's lists,
// cells inside MapSize and named once per group, parallel lists of equal length, stages 0 to 2,
// cards with an active cell, exactly one start and one end point. The game's level loading and
// the level tool share it.
#pragma once

#include <optional>
#include <string>

#include "game_data/json_fields.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"
#include "platform/storage.h"

namespace Fennick::Level {

// Maps wider or taller than this are refused as absurd.
inline constexpr int MaxMapSide = 64;

// The first problem found, field and index named ("LeveLObjPos[3]"), or none.
std::optional<JsonProblem> ValidateLevel(const LevelSave& level, const Framework::WorldSetting& world);

// Parses and validates text; on a refusal error is "file: field: what".
bool ReadValidLevel(const std::string& text, const std::string& file, const Framework::WorldSetting& world,
                    LevelSave& out, std::string& error);

// Reads the file at path under storage's data folder (the content root), then as above.
bool LoadValidLevel(const Platform::Storage& storage, const std::string& path, const Framework::WorldSetting& world,
                    LevelSave& out, std::string& error);

}  // namespace Fennick::Level
