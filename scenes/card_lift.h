// CardLift: how a lifted card looks. While the card is dragged over the map its face is put away
// and its cells let the map show through, so the placement preview under the finger stays
// visible; back in the hand the card looks as before.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace Fennick::Level::Rune {
class RuneCard;
}

namespace Fennick::Scenes {

class CardLift : public Platform::Cloneable<CardLift> {
public:
    struct SceneRefs {
        Platform::GameObject* face = nullptr;
    };
    // Alpha of a lifted card's cells.
    static constexpr float LiftedCellAlpha = 0.45f;

    CardLift() = default;
    explicit CardLift(const SceneRefs& refs) : _refs(refs) {}

    bool Lifted() const { return _lifted; }
    void RemapReferences(const Platform::CloneMap& map) override { _refs.face = map.Remap(_refs.face); }

protected:
    void Awake() override;
    void Update() override;

private:
    SceneRefs _refs;
    Level::Rune::RuneCard* _card = nullptr;
    bool _lifted = false;
};

}  // namespace Fennick::Scenes
