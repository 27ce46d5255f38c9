// RuneLevel: what the placement preview and the cards in hand need of the level they are played
// on. The level manager implements it; the preview reads only the three layer accessors.
#pragma once

#include <span>
#include <vector>

#include "core/vec3.h"
#include "game_data/rune_type.h"
#include "platform/ui/motion.h"

namespace Fennick::Framework {
class WorldSetting;
}
namespace Fennick::Level::Editor {
class TileMapEditor;
class ObjMapEditor;
}  // namespace Fennick::Level::Editor

namespace Fennick::Level::Rune {

class RuneCard;

class RuneLevel {
public:
    virtual ~RuneLevel() = default;

    // Read before every tap, drag event and release of a card.
    virtual bool CanInteractWithRune() const = 0;
    // A card released on an allowed placement, before its pattern is applied.
    virtual void BeforeRunePerformed(RuneCard& runeCard) = 0;
    // The same card, right after its pattern was applied: the covered cells' world positions and
    // their runes, in active-cell order.
    virtual void OnRunePerformed(const std::vector<Vec3>& performedPositions, std::span<const RuneType> runeTypes) = 0;

    // Null until the level is set up.
    virtual Editor::TileMapEditor* TileMapEditor() const = 0;
    virtual Editor::ObjMapEditor* ObjMapEditor() const = 0;
    virtual const Framework::WorldSetting* WorldSetting() const = 0;
    // How the cards move as the player chose: full motion unless the level says otherwise.
    virtual Platform::Motion CardMotion() const { return Platform::Motion(); }

protected:
    RuneLevel() = default;
    RuneLevel(const RuneLevel&) = default;
    RuneLevel& operator=(const RuneLevel&) = default;
};

}  // namespace Fennick::Level::Rune
