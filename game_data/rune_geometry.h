// Where the active cells of a pattern land once the card is turned: their bounding box and the
// offset of each cell from the box centre at 0, 90, 180 or 270 degrees (counter-clockwise).
#pragma once

#include "core/int2.h"
#include "core/vec2.h"
#include "game_data/rune_card_record.h"

namespace Fennick::Level::Rune {

struct RuneBox {
    int minCol = 0;
    int maxCol = -1;
    int minRow = 0;
    int maxRow = -1;

    bool Empty() const { return maxCol < minCol; }
    // Grows the box by one cell without building a cell list (drag events allocate nothing).
    void Extend(int col, int row) {
        if (Empty()) {
            minCol = maxCol = col;
            minRow = maxRow = row;
            return;
        }
        minCol = col < minCol ? col : minCol;
        maxCol = col > maxCol ? col : maxCol;
        minRow = row < minRow ? row : minRow;
        maxRow = row > maxRow ? row : maxRow;
    }
    int ColumnExtent() const { return Empty() ? 0 : maxCol - minCol + 1; }
    int RowExtent() const { return Empty() ? 0 : maxRow - minRow + 1; }
    // In cell units; a half value when an extent is even.
    Vec2 Centre() const {
        return {static_cast<float>(minCol + maxCol) * 0.5f, static_cast<float>(minRow + maxRow) * 0.5f};
    }
};

// Box of the active cells; Empty() for a pattern without one.
RuneBox ActiveBox(const RuneCardRecord& record);

// 0, 90, 180 or 270 from any multiple of 90 (negative angles included).
int NormalizeAngle(int angle);

// (horizontal, vertical) extent of the turned pattern: the two swap at 90 and 270.
Int2 TurnedExtent(const RuneBox& box, int angle);

// Offset of the cell in column col and row row from the box centre after turning, in map cells,
// x to the right and y downward.
Vec2 TurnedOffset(const RuneBox& box, int col, int row, int angle);
inline Vec2 TurnedOffset(const RuneBox& box, int cell, int angle) {
    return TurnedOffset(box, RuneCardRecord::Column(cell), RuneCardRecord::Row(cell), angle);
}

}  // namespace Fennick::Level::Rune
