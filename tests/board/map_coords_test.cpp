// Map coordinates: the three conversions on cell edges and off the map, and the grid resize rule.
#include <gtest/gtest.h>

#include <vector>

#include "board/map_coords.h"
#include "level_model/grid_storage.h"

namespace Fennick::Level {
namespace {

TEST(MapCoords, WorldPositionsFallIntoTheCellWhoseLeftAndTopEdgesTheyTouch) {
    struct Case {
        Vec3 world;
        Int2 cell;
        Vec3 centre;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0}, {0.5f, -0.5f, 0}},           {{0.99f, -0.01f, 0}, {0, 0}, {0.5f, -0.5f, 0}},
        {{1.0f, -0.5f, 0}, {1, 0}, {1.5f, -0.5f, 0}},     // a left edge belongs to its column
        {{0.5f, -1.0f, 0}, {0, 1}, {0.5f, -1.5f, 0}},     // a top edge belongs to its row
        {{2.3f, -4.7f, 9}, {2, 4}, {2.5f, -4.5f, 0}},     // z is dropped
        {{-0.5f, -0.5f, 0}, {-1, 0}, {-0.5f, -0.5f, 0}},  // left of the map
        {{0.5f, 0.5f, 0}, {0, -1}, {0.5f, 0.5f, 0}},      // above the map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world (" << c.world.x << ", " << c.world.y << ")");
        EXPECT_EQ(WorldPosToMapCoord(c.world), c.cell);
        EXPECT_EQ(WorldPosToGridPos(c.world), c.centre);
        EXPECT_EQ(MapCoordToGridPos(c.cell.x, c.cell.y), c.centre);
    }
    EXPECT_EQ(MapCoordToGridPos(3, 2), Vec3(3.5f, -2.5f, 0));
}

TEST(GridResize, ShrinkingEmptiesOutsideCellsThroughRemoveAndGrowingKeepsTheRest) {
    Grid<int> ids;
    std::vector<Int2> removed;
    auto remove = [&](int x, int y) {
        removed.push_back({x, y});
        ids[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = -1;
    };
    ResizeIdGrid(ids, {5, 5}, remove);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) ids[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 10 * y + x;
    ids[3][0] = -1;  // an empty cell outside the new size is left alone

    ResizeIdGrid(ids, {3, 3}, remove);
    std::vector<Int2> expected;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if ((x >= 3 || y >= 3) && !(x == 0 && y == 3)) expected.push_back({x, y});
    EXPECT_EQ(removed, expected);  // rows top to bottom, cells left to right

    removed.clear();
    ResizeIdGrid(ids, {7, 7}, remove);
    EXPECT_TRUE(removed.empty());
    ASSERT_EQ(ids.size(), 7u);
    for (int y = 0; y < 7; ++y) {
        ASSERT_GE(ids[static_cast<std::size_t>(y)].size(), 7u);
        for (int x = 0; x < 7; ++x) {
            const int want = x < 3 && y < 3 ? 10 * y + x : -1;
            EXPECT_EQ(ids[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], want) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace Fennick::Level
