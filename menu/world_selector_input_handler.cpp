/*
 * Reports drags to the menu as a signed ratio and taps on the confirm area as a confirmation.
 * OnBeginDrag has to come first, because it sets the start point and divisor for OnDrag.
 */
#include "menu/world_selector_input_handler.h"

#include "menu/menu.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Menu {

void WorldSelectorInputHandler::OnBeginDrag(const Platform::PointerEventData& data) {
    _startDragPos = data.position;
    const float width = static_cast<float>(GetEngine().GetBackend().DisplaySize().x);
    // A display that reports no width still gives a drag something to divide by.
    _fullSize = width > 0 ? width * 0.5f : 1.0f;
}

void WorldSelectorInputHandler::OnDrag(const Platform::PointerEventData& data) {
    _curDragPos = data.position;
    // The sign is flipped so that leftward is positive: on a display 1000 wide, moving from 600 to
    // 350 gives 250 / 500 = 0.5. The result is not limited here.
    _percentage = -(data.position.x - _startDragPos.x) / _fullSize;
    if (_refs.menu != nullptr) _refs.menu->OnWorldSelectorDrag(_percentage);
    _isDragging = true;
}

void WorldSelectorInputHandler::OnEndDrag(const Platform::PointerEventData&) {
    _isDragging = false;
    if (_refs.menu != nullptr) _refs.menu->OnWorldSelectorDragEnd();
}

void WorldSelectorInputHandler::OnPointerClick(const Platform::PointerEventData& data) {
    // A click arriving during a drag must not open the world.
    if (_isDragging || _refs.menu == nullptr || _refs.worldConfirmArea == nullptr) return;
    if (Platform::RectangleContainsScreenPoint(*_refs.worldConfirmArea, data.position))
        _refs.menu->ConfirmWorld(false, 0.0f);
}

}  // namespace Fennick::Menu
