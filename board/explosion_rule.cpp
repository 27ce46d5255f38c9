/*
 * Plays one turn of explosions on the board. Explode first drops outdated exploded marks, then
 * StartExplosions collects and marks the new ones, HitNeighbours applies their hits, and the marks
 * are tidied once more. The marks live in the board's cells between turns and keep an object from
 * exploding again while it stays at the explode stage.
 */
#include "board/explosion_rule.h"

#include <algorithm>

#include "board/board.h"

namespace Fennick::Level {

using Obj::LevelObjType;

void ForgetLeftExplodeStage(Board& board, const ExplosionRule& rule) {
    const Int2 size = board.Size();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (board.Exploded({x, y}) && board.Stage({x, y}) != rule.explodeStage) board.SetExploded({x, y}, false);
}

void StartExplosions(Board& board, const ExplosionRule& rule, std::vector<Int2>& exploding) {
    exploding.clear();
    const Int2 size = board.Size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const Int2 c{x, y};
            if (!board.HasObj(c) || board.Stage(c) != rule.explodeStage || board.Exploded(c)) continue;
            if (!board.Is(c, LevelObjType::Plant) && !board.Is(c, LevelObjType::Block)) continue;
            exploding.push_back(c);
        }
    }
    for (const Int2 c : exploding) board.SetExploded(c, true);
}

void HitNeighbours(Board& board, const ExplosionRule& rule, const std::vector<Int2>& exploding,
                   std::vector<ExplosionHit>& hits) {
    hits.clear();
    auto hit = [&](Int2 c) {
        // Off the map HasObj is false, so border cells need no check of their own.
        if (!board.HasObj(c) || std::find(exploding.begin(), exploding.end(), c) != exploding.end()) return;
        if (board.Is(c, LevelObjType::Plant)) {
            // Hits add up: a plant at stage 2 between two exploding cells drops to 1, then to 0,
            // and a third hit removes it.
            board.Perform(c, Rune::RuneType::Negative);
            hits.push_back({c, ExplosionHit::Kind::Shrink});
        } else if (board.Is(c, LevelObjType::Block)) {
            // The block goes first, so an id that Place refuses leaves the cell empty. A later hit
            // in the same turn meets whatever object now stands here.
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
    ForgetLeftExplodeStage(board, rule);
    std::vector<Int2> exploding;
    StartExplosions(board, rule, exploding);
    std::vector<ExplosionHit> hits;
    if (!exploding.empty()) HitNeighbours(board, rule, exploding, hits);
    // An object that exploded in an earlier turn can be hit now. With explode stage 2 it drops to
    // 1 and loses its mark here; otherwise a rise back to 2 before the next turn would leave it
    // marked and unable to explode.
    ForgetLeftExplodeStage(board, rule);
}

}  // namespace Fennick::Level
