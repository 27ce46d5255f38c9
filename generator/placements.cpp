#include "generator/placements.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace Fennick::Generator {

CardPlacements PlacementsOf(const Level::Rune::RuneCardRecord& card, Int2 mapSize) {
    CardPlacements out;
    const Vec2 map{static_cast<float>(mapSize.x), static_cast<float>(mapSize.y)};
    for (int angle = 0; angle < 360; angle += 90) {
        out.patterns.push_back(Level::Rune::TurnPattern(card, angle));
        const Level::Rune::TurnedPattern& pattern = out.patterns.back();
        // Per turn: a turn that covers the same cells with the same types as another turn is
        // still another move for a player, so only placements within one turn are merged.
        std::set<std::vector<std::tuple<int, int>>> seen;
        for (int hy = 0; hy <= 2 * mapSize.y; ++hy) {
            for (int hx = 0; hx <= 2 * mapSize.x; ++hx) {
                const Vec2 point{0.5f * static_cast<float>(hx), -0.5f * static_cast<float>(hy)};
                CardPlacement p;
                p.angle = angle;
                p.centre = Level::Rune::PlacementCentre(point, pattern.width, pattern.height, map);
                p.pattern = static_cast<int>(out.patterns.size()) - 1;
                p.cells = Level::Rune::CoveredCells(pattern, p.centre);
                p.count = pattern.count;
                std::vector<std::tuple<int, int>> key;
                for (std::size_t k = 0; k < p.count; ++k) key.emplace_back(p.cells[k].x, p.cells[k].y);
                std::sort(key.begin(), key.end());
                if (seen.insert(key).second) out.placements.push_back(p);
            }
        }
    }
    return out;
}

}  // namespace Fennick::Generator
