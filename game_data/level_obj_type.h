// The kinds of level object, stored as int in files and settings.
#pragma once

#include <cstdint>

namespace Fennick::Level::Obj {

enum class LevelObjType : std::int32_t {
    Plant = 0,
    Block = 1,
    StartPoint = 2,
    EndPoint = 3,
    Stair = 4,
    Trap = 5,
};

inline constexpr int LevelObjTypeCount = 6;

}  // namespace Fennick::Level::Obj
