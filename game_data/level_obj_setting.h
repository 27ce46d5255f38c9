// Settings asset of one kind of level object: its type and its pictures per stage.
#pragma once

#include <vector>

#include "game_data/content_path.h"
#include "game_data/level_obj_type.h"

namespace Fennick::Level::Obj {

struct LevelObjSetting {
    LevelObjType Type = LevelObjType::Plant;
    std::vector<ContentPath> L0;  // only the first picture of a stage is shown
    std::vector<ContentPath> L1;  // empty: the kind has one stage
    std::vector<ContentPath> L2;  // empty: the kind has no third stage

    int MaxStage() const {
        if (!L2.empty() && !L1.empty()) return 2;
        return L1.empty() ? 0 : 1;
    }
    // L1 for 1, L0 for 0, L2 for any other value.
    const std::vector<ContentPath>& GetLevelSprite(int i) const {
        if (i == 1) return L1;
        if (i == 0) return L0;
        return L2;
    }
    // An empty plant.
    void Init() { *this = LevelObjSetting{}; }
};

}  // namespace Fennick::Level::Obj
