#include "world_rules/world_system.h"

namespace Fennick::Level {

void WorldSystem::Init(LevelManager& /*levelManager*/) {}

void WorldSystem::OnRunePerformed(const std::vector<Vec3>& /*performedPositions*/, LevelManager& /*levelManager*/,
                                  Callback callback) {
    if (callback) callback();
}

void WorldSystem::OnSnapshotApplied(LevelManager& /*levelManager*/) {}

}  // namespace Fennick::Level
