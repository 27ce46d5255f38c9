#include "world_rules/world_system.h"

namespace Fennick::Level {

void WorldSystem::Init(RuleLevel& /*levelManager*/) {}

void WorldSystem::OnRunePerformed(const std::vector<Vec3>& /*performedPositions*/, RuleLevel& /*levelManager*/,
                                  Callback callback) {
    if (callback) callback();
}

void WorldSystem::OnSnapshotApplied(RuleLevel& /*levelManager*/) {}

}  // namespace Fennick::Level
