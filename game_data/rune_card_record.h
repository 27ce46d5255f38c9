// One rune card's 3 x 3 pattern: cell i sits in row i / 3 and column i % 3, row 0 on top.
#pragma once

#include <array>
#include <vector>

#include "game_data/rune_type.h"

namespace Fennick::Level::Rune {

// A value: copying gives a pattern of its own. Users that must share one pattern (the level
// record, the card made from it, the preview) hold references to the same record. Records have
// no content equality on purpose: nothing compares patterns.
struct RuneCardRecord {
    static constexpr int RUNE_CARD_SIZE = 9;

    std::array<RuneType, RUNE_CARD_SIZE> RuneTypes{};  // nine None

    RuneCardRecord GetCopy() const { return *this; }

    // Indexes of the cells that are not None, ascending: the order every list built from a
    // pattern follows.
    std::vector<int> ActiveCells() const;
    bool HasActiveCell() const;

    static constexpr int Row(int cell) { return cell / 3; }
    static constexpr int Column(int cell) { return cell % 3; }
};

}  // namespace Fennick::Level::Rune
