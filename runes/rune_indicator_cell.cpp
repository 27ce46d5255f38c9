/*
 * Switches between two marker objects, either of which may be absent, and passes both through the
 * clone map when a cell is copied.
 */
#include "runes/rune_indicator_cell.h"

#include "platform/game_object.h"

namespace Fennick::Level::Rune {

void RuneIndicatorCell::SetCanPerform(bool canPerform) {
    if (_canPerform != nullptr) _canPerform->SetActive(canPerform);
    if (_cannotPerform != nullptr) _cannotPerform->SetActive(!canPerform);
}

void RuneIndicatorCell::RemapReferences(const Platform::CloneMap& map) {
    _canPerform = map.Remap(_canPerform);
    _cannotPerform = map.Remap(_cannotPerform);
}

}  // namespace Fennick::Level::Rune
