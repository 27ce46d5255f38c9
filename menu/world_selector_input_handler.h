// WorldSelectorInputHandler: the world carousel's input area. A horizontal drag becomes a share of
// half the screen's width for the menu (leftwards towards the next world); a tap on the confirm
// area opens the world shown.
#pragma once

#include "core/vec2.h"
#include "platform/component.h"
#include "platform/ui/pointer_events.h"

namespace Fennick::Platform {
class RectTransform;
}

namespace Fennick::Menu {

class Menu;

class WorldSelectorInputHandler : public Platform::Component,
                                  public Platform::BeginDragHandler,
                                  public Platform::DragHandler,
                                  public Platform::EndDragHandler,
                                  public Platform::PointerClickHandler {
public:
    struct SceneRefs {
        Platform::RectTransform* worldConfirmArea = nullptr;
        Menu* menu = nullptr;
    };

    explicit WorldSelectorInputHandler(SceneRefs refs) : _refs(refs) {}

    float Percentage() const { return _percentage; }
    bool IsDragging() const { return _isDragging; }

    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void OnDrag(const Platform::PointerEventData& data) override;
    void OnEndDrag(const Platform::PointerEventData& data) override;
    void OnPointerClick(const Platform::PointerEventData& data) override;

private:
    SceneRefs _refs;
    Vec2 _startDragPos{};
    Vec2 _curDragPos{};
    float _fullSize = 1.0f;
    float _percentage = 0.0f;
    bool _isDragging = false;
};

}  // namespace Fennick::Menu
