// The editor's recovery file read back: the unsaved level and its typed name that a crash left.
// For text from the disk: anything else is refused with the reason, never a crash.
#pragma once

#include <optional>
#include <string>

#include "core/int2.h"
#include "game_data/level_save.h"

namespace Fennick::Framework {
class WorldSetting;
}

namespace Fennick::Level::LevelEditor {

struct Recovered {
    LevelSave level;
    std::string name;
};

// The recovery file's level and name when it is world's and a draft the editor can open (a map
// between sizeMin and sizeMax), or none and why.
std::optional<Recovered> ReadRecovery(const std::string& text, const Framework::WorldSetting& world, Int2 sizeMin,
                                      Int2 sizeMax, std::string& why);

}  // namespace Fennick::Level::LevelEditor
