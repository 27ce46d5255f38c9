// The explosions of the third world, on the board: after a card every plant and block at the
// explode stage that has not exploded yet explodes and hits its four neighbours. A plant hit
// shrinks a stage (off the map below stage 0), a block hit turns into a plant. An object counts
// as exploded while it stays at the explode stage.
#pragma once

#include <vector>

#include "core/int2.h"

namespace Fennick::Level {

class Board;

struct ExplosionRule {
    int explodeStage = 0;
    int blockExplodeGeneratePlantId = 0;  // an entry of the world's object list
    int blockExplodeGeneratePlantStage = 0;
};

// What a hit did to the object of a cell.
struct ExplosionHit {
    enum class Kind { Shrink, Replace };
    Int2 cell;
    Kind kind = Kind::Shrink;
};

// Objects that left the explode stage no longer count as exploded.
void ForgetLeftExplodeStage(Board& board, const ExplosionRule& rule);

// The plants and blocks at the explode stage not exploded yet, column by column, each column top
// to bottom; they are marked exploded.
void StartExplosions(Board& board, const ExplosionRule& rule, std::vector<Int2>& exploding);

// The two above in one walk over the board (each looks at a cell's own state alone): the same
// board and exploding list.
void ForgetAndStartExplosions(Board& board, const ExplosionRule& rule, std::vector<Int2>& exploding);

// The hits of the exploding objects, in their order, each on its left, right, upper and lower
// neighbour; an exploding object is not hit. The hits, in order, go to hits (cleared first).
void HitNeighbours(Board& board, const ExplosionRule& rule, const std::vector<Int2>& exploding,
                   std::vector<ExplosionHit>& hits);

// After an undo: every object at the explode stage counts as exploded.
void MarkExplodeStageExploded(Board& board, const ExplosionRule& rule);

// One turn of the rule: the explosions and their hits.
void Explode(Board& board, const ExplosionRule& rule);

}  // namespace Fennick::Level
