// The centres a release can snap a card to: every release on the map's cell centres and grid
// lines lands on one of them, each is reached, and they come in the order the releases reach them
// (a planner's placements, and so the generated levels, depend on that order).
#include "board/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Fennick::Level::Rune {
namespace {

RuneCardRecord Card(const std::string& grid) {  // nine characters, row by row: '+', '-' or '.'
    RuneCardRecord card;
    for (std::size_t i = 0; i < 9; ++i)
        card.RuneTypes[i] = grid[i] == '+' ? RuneType::Positive : grid[i] == '-' ? RuneType::Negative : RuneType::None;
    return card;
}

TEST(SnappedCentres, AreTheCentresEveryReleaseSnapsToInTheOrderReleasesReachThem) {
    const std::vector<std::string> cards{"....+....", "+++......", "+..+-....", "+-+-+-+-+", "..+...+.."};
    const std::vector<Vec2> maps{{5, 5}, {3, 7}, {6, 4}, {2, 2}, {1, 3}};  // the last two smaller than some cards
    for (const std::string& grid : cards) {
        for (int angle = 0; angle < 360; angle += 90) {
            const TurnedPattern pattern = TurnPattern(Card(grid), angle);
            for (const Vec2 map : maps) {
                std::vector<Vec2> released;
                for (int hy = 0; hy <= 2 * static_cast<int>(map.y); ++hy)
                    for (int hx = 0; hx <= 2 * static_cast<int>(map.x); ++hx) {
                        const Vec2 point{0.5f * static_cast<float>(hx), -0.5f * static_cast<float>(hy)};
                        const Vec2 centre = PlacementCentre(point, pattern.width, pattern.height, map);
                        if (std::find(released.begin(), released.end(), centre) == released.end())
                            released.push_back(centre);
                    }
                EXPECT_EQ(SnappedCentres(pattern, map), released)
                    << grid << " at " << angle << " on " << map.x << " x " << map.y;
            }
        }
    }
}

}  // namespace
}  // namespace Fennick::Level::Rune
