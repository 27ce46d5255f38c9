// The three conversions between world positions, map coordinates and grid positions.
// Map coordinate (x, y): column from the left, row from the top growing downward; cell (x, y)
// covers world x in [x, x + 1) and world y in (-y - 1, -y]. No bounds are checked.
#pragma once

#include <cmath>

#include "core/int2.h"
#include "core/vec3.h"

namespace Fennick::Level {

inline Int2 WorldPosToMapCoord(Vec3 worldPos) {
    return {static_cast<int>(std::floor(worldPos.x)), -static_cast<int>(std::ceil(worldPos.y))};
}

// The centre of the cell that holds the point; z is dropped.
inline Vec3 WorldPosToGridPos(Vec3 worldPos) {
    return {std::floor(worldPos.x) + 0.5f, std::ceil(worldPos.y) - 0.5f, 0.0f};
}

inline Vec3 MapCoordToGridPos(int mapX, int mapY) {
    return {static_cast<float>(mapX) + 0.5f, static_cast<float>(-mapY) - 0.5f, 0.0f};
}

inline bool IsInsideMap(Int2 mapCoord, Int2 mapSize) {
    return mapCoord.x >= 0 && mapCoord.y >= 0 && mapCoord.x < mapSize.x && mapCoord.y < mapSize.y;
}

}  // namespace Fennick::Level
