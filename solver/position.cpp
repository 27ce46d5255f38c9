/*
 * Sets up a level's starting position and plays cards on it. PlayMove checks and places a card
 * from a designer's move, while PlayPlacement takes cells already chosen; both hand the turn to
 * PlayTurn and report its status.
 */
#include "solver/position.h"

#include <algorithm>

#include "game_data/level_save.h"
#include "game_data/world_setting.h"

namespace Fennick::Level {

Position Position::Start(const LevelSave& save, const Framework::WorldSetting& world) {
    Position position;
    position.board = Board::FromSave(save, world);
    StartTurnRule(position.board, RuleOf(world));
    position.cards = save.RuneCards;
    position.used.assign(save.RuneCards.size(), false);
    return position;
}

TurnRule RuleOf(const Framework::WorldSetting& world) { return TurnRuleOf(world); }

GameEndStatus PlayPlacement(Board& board, const Rune::TurnedPattern& pattern, std::span<const Int2> cells,
                            const TurnRule& rule) {
    PlacedCard card;
    // Cells beyond a card's fixed capacity are ignored.
    card.count = std::min(cells.size(), card.cells.size());
    std::copy_n(cells.begin(), card.count, card.cells.begin());
    card.types = pattern.types;
    TurnSteps steps;
    PlayTurn(board, rule, card, steps);
    return steps.status;
}

// The card is marked used only after PlaceCard succeeds, so a refused move leaves both position
// and status untouched.
bool PlayMove(Position& position, const CardMove& move, const TurnRule& rule, GameEndStatus& status) {
    // The range checks come first, since they guard the read of used.
    if (move.card < 0 || static_cast<std::size_t>(move.card) >= position.cards.size() ||
        position.used[static_cast<std::size_t>(move.card)])
        return false;
    const auto placed =
        PlaceCard(position.board, position.cards[static_cast<std::size_t>(move.card)], move.angle, move.point);
    if (!placed) return false;
    TurnSteps steps;
    PlayTurn(position.board, rule, *placed, steps);
    status = steps.status;
    position.used[static_cast<std::size_t>(move.card)] = true;
    position.lastCard = move.card;
    return true;
}

}  // namespace Fennick::Level
