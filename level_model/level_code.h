// A level code: one level whole (its world, title, map, tiles, objects, stages, decorations and
// hand) as a short printable text that survives a URL fragment and a chat message:
//
//     RG1.W.DATA.CHECK
//
// "RG" is the tag, 1 the version, W the world's index in the catalogue, DATA the level in a
// compact binary form written in base64url (A-Z a-z 0-9 - _, no padding) and CHECK six base64url
// characters of the CRC-32 of everything before its dot. The data grows with the level: a full
// 5 x 5 map with a few objects and three cards is about 110 characters.
//
// Decoding is for text from outside the program: it refuses (with a message, never a crash) a
// text that is not a code, a damaged one, another world's when a world is asked for, and a level
// that the level file reader or the validator refuses, with the same message as a file would get
// ("code: LeveLObjID: no end point (id 1)"). Sizes are checked before anything is allocated.
// Nothing is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game_data/level_save.h"
#include "game_data/world_settings.h"

namespace Fennick::Level {

inline constexpr std::string_view LevelCodeTag = "RG";
inline constexpr int LevelCodeVersion = 1;
// Longer texts are refused before they are read; a full 64 x 64 map stays below it.
inline constexpr std::size_t MaxLevelCodeChars = 32768;
// A title becomes a file name in the player's level folder.
inline constexpr std::size_t MaxLevelTitleBytes = 64;
// The name messages give the code in place of a file name.
inline constexpr const char* LevelCodeName = "code";

struct LevelCode {
    int world = 0;
    std::string title;
    LevelSave level;
};

// Any record can be written; only a valid one decodes. The decoded level then formats
// (WriteLevelSave) byte for byte as this one.
std::string EncodeLevelCode(int world, std::string_view title, const LevelSave& level);

// text may carry white space (a code broken over lines) and a link's "#level=" before it.
// expectedWorld: the world the code must be of, or -1 for the one it names. On a refusal out is
// untouched and error says why ("code: ..."); the notes of a valid level go to warnings.
bool DecodeLevelCode(std::string_view text, const Framework::WorldSettings& worlds, int expectedWorld, LevelCode& out,
                     std::string& error, std::vector<std::string>* warnings = nullptr);

// A code around raw level data with a right checksum: for tests and fuzzing seeds that need a
// damaged body the checksum does not catch.
std::string WrapLevelCodeData(int world, std::string_view data);
// The binary level data of a code that EncodeLevelCode wrote (for the same tests).
std::string LevelCodeData(std::string_view title, const LevelSave& level);

}  // namespace Fennick::Level
