// Fills the catalogue's rule registry with every world rule the game has, by type name.
#pragma once

#include "game_data/world_rule_registry.h"

namespace Fennick::Level {

void RegisterWorldRules(Framework::WorldRuleRegistry& registry);

}  // namespace Fennick::Level
