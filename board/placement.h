// Where a card's pattern lands and whether it may be played there: the preview's snapping and
// clamping, the covered cells, the test of each covered cell and the pattern's effect. The preview
// calls these while a card is dragged; a solver calls them on a board.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/int2.h"
#include "core/vec2.h"
#include "core/vec3.h"
#include "game_data/level_obj_type.h"
#include "game_data/rune_card_record.h"

namespace Fennick::Level {
class Board;
}

namespace Fennick::Level::Rune {

// The turned pattern of a card, without allocating: its active cells in cell order.
struct TurnedPattern {
    std::array<int, RuneCardRecord::RUNE_CARD_SIZE> cells{};  // index in the record
    std::array<RuneType, RuneCardRecord::RUNE_CARD_SIZE> types{};
    // From the pattern's centre, in map cells, x to the right and y downward.
    std::array<Vec2, RuneCardRecord::RUNE_CARD_SIZE> offsets{};
    std::size_t count = 0;
    float width = 0;  // extents of the turned pattern, in cells
    float height = 0;
    Vec2 boxCentre{};  // centre of the active cells' box in the unturned 3 x 3 grid
};

TurnedPattern TurnPattern(const RuneCardRecord& rune, int angle);

// One axis of the snapping rule: a cell centre for an odd extent, else the nearest grid line, a
// tie going to the even one.
float SnapToGrid(float v, float extent);

// The pattern's centre for a pointer at point: snapped, pushed inside the map (width, height)
// one cell at a time, snapped again. A pattern larger than the map keeps its right and top edges
// on it.
Vec2 PlacementCentre(Vec2 point, float width, float height, Vec2 mapSize);

// Every centre a release snaps the pattern to, each once, in the order release points on every
// cell centre and grid line of the map reach them (rows from the top, each from the left).
std::vector<Vec2> SnappedCentres(const TurnedPattern& pattern, Vec2 mapSize);

// World position of a covered cell of offset offset (x right, y down) when the centre is there.
inline Vec3 CoveredPosition(Vec3 centre, Vec2 offset) {
    return Vec3(centre.x + offset.x, centre.y - offset.y, centre.z);
}

// A covered cell allows the card when it has a tile and holds nothing or a plant.
inline bool TakesRune(bool hasTile, std::optional<Obj::LevelObjType> obj) {
    return hasTile && (!obj || *obj == Obj::LevelObjType::Plant);
}

// A card dragged to world height y shows its preview, and can be played, only this near the map.
inline bool ShowsPreview(float y, Vec2 mapSize, float threshold) {
    return std::fabs(y + mapSize.y / 2) < mapSize.y / 2 + threshold;
}

// The world units above and below the map within which a dragged card shows its preview.
inline constexpr float DefaultShowIndicatorThreshold = 1.0f;

// The map cells the pattern covers with its centre there, in active-cell order.
std::array<Int2, RuneCardRecord::RUNE_CARD_SIZE> CoveredCells(const TurnedPattern& pattern, Vec2 centre);

// On a board: whether every covered cell takes the rune, and the pattern's effect (each covered
// object performs its cell's type, in active-cell order).
bool CanPlace(const Board& board, const TurnedPattern& pattern, Vec2 centre);
void ApplyPattern(Board& board, const TurnedPattern& pattern, Vec2 centre);
// The same with the covered cells given (CoveredCells, the pattern's count of them).
bool CanPlaceOn(const Board& board, std::span<const Int2> cells);
void ApplyPatternOn(Board& board, const TurnedPattern& pattern, std::span<const Int2> cells);

}  // namespace Fennick::Level::Rune
