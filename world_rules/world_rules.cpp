#include "world_rules/world_rules.h"

#include "world_rules/world_one_system.h"

namespace Fennick::Level {

void RegisterWorldRules(Framework::WorldRuleRegistry& registry) {
    registry.Register(WorldOneSystem::TypeName, &WorldOneSystem::FromJson);
}

}  // namespace Fennick::Level
