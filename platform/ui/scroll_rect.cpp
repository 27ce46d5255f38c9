/*
 * Turns drags, wheel steps and scroll bar moves into one normalized position, then places the
 * content from that position. ScrollBy changes only the number; LayoutAfterChildren moves the
 * content and writes the bars, which is why the drag and wheel handlers call both. The layout pass
 * first reads the bars and then writes them back, remembering what it wrote so that it can tell a
 * moved bar from its own output.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/scrollbar.h"

namespace Fennick::Platform {

const RectTransform& ScrollRect::Viewport() const {
    return _viewport != nullptr ? *_viewport : RequireRectTransform(Owner());
}

// Clamping comes before the comparison, so pushing on past an end raises no event. The position is
// stored before the listeners run, so they read the new one.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const Vec2 clamped{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    if (clamped == _position) return;
    _position = clamped;
    _onValueChanged.Invoke(_position);
}

// All four corners are taken through the inverse of the viewport's matrix, so content that is
// rotated or scaled against it still gets an upright box.
UiRect ScrollRect::ContentBounds() const {
    if (_content == nullptr) return {};
    const Affine2 toViewport = Viewport().Owner().WorldMatrix().Inverse();
    const auto corners = _content->WorldCorners();
    Vec2 min = toViewport.Apply(corners[0].XY());
    Vec2 max = min;
    for (const Vec3& c : corners) {
        const Vec2 p = toViewport.Apply(c.XY());
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void ScrollRect::ScrollBy(Vec2 delta) {
    if (_content == nullptr) return;
    const UiRect content = ContentBounds();
    const UiRect view = Viewport().Rect();
    Vec2 position = _position;
    // Content moving up (positive delta) shows what is further down: the position falls.
    if (_horizontal && content.width > view.width) position.x -= delta.x / (content.width - view.width);
    // With content 1000 high in a view of 400 there are 600 units to travel, so a drag of 60 up
    // takes the position from 1 to 0.9. Content that fits has no travel, and the size check also
    // keeps the divisor above zero.
    if (_vertical && content.height > view.height) position.y -= delta.y / (content.height - view.height);
    SetNormalizedPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    _dragging = data.button == PointerButton::Left && IsActiveAndEnabled();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!_dragging) return;
    const RectTransform& view = Viewport();
    // The difference of two converted points leaves out the viewport's origin and gives the
    // pointer's movement in viewport units, the ones ScrollBy divides by.
    ScrollBy(view.ScreenToLocal(data.position) - view.ScreenToLocal(data.position - data.delta));
    LayoutAfterChildren();
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) { _dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
    ScrollBy({0, -data.scrollDelta * _sensitivity});
    LayoutAfterChildren();
}

namespace {

// A bar that counts from the top shows 1 - the position counted from the bottom, and back.
float FromBottom(const Scrollbar& bar, float value) {
    return bar.Direction() == ScrollbarDirection::TopToBottom ? 1.0f - value : value;
}

}  // namespace

void ScrollRect::LayoutAfterChildren() {
    // Once the bars show the list, a bar moved by the player or set by the game takes the lead.
    if (_barsShown) {
        // The bar is compared with the value last written to it, not with the position: after a
        // drag the position has changed but the bar has not, and the drag must stand.
        if (_verticalBar != nullptr && _verticalBar->Value() != _verticalBarValue)
            SetVerticalNormalizedPosition(FromBottom(*_verticalBar, _verticalBar->Value()));
        if (_horizontalBar != nullptr && _horizontalBar->Value() != _horizontalBarValue)
            SetHorizontalNormalizedPosition(_horizontalBar->Value());
    }
    if (_content == nullptr) return;

    const UiRect content = ContentBounds();
    const UiRect view = Viewport().Rect();
    // An axis that does not scroll keeps its present edge, so its shift comes out as zero.
    Vec2 wantMin = content.Min();
    if (_horizontal) {
        wantMin.x = content.width > view.width ? view.x - _position.x * (content.width - view.width) : view.x;
    }
    if (_vertical) {
        // For content 1000 high in a view of 400 starting at 0, position 1 puts the bottom edge at
        // -600, so the tops meet, and position 0 puts it at 0. Shorter content is held against the
        // top.
        wantMin.y = content.height > view.height ? view.y - _position.y * (content.height - view.height)
                                                 : view.y + view.height - content.height;
    }
    const Vec2 shift = wantMin - content.Min();
    if (std::abs(shift.x) > 1e-4f || std::abs(shift.y) > 1e-4f) {
        // The shift is a direction in viewport space, so it is turned into world units without the
        // matrix's translation.
        const Vec2 worldShift = Viewport().Owner().WorldMatrix().ApplyVector(shift);
        GameObject& c = _content->Owner();
        c.SetWorldPosition(c.WorldPosition() + Vec3{worldShift.x, worldShift.y, 0});
        _content->Sync();
    }

    // A view of 400 over content of 1000 gives a handle of 0.4 of the track; content that fits
    // fills it.
    const auto share = [](float viewLength, float contentLength) {
        return contentLength > viewLength && contentLength > 0 ? viewLength / contentLength : 1.0f;
    };
    if (_verticalBar != nullptr) {
        _verticalBar->SetSize(share(view.height, content.height));
        _verticalBar->SetValueWithoutNotify(FromBottom(*_verticalBar, _position.y));
        // Read back after the bar has clamped it, so that the exact comparison in the next pass
        // sees no false move.
        _verticalBarValue = _verticalBar->Value();
        _verticalBar->LayoutChildren();
    }
    if (_horizontalBar != nullptr) {
        _horizontalBar->SetSize(share(view.width, content.width));
        _horizontalBar->SetValueWithoutNotify(_position.x);
        _horizontalBarValue = _horizontalBar->Value();
        _horizontalBar->LayoutChildren();
    }
    // Assigning a bar clears this flag, so a new bar first receives the list's position instead of
    // imposing its own value.
    _barsShown = true;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    _content = map.Remap(_content);
    _viewport = map.Remap(_viewport);
    _verticalBar = map.Remap(_verticalBar);
    _horizontalBar = map.Remap(_horizontalBar);
}

}  // namespace Fennick::Platform
