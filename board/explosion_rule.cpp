/*
 * Plays one turn of explosions on a board: marks are cleared, new explosions are listed and
 * marked, then their neighbours are hit. The exploded mark carries over between turns and keeps an
 * object resting at the explode stage from going off again. The list is fixed before the first
 * hit, so an object that a hit brings to the explode stage waits for the next turn.
 */
#include "board/explosion_rule.h"

#include <algorithm>
#include <cstdint>

#include "board/board.h"

namespace Fennick::Level {

using Obj::LevelObjType;

namespace {

// Plants and blocks that reached the explode stage and are not exploding yet.
bool StartsExploding(const Board::Cell& cell, const ExplosionRule& rule) {
    if (cell.obj < 0 || cell.stage != rule.explodeStage || cell.exploded) return false;
    return cell.type == static_cast<std::int8_t>(LevelObjType::Plant) ||
           cell.type == static_cast<std::int8_t>(LevelObjType::Block);
}

}  // namespace

void ForgetLeftExplodeStage(Board& board, const ExplosionRule& rule) {
    const int width = board.Size().x;
    const std::vector<Board::Cell>& cells = board.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].exploded && cells[i].stage != rule.explodeStage)
            board.SetExploded({static_cast<int>(i) % width, static_cast<int>(i) / width}, false);
}

void StartExplosions(Board& board, const ExplosionRule& rule, std::vector<Int2>& exploding) {
    exploding.clear();
    const Int2 size = board.Size();
    const std::vector<Board::Cell>& cells = board.Cells();
    // Columns go outermost because HitNeighbours follows this list's order.
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const Board::Cell& cell = cells[static_cast<std::size_t>(y * size.x + x)];
            if (StartsExploding(cell, rule)) exploding.push_back({x, y});
        }
    }
    for (const Int2 c : exploding) board.SetExploded(c, true);
}

void ForgetAndStartExplosions(Board& board, const ExplosionRule& rule, std::vector<Int2>& exploding) {
    exploding.clear();
    const Int2 size = board.Size();
    const std::vector<Board::Cell>& cells = board.Cells();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const Board::Cell& cell = cells[static_cast<std::size_t>(y * size.x + x)];
            // One walk is enough: a mark is cleared only off the explode stage, where the cell
            // cannot start exploding either.
            if (cell.exploded && cell.stage != rule.explodeStage) board.SetExploded({x, y}, false);
            if (StartsExploding(cell, rule)) exploding.push_back({x, y});
        }
    }
    for (const Int2 c : exploding) board.SetExploded(c, true);
}

void HitNeighbours(Board& board, const ExplosionRule& rule, const std::vector<Int2>& exploding,
                   std::vector<ExplosionHit>& hits) {
    hits.clear();
    auto hit = [&](Int2 c) {
        // Only this turn's explosions are spared; an object marked in an earlier turn can still be
        // hit.
        if (!board.HasObj(c) || std::find(exploding.begin(), exploding.end(), c) != exploding.end()) return;
        if (board.Is(c, LevelObjType::Plant)) {
            // Two exploding neighbours hit twice: a plant at stage 1 drops to 0, then leaves the
            // board, and hits lists its cell both times.
            board.Perform(c, Rune::RuneType::Negative);
            hits.push_back({c, ExplosionHit::Kind::Shrink});
        } else if (board.Is(c, LevelObjType::Block)) {
            board.Remove(c);
            board.Place(c, rule.blockExplodeGeneratePlantId, rule.blockExplodeGeneratePlantStage);
            hits.push_back({c, ExplosionHit::Kind::Replace});
        }
    };
    for (const Int2 c : exploding) {
        hit({c.x - 1, c.y});
        hit({c.x + 1, c.y});
        hit({c.x, c.y - 1});
        hit({c.x, c.y + 1});
    }
}

void MarkExplodeStageExploded(Board& board, const ExplosionRule& rule) {
    const Int2 size = board.Size();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (board.HasObj({x, y}) && board.Stage({x, y}) == rule.explodeStage) board.SetExploded({x, y}, true);
}

void Explode(Board& board, const ExplosionRule& rule) {
    // Without this, a marked plant raised by a card and shrunk back by a hit would keep its old
    // mark and not explode next turn.
    ForgetLeftExplodeStage(board, rule);
    std::vector<Int2> exploding;
    StartExplosions(board, rule, exploding);
    std::vector<ExplosionHit> hits;
    if (!exploding.empty()) HitNeighbours(board, rule, exploding, hits);
    // Hits can shrink plants marked in earlier turns; their marks go now, so that a later card
    // bringing them back lets them explode again.
    ForgetLeftExplodeStage(board, rule);
}

}  // namespace Fennick::Level
