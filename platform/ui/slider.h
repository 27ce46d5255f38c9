// Slider: a value from 0 to 1 set by pressing or dragging along its track; it stretches its fill
// and places its handle to show the value.
#pragma once

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_layout.h"

namespace Fennick::Platform {

enum class SliderDirection { LeftToRight, BottomToTop };

class Slider : public Cloneable<Slider, Selectable>, public DragHandler, public LayoutParticipant {
public:
    float Value() const { return _value; }
    // Clamped to 0..1; the listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    UiEvent<float>& OnValueChanged() { return _onValueChanged; }
    // The finger let go of the slider: the value it was left at.
    UiEvent<float>& OnReleased() { return _onReleased; }

    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction) { _direction = direction; }
    // Stretched from the track's start to the value; a child of the track.
    void SetFillRect(RectTransform* fill) { _fill = fill; }
    // Placed at the value; its parent is the track.
    void SetHandleRect(RectTransform* handle) { _handle = handle; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    void LayoutChildren() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void SetFromPointer(Vec2 screen);
    const RectTransform& Track() const;

    float _value = 0;
    SliderDirection _direction = SliderDirection::LeftToRight;
    RectTransform* _fill = nullptr;
    RectTransform* _handle = nullptr;
    UiEvent<float> _onValueChanged;
    UiEvent<float> _onReleased;
};

}  // namespace Fennick::Platform
