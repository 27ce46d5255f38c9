// The rune card record: cell order, active cells, their bounding box and the turned offsets.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game_data/rune_geometry.h"

namespace Fennick::Level::Rune {
namespace {

// Checks the nine-cell rune card and the geometry derived from it. Pattern builds a record with
// the given cells positive, ActiveBox finds the smallest box around them, and TurnedExtent and
// TurnedOffset give that box's size and a cell's place in it after a turn. Cells are numbered row
// by row from the top left, and offsets run from the centre of the box, not of the card.
RuneCardRecord Pattern(const std::vector<int>& positive) {
    RuneCardRecord r;
    for (int cell : positive) r.RuneTypes[static_cast<std::size_t>(cell)] = RuneType::Positive;
    return r;
}

TEST(RuneCardRecord, NewRecordIsNineEmptyCellsAndCopiesAreIndependent) {
    RuneCardRecord original;
    for (RuneType t : original.RuneTypes) EXPECT_EQ(t, RuneType::None);
    EXPECT_FALSE(original.HasActiveCell());

    original.RuneTypes[4] = RuneType::Negative;
    RuneCardRecord copy = original.GetCopy();
    copy.RuneTypes[4] = RuneType::Positive;
    copy.RuneTypes[0] = RuneType::Positive;
    EXPECT_EQ(original.RuneTypes[4], RuneType::Negative);
    EXPECT_EQ(original.RuneTypes[0], RuneType::None);
}

TEST(RuneCardRecord, ActiveCellsComeInAscendingIndexOrder) {
    RuneCardRecord r;
    r.RuneTypes[7] = RuneType::Negative;
    r.RuneTypes[2] = RuneType::Positive;
    r.RuneTypes[5] = RuneType::Negative;
    EXPECT_EQ(r.ActiveCells(), (std::vector<int>{2, 5, 7}));
    // Three cells to a row: 5 / 3 = 1 is the row and the remainder 2 the column.
    EXPECT_EQ(RuneCardRecord::Row(5), 1);
    EXPECT_EQ(RuneCardRecord::Column(5), 2);
}

TEST(RuneGeometry, OneActiveCellSitsOnTheCentreAtEveryAngle) {
    for (int cell = 0; cell < RuneCardRecord::RUNE_CARD_SIZE; ++cell) {
        const RuneBox box = ActiveBox(Pattern({cell}));
        for (int angle : {0, 90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << "cell " << cell << " angle " << angle);
            // The box is a single cell wherever that cell lies on the card, so its position there
            // must not leak into the offset.
            EXPECT_EQ(TurnedExtent(box, angle), Int2(1, 1));
            EXPECT_EQ(TurnedOffset(box, cell, angle), Vec2(0, 0));
        }
    }
}

struct TurnCase {
    const char* name;
    std::vector<int> cells;
    int angle;
    Int2 extent;                           // (horizontal, vertical) after turning
    std::vector<std::pair<int, Vec2>> at;  // cell -> offset from the box centre, y down
};

TEST(RuneGeometry, TurnedPatternsLandWhereTheCardShowsThem) {
    // With y pointing down, a quarter turn takes (x, y) to (y, -x), which is anticlockwise on
    // screen. Cell 0 at (-1, -1) lands on (-1, 1), the bottom left. Cells 0 and 1 form a box two
    // wide, so their offsets are halves, and at 90 the extents swap to one by two. An angle of 450
    // is 360 + 90 and must match 90.
    const std::vector<TurnCase> cases = {
        {"full pattern at 0", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, {3, 3}, {{0, {-1, -1}}, {8, {1, 1}}, {4, {0, 0}}}},
        {"full pattern at 90: top left to bottom left",
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         90,
         {3, 3},
         {{0, {-1, 1}}, {2, {-1, -1}}}},
        {"full pattern at 180: top left to bottom right", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 180, {3, 3}, {{0, {1, 1}}}},
        {"full pattern at 270: top left to top right", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 270, {3, 3}, {{0, {1, -1}}}},
        {"cells 0 and 1 at 0", {0, 1}, 0, {2, 1}, {{0, {-0.5f, 0}}, {1, {0.5f, 0}}}},
        {"cells 0 and 1 at 90: one column, two rows", {0, 1}, 90, {1, 2}, {{1, {0, -0.5f}}, {0, {0, 0.5f}}}},
        {"cells 0 and 1 at 180", {0, 1}, 180, {2, 1}, {{0, {0.5f, 0}}, {1, {-0.5f, 0}}}},
        {"cells 0 and 1 at 270", {0, 1}, 270, {1, 2}, {{0, {0, -0.5f}}, {1, {0, 0.5f}}}},
        {"cells 0 and 8 span the whole card", {0, 8}, 0, {3, 3}, {{0, {-1, -1}}, {8, {1, 1}}}},
        {"cells 0 and 8 at 90", {0, 8}, 90, {3, 3}, {{0, {-1, 1}}, {8, {1, -1}}}},
        {"top row at 90: a vertical line, cell 2 on top",
         {0, 1, 2},
         90,
         {1, 3},
         {{2, {0, -1}}, {1, {0, 0}}, {0, {0, 1}}}},
        {"a turn past 360 is the same turn", {0, 1}, 450, {1, 2}, {{1, {0, -0.5f}}}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RuneBox box = ActiveBox(Pattern(c.cells));
        EXPECT_EQ(TurnedExtent(box, c.angle), c.extent);
        for (const auto& [cell, offset] : c.at) EXPECT_EQ(TurnedOffset(box, cell, c.angle), offset) << "cell " << cell;
    }
}

TEST(RuneGeometry, BoxCentreIsHalfWayWhenAnExtentIsEven) {
    // Cell 4 is row 1, column 1 and cell 8 is row 2, column 2, so the centre lies midway between
    // them at 1.5 on both axes. Integer division would give 1.
    const RuneBox box = ActiveBox(Pattern({4, 8}));
    EXPECT_EQ(box.ColumnExtent(), 2);
    EXPECT_EQ(box.RowExtent(), 2);
    EXPECT_EQ(box.Centre(), Vec2(1.5f, 1.5f));
}

}  // namespace
}  // namespace Fennick::Level::Rune
