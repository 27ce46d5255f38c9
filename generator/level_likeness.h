// When two levels are the same puzzle: the same map (tiles, objects and their stages) and the same
// hand, up to a shift of the map inside its size, a mirror image of it (left-right, top-bottom or
// both) and turns or mirror images of the cards. Tile pictures do not count; a river tile counts
// by the way it flows, so a mirrored river flows the mirrored way.
#pragma once

#include <string>

#include "game_data/level_save.h"

namespace Fennick::Framework {
class WorldSetting;
}

namespace Fennick::Generator {

// Equal for two levels of one world exactly when they are the same puzzle.
std::string LikenessKey(const Level::LevelSave& level, const Framework::WorldSetting& world);

}  // namespace Fennick::Generator
