// Every distinct placement of a card on a map of a size: each turn of the card and each cell set a
// release can snap to, found as the placement preview snaps a release (release points on every
// cell centre and grid line reach every snapped centre). The measure and the generator play
// cards through these, then through the game's own turn (PlayPlacement).
#pragma once

#include <array>
#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "board/placement.h"
#include "core/int2.h"
#include "game_data/rune_card_record.h"
#include "solver/card_move.h"

namespace Fennick::Generator {

struct CardPlacement {
    int angle = 0;
    Vec2 centre{};    // the snapped centre, a release point that plays this placement
    int pattern = 0;  // index into CardPlacements::patterns
    std::array<Int2, Level::Rune::RuneCardRecord::RUNE_CARD_SIZE> cells{};
    std::size_t count = 0;

    std::span<const Int2> Cells() const { return {cells.data(), count}; }
};

struct CardPlacements {
    std::vector<Level::Rune::TurnedPattern> patterns;  // by angle: 0, 90, 180, 270
    std::vector<CardPlacement> placements;

    const Level::Rune::TurnedPattern& Pattern(const CardPlacement& p) const {
        return patterns[static_cast<std::size_t>(p.pattern)];
    }
};

CardPlacements PlacementsOf(const Level::Rune::RuneCardRecord& card, Int2 mapSize);

// The same placements, worked out once for each shape of active cells and map size: where a card
// lands does not depend on its rune types, and a generator meets the same shapes again and again.
class PlacementCache {
public:
    CardPlacements Of(const Level::Rune::RuneCardRecord& card, Int2 mapSize);

private:
    std::map<std::tuple<unsigned, int, int>, std::vector<CardPlacement>> _shapes;  // active cells, map width, height
};

}  // namespace Fennick::Generator
