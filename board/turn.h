// The whole turn of a card on the board: the card's pattern on the covered cells, the world's
// rule (the river or the explosions), the stairs beside the card, then the route's verdict. The
// solver, the hint and the tools play it for the answer; the level scene plays it once per card
// and animates the returned steps in their order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/explosion_rule.h"
#include "board/game_end_status.h"
#include "board/river_rule.h"
#include "board/route.h"
#include "core/int2.h"
#include "core/vec2.h"
#include "game_data/json_fields.h"
#include "game_data/rune_card_record.h"

namespace Fennick::Framework {
class WorldSetting;
}

namespace Fennick::Level {

class Board;

// A world's rule as a plain value: what follows the card's pattern on the board.
struct TurnRule {
    // The rule types of a world file's "_worldSystem": {"$type": ...}.
    static constexpr const char* StairsType = "WorldOneSystem";
    static constexpr const char* RiverType = "WorldTwoSystem";
    static constexpr const char* ExplosionType = "WorldThreeSystem";

    bool stairs = false;  // the stairs beside the covered cells open or close
    std::optional<RiverRule> river;
    std::optional<ExplosionRule> explosion;

    // The board form of a rule entry ("$type" and its fields); an unknown type has no steps.
    // On a wrong field type the problem names the field.
    static TurnRule FromJson(const std::string& type, const Json& object, const std::string& path,
                             JsonProblem& problem);
};

// The world's rule; none (nothing after the pattern) when its catalogue was read without rules,
// as the level scene then plays it.
TurnRule TurnRuleOf(const Framework::WorldSetting& world);

// What a rule keeps when a level starts or after an undo: every object at the explode stage
// counts as exploded.
void StartTurnRule(Board& board, const TurnRule& rule);

// A card laid on the map: the covered cells and their runes, in active-cell order.
struct PlacedCard {
    std::array<Int2, Rune::RuneCardRecord::RUNE_CARD_SIZE> cells{};
    std::array<Rune::RuneType, Rune::RuneCardRecord::RUNE_CARD_SIZE> types{};
    std::size_t count = 0;

    std::span<const Int2> Cells() const { return {cells.data(), count}; }

    // When the caller knows them (the solver): the covered cells' orthogonal neighbours on the map,
    // each once. The stairs beside are then looked for there (the same stairs, listed in this order).
    std::span<const Int2> beside;
};

// The card as a player's release at point lays it (world units, y up): snapped and kept on the
// map as the placement preview does. None when the release is too far from the map or a covered
// cell does not take the card.
std::optional<PlacedCard> PlaceCard(const Board& board, const Rune::RuneCardRecord& card, int angle, Vec2 point);

// What a turn did, step by step, in the order the scene shows it.
struct TurnSteps {
    // The pattern, on each covered object: its stage after, -1 when it left the map.
    struct StageChange {
        Int2 cell;
        Rune::RuneType type = Rune::RuneType::None;
        int stage = 0;
    };
    struct StairFlip {
        Int2 cell;
        int stage = 0;  // after the flip
    };

    std::vector<StageChange> pattern;
    // The river: one list of moves per flow step, each in the order made.
    std::vector<std::vector<CellMove>> flows;
    // The explosions: the exploded set once objects that left the explode stage are forgotten,
    // the objects that explode now, their hits in order, and the set at the end.
    std::vector<Int2> explodedKept;
    std::vector<Int2> exploding;
    std::vector<ExplosionHit> hits;
    std::vector<Int2> explodedAfter;
    std::vector<StairFlip> stairs;
    GameEndStatus status = GameEndStatus::None;
    std::vector<Int2> route;  // on Win or Lose: from the start point to the end point or trap

    // Empties every list, keeping their storage.
    void Clear();

    // The turn's own scratch, kept so that a turn played again allocates nothing.
    RouteWork routeWork;
    std::vector<char> flowMarks;
    std::vector<Int2> stairCells;
    // Set by a caller whose tiles stay (the solver): the river's cells in the flow's order
    // (RiverFlowStep), so that a flow step looks at no other cell.
    std::optional<std::vector<Int2>> riverCells;
    // Set by a caller that reads only the board, the status and the route (the solver): the
    // exploded sets (explodedKept, explodedAfter) are not listed.
    bool boardOnly = false;
};

// Plays the card on the board and writes what happened to steps (cleared first). The card's
// cells must take it (Rune::CanPlaceOn). With openReach, the board stood open before the turn and
// that is its reach (ReachOf): the route is searched only when the turn touched a cell of it.
void PlayTurn(Board& board, const TurnRule& rule, const PlacedCard& card, TurnSteps& steps,
              const RouteReach* openReach = nullptr);

}  // namespace Fennick::Level
