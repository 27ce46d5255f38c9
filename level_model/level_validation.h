// Checks a level record against its world before anything uses it: ids inside the world's lists,
// cells inside MapSize and named once per group, each list of a group at least as long as its ids
// (longer lists are allowed: their extra entries are ignored and noted), stages 0 to 2,
// cards with an active cell, exactly one start and one end point. The game's level loading and
// the level tool share it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game_data/json_fields.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"
#include "platform/storage.h"

namespace Fennick::Level {

// Maps wider or taller than this are refused as absurd.
inline constexpr int MaxMapSide = 64;
// Level files (and the editor's recovery file) larger than this are refused before they are read.
inline constexpr std::size_t MaxLevelFileBytes = 1u << 20;

// Playable: everything above. Draft: a level still being made in the editor, which may lack its
// start or end point and hold a card with no rune yet.
enum class LevelCheck { Playable, Draft };

// The first problem found, field and index named ("LeveLObjPos[3]"), or none. A group whose
// partner list is longer than its ids adds one note to warnings.
std::optional<JsonProblem> ValidateLevel(const LevelSave& level, const Framework::WorldSetting& world,
                                         std::vector<JsonProblem>* warnings = nullptr,
                                         LevelCheck check = LevelCheck::Playable);

// Cuts every partner list to the length of its ids, as the level is set up.
void DropUnpairedEntries(LevelSave& level);

// Parses and validates text, then drops unpaired entries; on a refusal error is "file: field:
// what"; the notes of a valid file go to warnings as "file: field: what".
bool ReadValidLevel(const std::string& text, const std::string& file, const Framework::WorldSetting& world,
                    LevelSave& out, std::string& error, std::vector<std::string>* warnings = nullptr);

// Reads the file at path under storage's data folder (the content root), then as above.
bool LoadValidLevel(const Platform::Storage& storage, const std::string& path, const Framework::WorldSetting& world,
                    LevelSave& out, std::string& error, std::vector<std::string>* warnings = nullptr);

}  // namespace Fennick::Level
