#include "board/placement.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/map_coords.h"
#include "game_data/rune_geometry.h"

namespace Fennick::Level::Rune {

TurnedPattern TurnPattern(const RuneCardRecord& rune, int angle) {
    TurnedPattern pattern;
    RuneBox box;
    for (int i = 0; i < RuneCardRecord::RUNE_CARD_SIZE; ++i) {
        const RuneType type = rune.RuneTypes[static_cast<std::size_t>(i)];
        if (type == RuneType::None) continue;
        pattern.cells[pattern.count] = i;
        pattern.types[pattern.count] = type;
        ++pattern.count;
        box.Extend(RuneCardRecord::Column(i), RuneCardRecord::Row(i));
    }
    const int turned = NormalizeAngle(angle);
    const Int2 extent = TurnedExtent(box, turned);
    pattern.width = static_cast<float>(extent.x);
    pattern.height = static_cast<float>(extent.y);
    for (std::size_t k = 0; k < pattern.count; ++k) pattern.offsets[k] = TurnedOffset(box, pattern.cells[k], turned);
    pattern.boxCentre = box.Centre();
    return pattern;
}

float SnapToGrid(float v, float extent) {
    if (std::fmod(extent, 2.0f) != 0.0f) return std::floor(v) + 0.5f;
    const float down = std::floor(v);
    const float rest = v - down;
    if (rest < 0.5f) return down;
    if (rest > 0.5f) return down + 1;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1;  // a tie goes to the even line
}

Vec2 PlacementCentre(Vec2 point, float width, float height, Vec2 mapSize) {
    // Far outside, the bounds below win anyway; this keeps their one-cell steps few.
    float x = std::clamp(point.x, -(mapSize.x + width + 2), 2 * mapSize.x + width + 2);
    float y = std::clamp(point.y, -(2 * mapSize.y + height + 2), mapSize.y + height + 2);
    x = SnapToGrid(x, width);
    y = SnapToGrid(y, height);
    // Left before right and bottom before top: a pattern larger than the map keeps its right
    // and top edges on the map and sticks out on the left or at the bottom.
    while (x - width / 2 < 0) x += 1;
    while (x + width / 2 > mapSize.x) x -= 1;
    while (y - height / 2 < -mapSize.y) y += 1;
    while (y + height / 2 > 0) y -= 1;
    return {SnapToGrid(x, width), SnapToGrid(y, height)};
}

std::vector<Vec2> SnappedCentres(const TurnedPattern& pattern, Vec2 mapSize) {
    // The snapping works axis by axis, so each column and each row of release points is snapped
    // once (a planner asks for every card of every candidate level).
    std::vector<float> xs;
    std::vector<float> ys;
    for (int hx = 0; hx <= static_cast<int>(2 * mapSize.x); ++hx) {
        const float x = PlacementCentre({0.5f * static_cast<float>(hx), 0}, pattern.width, pattern.height, mapSize).x;
        if (std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
    }
    for (int hy = 0; hy <= static_cast<int>(2 * mapSize.y); ++hy) {
        const float y = PlacementCentre({0, -0.5f * static_cast<float>(hy)}, pattern.width, pattern.height, mapSize).y;
        if (std::find(ys.begin(), ys.end(), y) == ys.end()) ys.push_back(y);
    }
    std::vector<Vec2> centres;
    centres.reserve(xs.size() * ys.size());
    for (const float y : ys)
        for (const float x : xs) centres.push_back({x, y});
    return centres;
}

std::array<Int2, RuneCardRecord::RUNE_CARD_SIZE> CoveredCells(const TurnedPattern& pattern, Vec2 centre) {
    std::array<Int2, RuneCardRecord::RUNE_CARD_SIZE> cells{};
    for (std::size_t k = 0; k < pattern.count; ++k)
        cells[k] = WorldPosToMapCoord(CoveredPosition(Vec3(centre.x, centre.y, 0), pattern.offsets[k]));
    return cells;
}

bool CanPlace(const Board& board, const TurnedPattern& pattern, Vec2 centre) {
    const auto cells = CoveredCells(pattern, centre);
    return CanPlaceOn(board, std::span<const Int2>(cells.data(), pattern.count));
}

void ApplyPattern(Board& board, const TurnedPattern& pattern, Vec2 centre) {
    const auto cells = CoveredCells(pattern, centre);
    ApplyPatternOn(board, pattern, std::span<const Int2>(cells.data(), pattern.count));
}

bool CanPlaceOn(const Board& board, std::span<const Int2> cells) {
    for (const Int2 c : cells)
        if (!TakesRune(board.TileId(c) >= 0, board.Type(c))) return false;
    return true;
}

void ApplyPatternOn(Board& board, const TurnedPattern& pattern, std::span<const Int2> cells) {
    for (std::size_t k = 0; k < cells.size(); ++k) board.Perform(cells[k], pattern.types[k]);
}

}  // namespace Fennick::Level::Rune
