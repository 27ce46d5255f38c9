/*
 * Supplies the defaults for a rule that does nothing, so a subclass overrides just the steps it
 * needs.
 */
#include "world_rules/world_system.h"

namespace Fennick::Level {

void WorldSystem::Init(RuleLevel& /*levelManager*/) {}

void WorldSystem::OnRunePerformed(const std::vector<Vec3>& /*performedPositions*/, RuleLevel& /*levelManager*/,
                                  Callback callback) {
    // The answer is due even with no work done, as the caller waits for it; calling an empty
    // std::function would throw.
    if (callback) callback();
}

void WorldSystem::OnSnapshotApplied(RuleLevel& /*levelManager*/) {}

void WorldSystem::StartOnBoard(Board& /*board*/) const {}

void WorldSystem::PlayOnBoard(Board& /*board*/, std::span<const Int2> /*covered*/) const {}

void WorldSystem::AddRuleState(Board& /*board*/, const Editor::ObjMapEditor& /*objMapEditor*/) const {}

}  // namespace Fennick::Level
