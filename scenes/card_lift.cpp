#include "scenes/card_lift.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "runes/rune_card.h"

namespace Fennick::Scenes {

void CardLift::Awake() { _card = Owner().GetComponent<Level::Rune::RuneCard>(); }

void CardLift::Update() {
    if (_card == nullptr || _card->IsDragging() == _lifted) return;
    _lifted = _card->IsDragging();
    if (_refs.face != nullptr) _refs.face->SetActive(!_lifted);
    // A card played on release already wears its used colour: that one stays.
    if (!_lifted && _card->Used()) return;
    for (Platform::Image* cell : _card->ActiveCells()) {
        if (cell == nullptr) continue;
        Color c = cell->GetColor();
        c.a = _lifted ? LiftedCellAlpha : 1.0f;
        cell->SetColor(c);
    }
}

}  // namespace Fennick::Scenes
