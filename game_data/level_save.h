// The level record and its file form: compact JSON, keys in field order (the capital L of
// LeveLObjID and LeveLObjPos included), read tolerantly.
#pragma once

#include <string>
#include <vector>

#include "core/int2.h"
#include "core/vec3.h"
#include "game_data/json_fields.h"
#include "game_data/rune_card_record.h"

namespace Fennick::Level {

struct LevelSave {
    Int2 MapSize{};
    std::vector<int> TileID;
    std::vector<Int2> TilePos;
    std::vector<int> LeveLObjID;
    std::vector<int> LevelObjStage;
    std::vector<Int2> LeveLObjPos;
    std::vector<int> BackgroundObjID;
    std::vector<Vec3> BackgroundObjPos;
    std::vector<Rune::RuneCardRecord> RuneCards;
    int BackgroundId = 0;
};

// Larger texts are refused before parsing; no level comes near it.
inline constexpr std::size_t MaxLevelTextBytes = 1u << 20;

Json LevelSaveToJson(const LevelSave& level);
// One line, no white space between tokens, plain ASCII.
std::string WriteLevelSave(const LevelSave& level);

// Accepts any white space, any key order, unknown keys (ignored) and missing keys (defaults).
// Refuses malformed or oversized text, wrong value types, deep nesting and cards that do not
// hold nine rune types of 0 to 2; out stays untouched then, and problem says why.
bool ReadLevelSave(const std::string& text, LevelSave& out, JsonProblem& problem);
bool LevelSaveFromJson(const Json& json, LevelSave& out, JsonProblem& problem);

}  // namespace Fennick::Level
