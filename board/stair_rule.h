// The stair step every world's turn ends with, on the board: the stairs beside the cells a card
// covered, each once, open (stage 0 to 1) or close (1 to 0).
#pragma once

#include <span>
#include <vector>

#include "core/int2.h"

namespace Fennick::Level {

class Board;

// The stairs on the orthogonal neighbours of the covered cells, each once, in the order the
// neighbours are first met (left, right, above, below of each covered cell in turn).
void StairsBeside(const Board& board, std::span<const Int2> covered, std::vector<Int2>& out);

// Each stair of the list to its other stage.
void ToggleStairs(Board& board, std::span<const Int2> stairs);

}  // namespace Fennick::Level
