// WorldSystem: the rule a world runs after every card. A run-long settings asset shared by every
// level of its world, so a rule that keeps state resets it in Init.
#pragma once

#include <functional>
#include <vector>

#include "core/vec3.h"

namespace Fennick::Level {

class RuleLevel;

class WorldSystem {
public:
    using Callback = std::function<void()>;

    WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;
    virtual ~WorldSystem() = default;

    // When a level is set up or restarted.
    virtual void Init(RuleLevel& levelManager);
    // After a card: may return before its work is done, but calls callback exactly once, after
    // its last change to the map, with CanInteract false meanwhile. The base answers at once.
    virtual void OnRunePerformed(const std::vector<Vec3>& performedPositions, RuleLevel& levelManager,
                                 Callback callback);
    // At the end of an undo.
    virtual void OnSnapshotApplied(RuleLevel& levelManager);
    // Asked before a card drag, a card turn or an undo.
    virtual bool CanInteract() const { return true; }
};

}  // namespace Fennick::Level
