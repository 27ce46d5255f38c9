// The river of the second world, on the board: every object standing on a river tile moves one
// cell along the tile's current per step, onto a free river cell.
#pragma once

#include <vector>

#include "core/int2.h"

namespace Fennick::Level {

class Board;

struct RiverRule {
    std::vector<int> leftTiles;   // tile ids flowing to x - 1
    std::vector<int> rightTiles;  // x + 1
    std::vector<int> upTiles;     // y - 1, the row above
    std::vector<int> downTiles;   // y + 1, the row below
    int maxFlowStep = 0;          // steps per turn

    bool IsRiver(int tileId) const;
    // The cell the current of a river tile at c leads to; the tile must be a river tile.
    Int2 FlowTarget(int tileId, Int2 c) const;
};

// One object's move of a flow step.
struct CellMove {
    Int2 from;
    Int2 to;
};

// One flow step: cells are taken column by column, each column top to bottom; an object whose
// way is held by an object that can still move lets it move first, so a line flowing into one
// free cell moves together. Each object moves at most once. The moves, in the order they were
// made, go to moves (cleared first).
void RiverFlowStep(Board& board, const RiverRule& rule, std::vector<CellMove>& moves);
// The same with the step's marks kept in marks between calls. With riverCells (every cell whose
// tile is a river tile, column by column, each column top to bottom, as a caller whose tiles stay
// keeps them) no other cell is looked at: the same moves.
void RiverFlowStep(Board& board, const RiverRule& rule, std::vector<CellMove>& moves, std::vector<char>& marks,
                   const std::vector<Int2>* riverCells = nullptr);

}  // namespace Fennick::Level
