/*
 * Maps a pointer position on the track straight to a value from 0 to 1, and the value back to the
 * anchors of the fill and the handle. Presses and drags both go through SetFromPointer and
 * SetValue, so listeners hear only of real changes, while a release reports the final value
 * separately.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/game_object.h"

namespace Fennick::Platform {

void Slider::SetValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v == _value) return;
    _value = v;
    _onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) { _value = std::clamp(value, 0.0f, 1.0f); }

// The handle's parent comes first, then the fill's, and the slider's own rectangle serves when
// neither is there.
const RectTransform& Slider::Track() const {
    if (_handle != nullptr && _handle->ParentRect() != nullptr) return *_handle->ParentRect();
    if (_fill != nullptr && _fill->ParentRect() != nullptr) return *_fill->ParentRect();
    return RequireRectTransform(Owner());
}

void Slider::SetFromPointer(Vec2 screen) {
    const RectTransform& track = Track();
    const UiRect r = track.Rect();
    const Vec2 local = track.ScreenToLocal(screen);
    if (_direction == SliderDirection::LeftToRight) {
        // On a track from -100 with width 200, a pointer at 50 gives 0.75. Points beyond the ends
        // are clamped by SetValue.
        if (r.width > 0) SetValue((local.x - r.x) / r.width);
    } else if (r.height > 0) {
        SetValue((local.y - r.y) / r.height);
    }
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnPointerUp(const PointerEventData& data) {
    // Read before the base class handles the release, which may change the pressed state.
    const bool held = IsPressed();
    Selectable::OnPointerUp(data);
    if (held && data.button == PointerButton::Left) _onReleased.Invoke(_value);
}

void Slider::LayoutChildren() {
    const bool horizontal = _direction == SliderDirection::LeftToRight;
    if (_fill != nullptr) _fill->SetAnchors({0, 0}, horizontal ? Vec2{_value, 1} : Vec2{1, _value});
    if (_handle != nullptr) {
        // Both anchors meet at the value along the track, so the handle moves without stretching,
        // while across the track it spans the full width.
        _handle->SetAnchors(horizontal ? Vec2{_value, 0} : Vec2{0, _value},
                            horizontal ? Vec2{_value, 1} : Vec2{1, _value});
    }
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    _fill = map.Remap(_fill);
    _handle = map.Remap(_handle);
}

}  // namespace Fennick::Platform
