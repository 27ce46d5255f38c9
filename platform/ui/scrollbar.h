// Scrollbar: a handle that slides along its track; its value (0..1, 0 at the start of its
// direction: the bottom, the top or the left) is a scrolling list's position and its size the
// share of the list in view.
#pragma once

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_layout.h"

namespace Fennick::Platform {

enum class ScrollbarDirection { BottomToTop, LeftToRight, TopToBottom };

class Scrollbar : public Cloneable<Scrollbar, Selectable>,
                  public BeginDragHandler,
                  public DragHandler,
                  public LayoutParticipant {
public:
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return _size; }
    void SetSize(float size);
    UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    ScrollbarDirection Direction() const { return _direction; }
    void SetDirection(ScrollbarDirection direction) { _direction = direction; }
    // The handle; its parent is the track it slides in.
    RectTransform* HandleRect() const { return _handle; }
    void SetHandleRect(RectTransform* handle) { _handle = handle; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    void LayoutChildren() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // Position along the track (0 at its start) and the track's length, in track units.
    bool AlongTrack(Vec2 screen, float& position, float& length) const;
    void SetFromPointer(Vec2 screen);

    float _value = 0;
    float _size = 0.2f;
    ScrollbarDirection _direction = ScrollbarDirection::BottomToTop;
    RectTransform* _handle = nullptr;
    float _grab = 0;  // pointer's offset from the handle's centre when pressed on it
    UiEvent<float> _onValueChanged;
};

}  // namespace Fennick::Platform
