/*
 * Pairs each rule's TypeName with its FromJson, so the "$type" in a world file selects the
 * function that reads the rule; a new rule needs its own line here.
 */
#include "world_rules/world_rules.h"

#include "world_rules/world_one_system.h"
#include "world_rules/world_three_system.h"
#include "world_rules/world_two_system.h"

namespace Fennick::Level {

void RegisterWorldRules(Framework::WorldRuleRegistry& registry) {
    registry.Register(WorldOneSystem::TypeName, &WorldOneSystem::FromJson);
    registry.Register(WorldTwoSystem::TypeName, &WorldTwoSystem::FromJson);
    registry.Register(WorldThreeSystem::TypeName, &WorldThreeSystem::FromJson);
}

}  // namespace Fennick::Level
