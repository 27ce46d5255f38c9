// The stage rule of a level object and what one rune cell does to a stage: shared by the objects
// on the map and by the board the solver plays on.
#pragma once

#include "game_data/level_obj_setting.h"
#include "game_data/rune_type.h"

namespace Fennick::Level::Obj {

// The stage stored for v: v modulo 3, and 0 when the kind has no picture for that stage.
inline int StageRule(const LevelObjSetting* setting, int v) {
    const int stage = v % 3;
    if (setting == nullptr || setting->GetLevelSprite(stage).empty()) return 0;
    return stage;
}

// The stage after one rune cell: one up (at most 2) or one down; below 0 (returned as -1) the
// object leaves the map. None changes nothing.
inline int StageAfterRune(int stage, Rune::RuneType type) {
    switch (type) {
        case Rune::RuneType::Positive:
            return stage + 1 < 2 ? stage + 1 : 2;
        case Rune::RuneType::Negative:
            return stage - 1 < 0 ? -1 : stage - 1;
        case Rune::RuneType::None:
            break;
    }
    return stage;
}

}  // namespace Fennick::Level::Obj
