/*
 * Finds the stairs next to covered cells and switches them between open and closed.
 */
#include "board/stair_rule.h"

#include <algorithm>

#include "board/board.h"

namespace Fennick::Level {

void StairsBeside(const Board& board, std::span<const Int2> covered, std::vector<Int2>& out) {
    out.clear();
    auto add = [&board, &out](Int2 c) {
        // Is is false off the map, so no bounds check is needed. A stair listed twice would be
        // toggled back to its old stage.
        if (board.Is(c, Obj::LevelObjType::Stair) && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    };
    for (const Int2 c : covered) {
        add({c.x - 1, c.y});
        add({c.x + 1, c.y});
        add({c.x, c.y - 1});
        add({c.x, c.y + 1});
    }
}

void ToggleStairs(Board& board, std::span<const Int2> stairs) {
    for (const Int2 c : stairs) board.SetStage(c, board.Stage(c) == 0 ? 1 : 0);
}

}  // namespace Fennick::Level
