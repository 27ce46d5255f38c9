// KeyboardPlay: the hand played without pointing. Keys 1 to 9 lift the card in that slot, the
// arrows move its preview a cell at a time, Space turns it, Enter plays it and Backspace puts it
// back, all through the card's own drag, tap and release handling.
#pragma once

#include "core/vec3.h"
#include "platform/component.h"

namespace Fennick::Level {

class LevelManager;
namespace Rune {
class RuneCard;
class RuneCardManager;
}  // namespace Rune

class KeyboardPlay : public Platform::Component {
public:
    struct SceneRefs {
        LevelManager* levelManager = nullptr;
        Rune::RuneCardManager* runeCardManager = nullptr;
    };
    explicit KeyboardPlay(SceneRefs refs) : _refs(refs) {}

    // The card lifted by the keyboard, or null.
    Rune::RuneCard* Lifted() const;

protected:
    void Update() override;

private:
    void Lift(int slot);
    void DragTo(Vec3 point);
    void Release(bool play);

    SceneRefs _refs;
    int _lifted = -1;
    Vec3 _point{};
};

}  // namespace Fennick::Level
