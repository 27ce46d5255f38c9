// Pointer events: what the pointer-event system delivers, and the handler interfaces a component
// implements to receive them. A handler receives an event when it is on the topmost interactable
// element under the pointer or on one of its ancestors (the nearest handler of that kind wins).
//
// On release the order is: pointer-up, then click (only when the press and the release found the
// same handler; for an object that handles both click and drag, a click arrives even after a
// drag, before its end-drag), then end-drag.
#pragma once

#include "core/vec2.h"
#include "platform/input.h"

namespace Fennick::Platform {

struct PointerEventData {
    Vec2 position{};       // screen pixels (window, y down), as Input reports them
    Vec2 pressPosition{};  // where the button went down
    Vec2 delta{};          // movement since the previous frame
    PointerButton button = PointerButton::Left;
    bool dragging = false;
    float scrollDelta = 0;  // wheel steps, for OnScroll
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
    // False for controls that follow the pointer from the first pixel (sliders, scroll bars).
    virtual bool UsesDragThreshold() const { return true; }
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace Fennick::Platform
