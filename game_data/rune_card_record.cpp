/*
 * Works out the geometry of a card's pattern without changing the record. Active cells give a
 * bounding box, from which the turned extent and the cell offsets follow. Both of those take the
 * raw angle and normalize it themselves.
 */
#include "game_data/rune_card_record.h"

#include <algorithm>

#include "game_data/rune_geometry.h"

namespace Fennick::Level::Rune {

std::vector<int> RuneCardRecord::ActiveCells() const {
    std::vector<int> cells;
    for (int i = 0; i < RUNE_CARD_SIZE; ++i)
        if (RuneTypes[static_cast<std::size_t>(i)] != RuneType::None) cells.push_back(i);
    return cells;
}

bool RuneCardRecord::HasActiveCell() const {
    return std::any_of(RuneTypes.begin(), RuneTypes.end(), [](RuneType t) { return t != RuneType::None; });
}

RuneBox ActiveBox(const RuneCardRecord& record) {
    // Starts past both ends of 0 to 2, so the first active cell sets all four bounds; with none,
    // maxCol stays below minCol.
    RuneBox box{3, -1, 3, -1};
    for (int cell : record.ActiveCells()) {
        const int col = RuneCardRecord::Column(cell);
        const int row = RuneCardRecord::Row(cell);
        box.minCol = std::min(box.minCol, col);
        box.maxCol = std::max(box.maxCol, col);
        box.minRow = std::min(box.minRow, row);
        box.maxRow = std::max(box.maxRow, row);
    }
    if (box.Empty()) return RuneBox{};
    return box;
}

int NormalizeAngle(int angle) {
    // Adding 4 lifts a negative remainder: -90 gives -1, then 3, so 270; 450 gives 5, then 1, so
    // 90.
    const int quarter = ((angle / 90) % 4 + 4) % 4;
    return quarter * 90;
}

Int2 TurnedExtent(const RuneBox& box, int angle) {
    const int a = NormalizeAngle(angle);
    if (a == 90 || a == 270) return {box.RowExtent(), box.ColumnExtent()};
    return {box.ColumnExtent(), box.RowExtent()};
}

Vec2 TurnedOffset(const RuneBox& box, int col, int row, int angle) {
    const Vec2 c = box.Centre();
    const float x = static_cast<float>(col) - c.x;  // col - cx
    const float y = static_cast<float>(row) - c.y;  // row - cy
    switch (NormalizeAngle(angle)) {
        case 90:
            // With y downward, an offset of (1, 0) becomes (0, -1): the right-hand cell moves to
            // the top.
            return {y, -x};
        case 180:
            return {-x, -y};
        case 270:
            return {-y, x};
        default:
            return {x, y};
    }
}

}  // namespace Fennick::Level::Rune
