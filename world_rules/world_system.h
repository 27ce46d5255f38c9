// WorldSystem: the scene form of the rule a world runs after every card. The board computes the
// turn (PlayTurn); the scene form animates its steps on the map. A run-long settings asset shared
// by every level of its world, so a rule that keeps state resets it in Init.
#pragma once

#include <functional>

#include "core/int2.h"

namespace Fennick::Level::Editor {
class ObjMapEditor;
}

namespace Fennick::Level {

class Board;
class RuleLevel;
struct TurnSteps;

class WorldSystem {
public:
    using Callback = std::function<void()>;

    WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;
    virtual ~WorldSystem() = default;

    // When a level is set up or restarted.
    virtual void Init(RuleLevel& levelManager);
    // After a card's pattern: shows the rest of the turn's steps on the map, in their order. May
    // return before its work is done, but calls callback exactly once, after its last change to
    // the map, with CanInteract false meanwhile. The base
    // answers at once.
    virtual void AnimateTurn(const TurnSteps& steps, RuleLevel& levelManager, Callback callback);
    // At the end of an undo.
    virtual void OnSnapshotApplied(RuleLevel& levelManager);
    // Asked before a card drag, a card turn or an undo.
    virtual bool CanInteract() const { return true; }

    // What the rule keeps beyond the layers (the exploded set), written onto a board of the
    // layers (Editor::BoardOfLayers) so that a turn, a solver or a hint starts where the level
    // stands.
    virtual void AddRuleState(Board& board, const Editor::ObjMapEditor& objMapEditor) const;
};

}  // namespace Fennick::Level
