// The placement preview: snapping and clamping, markers, what may be covered, the stages and the
// sound a placement gives, and the covered cells' positions at each angle.
#include <gtest/gtest.h>

#include <vector>

#include "rune_fixture.h"

namespace Fennick::Level::Rune {
namespace {

using RuneTest::RuneScene;
using R = RuneType;

// One placement: the pattern's cells and angle, where the pointer is, and the position expected of
// the preview. That position is the centre of the box around the active cells after turning, not
// the centre of cell 4.
struct SnapCase {
    const char* what;
    Int2 map;
    std::vector<int> cells;
    int angle;
    Vec3 pointer;
    Vec3 centre;  // where the preview settles
};

TEST(RuneIndicator, SnapsToTheGridAndStaysOnTheMap) {
    // Each axis is snapped first and clamped second. Two cells wide at x = -2.5 snaps to -2, then
    // moves to 1, where the box's left edge meets the map's. A box wider than the map cannot
    // satisfy both sides: three cells on two columns would need a centre of at least 1.5 and at
    // most 0.5, and the right edge wins with 0.5. Vertically the top edge wins, with -1.5.
    const std::vector<SnapCase> cases = {
        {"one cell: the cell under the pointer", {5, 5}, {4}, 0, {2.3f, -1.7f, 0}, {2.5f, -1.5f, 0}},
        {"one cell left of and above the map", {5, 5}, {8}, 0, {-3.2f, 2.4f, 0}, {0.5f, -0.5f, 0}},
        {"one cell right of and below the map", {5, 5}, {0}, 0, {9.0f, -9.0f, 0}, {4.5f, -4.5f, 0}},
        {"far away is pushed back all the same", {5, 5}, {4}, 0, {-1e9f, 1e9f, 0}, {0.5f, -0.5f, 0}},
        {"two wide at x = 2.5: the even line 2", {5, 5}, {3, 4}, 0, {2.5f, -2.2f, 0}, {2.0f, -2.5f, 0}},
        {"two wide at x = 3.5: the even line 4", {5, 5}, {3, 4}, 0, {3.5f, -2.2f, 0}, {4.0f, -2.5f, 0}},
        {"two wide at x = -2.5 goes to -2, then inside", {5, 5}, {3, 4}, 0, {-2.5f, -2.2f, 0}, {1.0f, -2.5f, 0}},
        {"two wide off the right edge", {5, 5}, {4, 5}, 0, {4.9f, -0.2f, 0}, {4.0f, -0.5f, 0}},
        {"two tall at y = -2.5: the even line -2", {5, 5}, {1, 4}, 0, {1.2f, -2.5f, 0}, {1.5f, -2.0f, 0}},
        {"two tall at y = -3.5: the even line -4", {5, 5}, {1, 4}, 0, {1.2f, -3.5f, 0}, {1.5f, -4.0f, 0}},
        {"full pattern on a map two columns wide sticks out left",
         {2, 5},
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         0,
         {1.0f, -2.5f, 0},
         {0.5f, -2.5f, 0}},
        {"full pattern on a map two rows tall sticks out at the bottom",
         {5, 2},
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         0,
         {2.5f, -1.0f, 0},
         {2.5f, -1.5f, 0}},
        {"top row turned to 90 is one wide and three tall", {5, 5}, {0, 1, 2}, 90, {0.2f, -0.1f, 0}, {0.5f, -1.5f, 0}},
        {"top row at 180 stays three wide", {5, 5}, {0, 1, 2}, 180, {0.2f, -0.1f, 0}, {1.5f, -0.5f, 0}},
        {"the pointer's depth is kept", {5, 5}, {4}, 0, {2.3f, -1.7f, 3}, {2.5f, -1.5f, 3}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.what);
        RuneScene f(c.map);
        const RuneCardRecord rune = RuneTest::Positive(c.cells);
        // Init comes before Move because the size of the turned pattern decides both the snapping
        // and the limits. Show is not needed: a hidden preview moves just the same.
        f.indicator->Init(rune, c.angle);
        f.indicator->Move(c.pointer);
        // Exact comparison is possible because the results are whole or half numbers, which a
        // float holds without error.
        EXPECT_EQ(f.indicator->Owner().WorldPosition(), c.centre);
    }
}

TEST(RuneIndicator, SnapRoundsTiesToTheEvenLine) {
    // An even size has its centre on a grid line, so the value goes to the nearest whole number
    // and a tie to the even one: 2.5 gives 2, 3.5 gives 4. Rounding halves away from zero would
    // give 3 for the first.
    const std::vector<std::pair<float, float>> even = {{2.5f, 2}, {3.5f, 4},  {-2.5f, -2}, {-3.5f, -4},
                                                       {0.5f, 0}, {2.49f, 2}, {2.51f, 3},  {-0.2f, 0}};
    for (const auto& [in, out] : even) EXPECT_EQ(RuneIndicator::Snap(in, 2), out) << in;
    // An odd size has its centre in the middle of a cell, so the value is rounded down and 0.5
    // added: 2.99 gives 2.5 and -0.1 gives -0.5. A value on a line belongs to the cell after it:
    // -1.0 gives -0.5.
    const std::vector<std::pair<float, float>> odd = {{2.0f, 2.5f}, {2.99f, 2.5f}, {-0.1f, -0.5f}, {-1.0f, -0.5f}};
    for (const auto& [in, out] : odd) EXPECT_EQ(RuneIndicator::Snap(in, 3), out) << in;
}

// What the player sees of one cell: which of its markers shows.
enum class Mark { Allowed, Blocked };
// A cell with neither marker on would be returned as Blocked, so the check that the two differ is
// what tells it from a cell that is really refused.
Mark MarkOf(const RuneIndicatorCell& cell) {
    const bool yes = cell.CanPerformMarker()->ActiveSelf();
    const bool no = cell.CannotPerformMarker()->ActiveSelf();
    EXPECT_NE(yes, no) << "exactly one marker shows";
    return yes ? Mark::Allowed : Mark::Blocked;
}

TEST(RuneIndicator, OnlyATiledCellWithNothingOrAPlantMayBeCovered) {
    struct Case {
        const char* what;
        int id;  // object under the middle cell, -1 for none
        bool removeTile;
        bool canPerform;
    };
    const std::vector<Case> cases = {
        {"an empty tiled cell", -1, false, true},       {"a plant", RuneTest::Plant, false, true},
        {"a block", RuneTest::Block, false, false},     {"a stair", RuneTest::Stair, false, false},
        {"a trap", RuneTest::Trap, false, false},       {"the start point", RuneTest::Start, false, false},
        {"the end point", RuneTest::End, false, false}, {"a cell without a tile", -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuneScene f;
        // A plant at its top stage left of the middle: stages are not tested.
        f.level.objs->Place(Int2{1, 2}, RuneTest::Plant, 2);
        if (c.id >= 0) f.level.objs->Place(Int2{2, 2}, c.id, 0);
        // Tiles are removed by world position while objects are placed by map coordinate; (2.5,
        // -2.5) is the centre of the same cell (2, 2).
        if (c.removeTile) f.level.tiles->Remove(Vec3(2.5f, -2.5f, 0));
        const RuneCardRecord rune = RuneTest::Positive({3, 4, 5});
        f.indicator->Init(rune, 0);
        f.indicator->Show();
        f.indicator->Move({2.5f, -2.5f, 0});
        EXPECT_EQ(f.indicator->CanPerform(), c.canPerform);
        const auto& cells = f.indicator->ActiveIndicators();
        // Stops the test here, because the checks below index three cells.
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_EQ(MarkOf(*cells[0]), Mark::Allowed);
        // Each cell is marked on its own merits, so the neighbours stay allowed while this one is
        // blocked. One blocked cell is enough to make CanPerform false for the whole pattern.
        EXPECT_EQ(MarkOf(*cells[1]), c.canPerform ? Mark::Allowed : Mark::Blocked);
        EXPECT_EQ(MarkOf(*cells[2]), Mark::Allowed);
    }
}

TEST(RuneIndicator, ShowsOnlyTheActiveCellsAndMarksEachCellWhereItLands) {
    // A full pattern pushed into the corner of a two-column map: its left column is off the map.
    RuneScene f({2, 5});
    f.level.objs->Place(Int2{1, 1}, RuneTest::Block, 0);
    const RuneCardRecord rune = RuneTest::Positive({0, 1, 2, 3, 4, 5, 6, 7, 8});
    f.indicator->Init(rune, 0);
    EXPECT_FALSE(f.indicator->IsShowing()) << "Init neither shows nor hides";
    f.indicator->Show();
    // Three cells is an odd size, so the pointer (1, -1) snaps to (1.5, -0.5). The clamp then
    // moves the centre to (0.5, -1.5), which leaves cells 0, 3 and 6 left of the map.
    f.indicator->Move({1.0f, -1.0f, 0});
    EXPECT_FALSE(f.indicator->CanPerform());
    // Centre (0.5, -1.5): columns -1, 0, 1 and rows 0, 1, 2; the block sits at (1, 1), cell 5.
    const std::vector<Mark> want = {Mark::Blocked, Mark::Allowed, Mark::Allowed, Mark::Blocked, Mark::Allowed,
                                    Mark::Blocked, Mark::Blocked, Mark::Allowed, Mark::Allowed};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(MarkOf(*f.indicator->ActiveIndicators()[i]), want[i]) << i;

    const RuneCardRecord corner = RuneTest::Positive({0, 8});
    f.indicator->Init(corner, 0);
    // The preview is still showing the full pattern and Init does not change that, so it is hidden
    // and shown again to bring up the cells of the new one.
    f.indicator->Hide();
    f.indicator->Show();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.indicator->Refs().indicatorCells[static_cast<std::size_t>(i)]->Owner().ActiveSelf(),
                  i == 0 || i == 8)
            << i;
    f.indicator->Hide();
    // Hiding switches off the nine cell objects themselves, including the two that were active a
    // moment ago.
    for (RuneIndicatorCell* cell : f.indicator->Refs().indicatorCells) EXPECT_FALSE(cell->Owner().ActiveSelf());
    EXPECT_FALSE(f.indicator->IsShowing());
}

TEST(RuneIndicator, PerformGrowsAndShrinksEachPlantAndPlaysTheFirstCellsSound) {
    struct Case {
        const char* what;
        std::vector<R> types;     // cells 3, 4, 5: the middle row
        std::vector<int> stages;  // plants under them, -1 for an empty tiled cell
        std::vector<int> after;   // -1: no object there
        std::string sound;
    };
    // Stages run from 0 to 2. In the first case the plant at 2 under a positive cell stays at 2.
    // In the second the plant at 0 under a negative cell is removed, and the positive cell over
    // empty ground creates nothing. The sound depends on the first active cell's type alone,
    // whatever the later cells do.
    const std::vector<Case> cases = {
        {"negative first: plants change cell by cell, only the shrink sound",
         {R::Negative, R::Positive, R::Positive},
         {1, 0, 2},
         {0, 1, 2},
         RuneTest::ShrinkSound},
        {"positive first; a plant shrunk below its first stage leaves",
         {R::Positive, R::Negative, R::Positive},
         {0, 0, -1},
         {1, -1, -1},
         RuneTest::GrowSound},
        {"a gap in the pattern touches nothing",
         {R::Positive, R::None, R::Negative},
         {0, 1, 1},
         {1, 1, 0},
         RuneTest::GrowSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuneScene f;
        for (int k = 0; k < 3; ++k)
            if (c.stages[static_cast<std::size_t>(k)] >= 0)
                f.level.objs->Place(Int2{1 + k, 2}, RuneTest::Plant, c.stages[static_cast<std::size_t>(k)]);
        const RuneCardRecord rune = RuneTest::Pattern({{3, c.types[0]}, {4, c.types[1]}, {5, c.types[2]}});
        f.indicator->Init(rune, 0);
        f.indicator->Move({2.5f, -2.5f, 0});
        // Perform is only called on an allowed placement, so a refused one ends the test before
        // anything is changed.
        ASSERT_TRUE(f.indicator->CanPerform());
        f.indicator->Perform();
        for (int k = 0; k < 3; ++k) {
            // The pattern's centre lies over map cell (2, 2), so cells 3, 4 and 5 cover x = 1, 2
            // and 3 on row 2.
            const Obj::LevelObj* obj = f.level.objs->GetObjByMapCoord({1 + k, 2});
            const int want = c.after[static_cast<std::size_t>(k)];
            if (want < 0)
                EXPECT_EQ(obj, nullptr) << "cell " << k;
            else if (obj == nullptr)
                ADD_FAILURE() << "cell " << k << " lost its plant";
            else
                EXPECT_EQ(obj->Stage(), want) << "cell " << k;
        }
        // The list holds a single clip although several cells were applied, so the sound belongs
        // to the placement and not to each plant.
        EXPECT_EQ(f.PlayedSounds(), std::vector<std::string>{c.sound});
    }
}

TEST(RuneIndicator, PerformedPositionsFollowTheTurnAndTheCellsDrawnThere) {
    // Cells 0, 1 and 5 at each angle, moved to (2.5, -2.5) on a 5 x 5 map.
    struct Case {
        int angle;
        std::vector<Vec3> positions;  // cells 0, 1, 5
    };
    // At angle 0 the box is three wide and two tall, so its centre settles at (2.5, -2). At 90 it
    // is two wide and three tall, centred at (2, -2.5). Cell 0 lies at (-1, 0.5) from the first
    // centre, turns to (-0.5, -1), and so lands at (1.5, -3.5). The list keeps the order of the
    // pattern's cells at every angle.
    const std::vector<Case> cases = {
        {0, {{1.5f, -1.5f, 0}, {2.5f, -1.5f, 0}, {3.5f, -2.5f, 0}}},
        {90, {{1.5f, -3.5f, 0}, {1.5f, -2.5f, 0}, {2.5f, -1.5f, 0}}},
        {180, {{3.5f, -2.5f, 0}, {2.5f, -2.5f, 0}, {1.5f, -1.5f, 0}}},
        {270, {{2.5f, -1.5f, 0}, {2.5f, -2.5f, 0}, {1.5f, -3.5f, 0}}},
    };
    // One scene serves the four angles, so each Init also has to replace the angle and position
    // left by the previous pass.
    RuneScene f;
    const RuneCardRecord rune = RuneTest::Positive({0, 1, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        f.indicator->Init(rune, c.angle);
        f.indicator->Move({2.5f, -2.5f, 0});
        EXPECT_EQ(f.indicator->PerformedPosition(), c.positions);
        EXPECT_EQ(f.indicator->Owner().LocalRotation(), static_cast<float>(c.angle));
        const auto& cells = f.indicator->ActiveIndicators();
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // The drawn position comes from the cell object under the rotated preview, separately
            // from PerformedPosition. The two have to agree, or the player would see one place
            // marked and another changed. The small tolerance absorbs rounding in the rotation.
            const Vec3 drawn = cells[k]->Owner().WorldPosition();
            EXPECT_NEAR(drawn.x, c.positions[k].x, 1e-4f) << "cell " << k;
            EXPECT_NEAR(drawn.y, c.positions[k].y, 1e-4f) << "cell " << k;
        }
    }
}

}  // namespace
}  // namespace Fennick::Level::Rune
