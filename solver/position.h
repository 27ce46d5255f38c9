// A position of a level for the solver and the hint: the board, the hand with the cards still to
// play, and the card played last (for a search that keeps the hand's order). Moves are played on
// it through the board's turn (PlayTurn): the card's placement and pattern, the world's rule, the
// route.
#pragma once

#include <span>
#include <vector>

#include "board/board.h"
#include "board/game_end_status.h"
#include "board/placement.h"
#include "board/turn.h"
#include "game_data/rune_card_record.h"
#include "solver/card_move.h"

namespace Fennick::Framework {
class WorldSetting;
}

namespace Fennick::Level {

struct LevelSave;

struct Position {
    Board board;
    std::vector<Rune::RuneCardRecord> cards;  // the whole hand, in the level's order
    std::vector<bool> used;                   // by card
    int lastCard = -1;                        // -1 before the first card

    // The level as it starts, with the world rule's state as a level set-up leaves it: no card used.
    static Position Start(const LevelSave& save, const Framework::WorldSetting& world);
};

// The world's rule on the board (TurnRuleOf).
TurnRule RuleOf(const Framework::WorldSetting& world);

// The turn after a card is released on allowed cells: the pattern on the covered cells (in
// active-cell order), the world's rule, then the route's verdict.
GameEndStatus PlayPlacement(Board& board, const Rune::TurnedPattern& pattern, std::span<const Int2> cells,
                            const TurnRule& rule);

// One card played as a player's release plays it: the move's point snapped and kept on the map
// by the placement preview's rule, then the turn. False, with the position unchanged, when the
// card is used or unknown, or the release is too far from the map or on a cell that does not
// take the card.
bool PlayMove(Position& position, const CardMove& move, const TurnRule& rule, GameEndStatus& status);

}  // namespace Fennick::Level
