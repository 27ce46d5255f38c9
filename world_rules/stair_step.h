// The stair step every world rule ends with, animated: the stairs the turn flipped play their
// animation and one sound, then take their new stage and picture.
#pragma once

#include <vector>

#include "board/turn.h"
#include "platform/task.h"
#include "world_rules/stair_setting.h"

namespace Fennick::Level::Editor {
class ObjMapEditor;
}

namespace Fennick::Helper {

class WorldSystem {
public:
    // Completes once every flipped stair has played its animation and taken its new stage; with
    // none, on the next frame.
    static Platform::Task<void> UpdateStairs(std::vector<Level::TurnSteps::StairFlip> flips,
                                             Level::Editor::ObjMapEditor& objMapEditor,
                                             Level::StairSetting stairSetting);
};

}  // namespace Fennick::Helper
