// WorldSystem: the rule a world runs after every card. A run-long settings asset shared by every
// level of its world, so a rule that keeps state resets it in Init.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "core/int2.h"
#include "core/vec3.h"

namespace Fennick::Level::Editor {
class ObjMapEditor;
}

namespace Fennick::Level {

class Board;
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

    // What Init leaves of the rule's state, on a board of the level as it starts.
    virtual void StartOnBoard(Board& board) const;
    // The whole rule after a card, computed on a board with no animation: what OnRunePerformed
    // leaves on the map once it has called back. covered: the card's cells, in active-cell order.
    // The base changes nothing.
    virtual void PlayOnBoard(Board& board, std::span<const Int2> covered) const;
    // What the rule keeps beyond the layers (the exploded set), written onto a board of the
    // layers (Editor::BoardOfLayers) so that a solver or a hint starts where the level stands.
    virtual void AddRuleState(Board& board, const Editor::ObjMapEditor& objMapEditor) const;
};

}  // namespace Fennick::Level
