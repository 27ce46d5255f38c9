// The level generator: levels of a world that the solver proves winnable in exactly a number of
// cards, where both the order and the turning of the cards matter, unlike a list of levels to
// avoid and unlike each other, with the world's objects and rule, on a connected island of tiles
// with a few decorations beside it. The same options give the same levels on every machine.
#pragma once

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/int2.h"
#include "game_data/level_save.h"
#include "generator/difficulty.h"
#include "solver/card_move.h"

namespace Fennick::Framework {
class WorldSetting;
}

namespace Fennick::Generator {

struct GenerateOptions {
    int cards = 4;    // every level is won in exactly this many cards, and not in fewer
    Int2 size{6, 6};  // the map; the island of tiles lies inside it
    std::uint64_t seed = 1;
    int count = 1;                                        // levels wanted
    int minDifficulty = 0;                                // Difficulty::Score() at least this
    int maxDifficulty = std::numeric_limits<int>::max();  // and below this
    std::set<std::string> avoid;  // likeness keys (LikenessKey) of levels the new ones must not be like
    int maxAttempts = 20000;      // candidate levels tried in all before it stops with fewer levels
    // When maxAttempts candidates give fewer than count levels of that difficulty, the rest are the
    // closest to it of the levels that missed it: a caller bound by candidates still gets levels
    // of its cards, as near its range as those candidates came.
    bool closestIfShort = false;
};

struct GeneratedLevel {
    Level::LevelSave save;
    std::vector<Level::CardMove> solution;  // a shortest win
    Difficulty difficulty;
};

// Up to options.count levels, fewer when maxAttempts candidates did not yield them all; those of
// the asked difficulty first, then (closestIfShort) the closest of the others.
std::vector<GeneratedLevel> GenerateLevels(const Framework::WorldSetting& world, const GenerateOptions& options);

}  // namespace Fennick::Generator
