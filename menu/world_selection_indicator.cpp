/*
 * Holds two colours and paints one of them on the dot's image; SetColor only stores them, so the
 * image changes at the next Select or UnSelect.
 */
#include "menu/world_selection_indicator.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Menu {

void WorldSelectionIndicator::SetColor(Color selectColor, Color unselectColor) {
    _selectColor = selectColor;
    _unselectColor = unselectColor;
}

void WorldSelectionIndicator::Select() {
    if (_refs.colorIndicator != nullptr) _refs.colorIndicator->SetColor(_selectColor);
}

void WorldSelectionIndicator::UnSelect() {
    if (_refs.colorIndicator != nullptr) _refs.colorIndicator->SetColor(_unselectColor);
}

// Points a copied dot at its own image and rect; otherwise it would recolour and move the
// template's.
void WorldSelectionIndicator::RemapReferences(const Platform::CloneMap& map) {
    _refs.colorIndicator = map.Remap(_refs.colorIndicator);
    _refs.rectTransform = map.Remap(_refs.rectTransform);
}

}  // namespace Fennick::Menu
