/*
 * Keeps a value and a handle size, both as shares from 0 to 1, and converts between them and the
 * pointer. A press or drag is measured along the track by AlongTrack, turned into a value by
 * SetFromPointer and announced by SetValue. LayoutChildren goes the other way and places the
 * handle through its anchors. The handle's centre travels only the track's length less the
 * handle's own, and both directions of the conversion rely on that.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace Fennick::Platform {

void Scrollbar::SetValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v == _value) return;
    _value = v;
    _onValueChanged.Invoke(_value);
}

void Scrollbar::SetValueWithoutNotify(float value) { _value = std::clamp(value, 0.0f, 1.0f); }

void Scrollbar::SetSize(float size) { _size = std::clamp(size, 0.0f, 1.0f); }

// Measures from the start of the bar's direction, so the callers need no cases of their own. It
// fails without a handle, a parent track or a positive length.
bool Scrollbar::AlongTrack(Vec2 screen, float& position, float& length) const {
    if (_handle == nullptr || _handle->ParentRect() == nullptr) return false;
    const RectTransform& track = *_handle->ParentRect();
    const UiRect r = track.Rect();
    const Vec2 local = track.ScreenToLocal(screen);
    if (_direction == ScrollbarDirection::BottomToTop) {
        position = local.y - r.y;
        length = r.height;
    } else if (_direction == ScrollbarDirection::TopToBottom) {
        position = r.y + r.height - local.y;
        length = r.height;
    } else {
        position = local.x - r.x;
        length = r.width;
    }
    return length > 0;
}

void Scrollbar::SetFromPointer(Vec2 screen) {
    float position = 0, length = 0;
    if (!AlongTrack(screen, position, length)) return;
    const float handle = _size * length;
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (length - handle <= 0) return;
    // On a track of 200 with size 0.2 the handle is 40 and its travel 160; a pointer at 100 with
    // no grab gives (100 - 20) / 160 = 0.5.
    SetValue((position - _grab - handle * 0.5f) / (length - handle));
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    float position = 0, length = 0;
    if (!AlongTrack(data.position, position, length)) return;
    const float handle = _size * length;
    // The inverse of the formula in SetFromPointer: value 0.5 on that track puts the centre at 0.5
    // * 160 + 20 = 100.
    const float centre = _value * (length - handle) + handle * 0.5f;
    if (std::abs(position - centre) <= handle * 0.5f) {
        _grab = position - centre;  // on the handle: it keeps its place under the pointer
    } else {
        _grab = 0;  // on the track: the handle jumps under the pointer
        SetFromPointer(data.position);
    }
}

// Nothing to prepare here, as the press has already stored the grab offset.
void Scrollbar::OnBeginDrag(const PointerEventData& /*data*/) {}

void Scrollbar::OnDrag(const PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) SetFromPointer(data.position);
}

void Scrollbar::LayoutChildren() {
    if (_handle == nullptr) return;
    const float start = _value * (1.0f - _size);
    if (_direction == ScrollbarDirection::BottomToTop) {
        _handle->SetAnchors({0, start}, {1, start + _size});
    } else if (_direction == ScrollbarDirection::TopToBottom) {
        // Anchors count from the bottom, so the span is mirrored: value 0.25 with size 0.2 starts
        // at 0.2 and covers 0.6 to 0.8.
        _handle->SetAnchors({0, 1.0f - start - _size}, {1, 1.0f - start});
    } else {
        _handle->SetAnchors({start, 0}, {start + _size, 1});
    }
}

void Scrollbar::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    _handle = map.Remap(_handle);
}

}  // namespace Fennick::Platform
