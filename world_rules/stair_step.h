// The stair step every world rule ends with: the stairs next to the cells a card covered open
// or close, once each, with one sound and their animation.
#pragma once

#include <span>
#include <vector>

#include "core/int2.h"
#include "core/vec3.h"
#include "platform/task.h"
#include "world_rules/stair_setting.h"

namespace Fennick::Level {
class Board;
}
namespace Fennick::Level::Editor {
class ObjMapEditor;
}

namespace Fennick::Helper {

// The map cells of the covered cells' world positions, in their order.
std::vector<Int2> CoveredCells(const std::vector<Vec3>& performedPositions);

// The stair step on a board, as UpdateStairs leaves the map.
void StairStepOnBoard(Level::Board& board, std::span<const Int2> covered);

class WorldSystem {
public:
    // Completes once every stair it changed has played its animation and taken its new stage;
    // with no stair next to the covered cells, on the next frame.
    static Platform::Task<void> UpdateStairs(std::vector<Vec3> performedPositions,
                                             Level::Editor::ObjMapEditor& objMapEditor,
                                             Level::StairSetting stairSetting);
};

}  // namespace Fennick::Helper
