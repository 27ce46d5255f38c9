/*
 * Polls a condition and mirrors it onto a button.
 */
#include "scenes/interactable_while.h"

#include "platform/ui/selectable.h"

namespace Fennick::Scenes {

void InteractableWhile::Update() {
    // Calling an empty std::function would throw.
    if (_button == nullptr || !_condition) return;
    if (const bool can = _condition(); can != _button->Interactable()) _button->SetInteractable(can);
}

}  // namespace Fennick::Scenes
