/*
 * Plays a level on plain data. PlayMove takes a free release point, snaps and checks it, and hands
 * the cells to PlayPlacement; a caller that already has allowed cells can call PlayPlacement
 * directly.
 */
#include "solver/position.h"

#include "board/route.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"
#include "world_rules/world_system.h"

namespace Fennick::Level {

Position Position::Start(const LevelSave& save, const Framework::WorldSetting& world) {
    Position position;
    position.board = Board::FromSave(save, world);
    // The rule sets its state on the filled board, so this follows FromSave and comes before any
    // card.
    RuleOf(world).StartOnBoard(position.board);
    position.cards = save.RuneCards;
    position.used.assign(save.RuneCards.size(), false);
    return position;
}

const WorldSystem& RuleOf(const Framework::WorldSetting& world) {
    static const WorldSystem base;
    // The shared base rule is static, so the returned reference stays valid after the call.
    return world.WorldSystem() != nullptr ? *world.WorldSystem() : base;
}

GameEndStatus PlayPlacement(Board& board, const Rune::TurnedPattern& pattern, std::span<const Int2> cells,
                            const WorldSystem& rule) {
    Rune::ApplyPatternOn(board, pattern, cells);
    rule.PlayOnBoard(board, cells);
    // Judged last, so that what the world's rule has just changed counts in the verdict.
    return EvaluateRoute(board).status;
}

bool PlayMove(Position& position, const CardMove& move, const WorldSystem& rule, GameEndStatus& status) {
    if (move.card < 0 || static_cast<std::size_t>(move.card) >= position.cards.size() ||
        position.used[static_cast<std::size_t>(move.card)])
        return false;
    const Int2 size = position.board.Size();
    const Vec2 map{static_cast<float>(size.x), static_cast<float>(size.y)};
    // Only the point's y is tested here; x goes to PlacementCentre as it is.
    if (!Rune::ShowsPreview(move.point.y, map, Rune::DefaultShowIndicatorThreshold)) return false;
    const Rune::TurnedPattern pattern =
        Rune::TurnPattern(position.cards[static_cast<std::size_t>(move.card)], move.angle);
    const Vec2 centre = Rune::PlacementCentre(move.point, pattern.width, pattern.height, map);
    const auto all = Rune::CoveredCells(pattern, centre);
    // The array has a fixed size; only its first pattern.count entries are covered cells.
    const std::span<const Int2> cells(all.data(), pattern.count);
    if (!Rune::CanPlaceOn(position.board, cells)) return false;
    // The first change to the position. Every refusal returns above, leaving status untouched as
    // well.
    status = PlayPlacement(position.board, pattern, cells, rule);
    position.used[static_cast<std::size_t>(move.card)] = true;
    position.lastCard = move.card;
    return true;
}

}  // namespace Fennick::Level
