/*
 * Lists where a card can land by turning it four ways, snapping each turn to its centres on the
 * map and keeping one placement for each set of covered cells. The cache runs the same search but
 * keeps its result by shape and map size, while the turned patterns are made anew for each card.
 */
#include "generator/placements.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace Fennick::Generator {

namespace {

// The index of a turn is its angle divided by 90; the angle and pattern of each placement rely on
// this order.
std::vector<Level::Rune::TurnedPattern> Turns(const Level::Rune::RuneCardRecord& card) {
    std::vector<Level::Rune::TurnedPattern> turns;
    for (int angle = 0; angle < 360; angle += 90) turns.push_back(Level::Rune::TurnPattern(card, angle));
    return turns;
}

std::vector<CardPlacement> PlacementsOfTurns(const std::vector<Level::Rune::TurnedPattern>& turns, Int2 mapSize) {
    std::vector<CardPlacement> out;
    const Vec2 map{static_cast<float>(mapSize.x), static_cast<float>(mapSize.y)};
    for (std::size_t t = 0; t < turns.size(); ++t) {
        const Level::Rune::TurnedPattern& pattern = turns[t];
        // Per turn: a turn that covers the same cells with the same types as another turn is
        // still another move for a player, so only placements within one turn are merged.
        std::set<std::vector<std::tuple<int, int>>> seen;
        for (const Vec2 centre : Level::Rune::SnappedCentres(pattern, map)) {
            CardPlacement p;
            p.angle = static_cast<int>(t) * 90;
            p.centre = centre;
            p.pattern = static_cast<int>(t);
            p.cells = Level::Rune::CoveredCells(pattern, p.centre);
            p.count = pattern.count;
            std::vector<std::tuple<int, int>> key;
            // The key is a sorted copy, so cells covered in another order still match, while
            // p.cells keeps the order CoveredCells gave.
            for (std::size_t k = 0; k < p.count; ++k) key.emplace_back(p.cells[k].x, p.cells[k].y);
            std::sort(key.begin(), key.end());
            // The first centre that covers a cell set is kept; later ones that cover the same set
            // are dropped.
            if (seen.insert(key).second) out.push_back(p);
        }
    }
    return out;
}

}  // namespace

CardPlacements PlacementsOf(const Level::Rune::RuneCardRecord& card, Int2 mapSize) {
    CardPlacements out;
    out.patterns = Turns(card);
    out.placements = PlacementsOfTurns(out.patterns, mapSize);
    return out;
}

CardPlacements PlacementCache::Of(const Level::Rune::RuneCardRecord& card, Int2 mapSize) {
    CardPlacements out;
    out.patterns = Turns(card);
    // Bit i is set when cell i is active: cells 0 and 4 give 1 + 16 = 17, whatever their types. A
    // placement refers to its pattern by index only, so the stored list fits any card of that
    // shape.
    unsigned shape = 0;
    for (std::size_t i = 0; i < card.RuneTypes.size(); ++i)
        if (card.RuneTypes[i] != Level::Rune::RuneType::None) shape |= 1u << i;
    auto found = _shapes.find({shape, mapSize.x, mapSize.y});
    if (found == _shapes.end())
        found =
            _shapes.emplace(std::tuple{shape, mapSize.x, mapSize.y}, PlacementsOfTurns(out.patterns, mapSize)).first;
    out.placements = found->second;
    return out;
}

}  // namespace Fennick::Generator
