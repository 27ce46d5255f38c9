/*
 * Defaults for a rule with nothing to animate or remember: the hooks do nothing, and AnimateTurn
 * runs a non-empty callback before it returns.
 */
#include "world_rules/world_system.h"

namespace Fennick::Level {

void WorldSystem::Init(RuleLevel& /*levelManager*/) {}

void WorldSystem::AnimateTurn(const TurnSteps& /*steps*/, RuleLevel& /*levelManager*/, Callback callback) {
    if (callback) callback();
}

void WorldSystem::OnSnapshotApplied(RuleLevel& /*levelManager*/) {}

void WorldSystem::AddRuleState(Board& /*board*/, const Editor::ObjMapEditor& /*objMapEditor*/) const {}

}  // namespace Fennick::Level
