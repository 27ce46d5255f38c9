// Shortest winning move list of a level, searched breadth first through the real game.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/runegrove_levels/played_level.h"

namespace Fennick::Tools {

struct SolveResult {
    bool found = false;
    std::vector<Move> moves;        // a shortest winning list when found
    std::size_t states = 0;         // distinct states reached (the start included)
    std::size_t played = 0;         // moves played through the game
    std::size_t firstMoveWins = 0;  // distinct first moves that win at once
};

// Narrower searches, for a designer asking whether turning or order matter in a level.
struct SolveOptions {
    bool unturned = false;  // every card at angle 0
    bool inOrder = false;   // cards played in the hand's order (some may be skipped)
};

// level: started and WithoutEndOfGame. Goes back with the game's undo, never reloads.
SolveResult Solve(PlayedLevel& level, SolveOptions options = {});

}  // namespace Fennick::Tools
