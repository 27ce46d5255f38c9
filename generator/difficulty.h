// How hard a level plays, from what a player meets: how often random play wins, how many
// shortest wins there are, whether the order and the turning of the cards matter, and how many
// positions can no longer be won. Score() folds them into one number that rises with difficulty;
// the level tool's check keeps each world's last levels in rising order by it, the generator
// filters by it and the daily puzzle climbs by it through the week.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/int2.h"
#include "game_data/level_save.h"

namespace Fennick::Framework {
class WorldSetting;
}

namespace Fennick::Generator {

struct MeasureOptions {
    std::size_t maxPositions = 200'000;  // of the whole search for shortest wins and lost positions
};

struct Difficulty {
    std::size_t states = 0;  // the solver's states explored before its first win
    int cards = 0;           // in a shortest win; 0 when there is none
    // The chance that a random player wins: each turn a random card of those that fit, a random
    // turn of those that fit, a random place; found exactly, not by sampling.
    double winShare = 0;
    std::size_t shortestWins = 0;    // distinct shortest wins (as sequences of positions)
    bool orderMatters = false;       // no win in the hand's order
    bool turningMatters = false;     // no win with every card unturned
    std::size_t positions = 0;       // positions reached with cards still in hand, the start included
    std::size_t lostPositions = 0;   // of those, the ones from which the level can no longer be won
    bool complete = true;            // false: the search met maxPositions; the counts are partial
    std::vector<Int2> trapsRunInto;  // the traps some card sequence leads the fox into

    // The one number: 0 for a level random play always wins, rising as random play wins less often
    // (the largest part), with the order and the turning mattering, with fewer shortest wins and
    // with a larger share of positions that can no longer be won.
    int Score() const;
    // "measure 57: 1 in 200 random plays win, 2 shortest wins, order matters, turning matters,
    // 140 of 300 positions lost"
    std::string Text() const;
};

Difficulty MeasureDifficulty(const Level::LevelSave& save, const Framework::WorldSetting& world,
                             const MeasureOptions& options = {});

}  // namespace Fennick::Generator
