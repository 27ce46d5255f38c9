// Whether a level's cards can lead the fox into a trap: a breadth-first search over every card,
// turn and release on a cell centre or grid line, apart from the solver's and the measure's own.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "game_data/level_obj_type.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"
#include "solver/card_move.h"
#include "solver/position.h"

namespace Fennick::Testing {

// What the search tells positions apart by: the board and the cards spent.
inline std::string StateKey(const Level::Position& position) {
    std::string key;
    for (const Level::Board::Cell& cell : position.board.Cells()) {
        key.push_back(static_cast<char>(cell.obj));
        key.push_back(static_cast<char>(cell.stage));
        key.push_back(cell.exploded ? '1' : '0');
    }
    for (const bool used : position.used) key.push_back(used ? '1' : '0');
    return key;
}

// A shortest move list from the level's start that ends with the fox in a trap; empty when no
// card sequence loses.
inline std::vector<Level::CardMove> ShortestLoss(const Level::LevelSave& save, const Framework::WorldSetting& world) {
    using Level::Position;
    const Level::TurnRule rule = Level::RuleOf(world);
    const Int2 size = save.MapSize;
    std::deque<std::pair<Position, std::vector<Level::CardMove>>> queue;
    queue.emplace_back(Position::Start(save, world), std::vector<Level::CardMove>{});
    std::set<std::string> seen{StateKey(queue.front().first)};
    while (!queue.empty()) {
        const auto [position, moves] = std::move(queue.front());
        queue.pop_front();
        for (int card = 0; card < static_cast<int>(position.cards.size()); ++card) {
            if (position.used[static_cast<std::size_t>(card)]) continue;
            for (int angle = 0; angle < 360; angle += 90) {
                for (int hy = 0; hy <= 2 * size.y; ++hy) {
                    for (int hx = 0; hx <= 2 * size.x; ++hx) {
                        const Level::CardMove move{
                            card, angle, {0.5f * static_cast<float>(hx), -0.5f * static_cast<float>(hy)}};
                        Position next = position;
                        Level::GameEndStatus status = Level::GameEndStatus::None;
                        if (!Level::PlayMove(next, move, rule, status) || !seen.insert(StateKey(next)).second) continue;
                        std::vector<Level::CardMove> longer = moves;
                        longer.push_back(move);
                        if (status == Level::GameEndStatus::Lose) return longer;
                        if (status == Level::GameEndStatus::None)
                            queue.emplace_back(std::move(next), std::move(longer));
                    }
                }
            }
        }
    }
    return {};
}

// Whether the level holds a trap at the start.
inline bool HasTrap(const Level::LevelSave& save, const Framework::WorldSetting& world) {
    const Level::Board board = Level::Board::FromSave(save, world);
    for (int y = 0; y < board.Size().y; ++y)
        for (int x = 0; x < board.Size().x; ++x)
            if (board.Is({x, y}, Level::Obj::LevelObjType::Trap)) return true;
    return false;
}

}  // namespace Fennick::Testing
