// ScrollRect: a scrolling list. Its content slides inside the viewport when dragged (or wheeled),
// clamped to the content's ends; the normalized position (0..1 per axis, 0 at the bottom or the
// left) is kept through layout changes and mirrored by optional scroll bars.
#pragma once

#include "core/vec2.h"
#include "platform/component.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_layout.h"

namespace Fennick::Platform {

class Scrollbar;

class ScrollRect : public Cloneable<ScrollRect>,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public LayoutParticipant {
public:
    RectTransform* Content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    // The visible window; the scroll rectangle itself unless set.
    const RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    void SetVerticalScrollbar(Scrollbar* scrollbar) {
        _verticalBar = scrollbar;
        _barsShown = false;
    }
    void SetHorizontalScrollbar(Scrollbar* scrollbar) {
        _horizontalBar = scrollbar;
        _barsShown = false;
    }
    // Reference pixels per wheel step.
    void SetScrollSensitivity(float pixels) { _sensitivity = pixels; }

    Vec2 NormalizedPosition() const { return _position; }
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return _position.y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({_position.x, y}); }
    float HorizontalNormalizedPosition() const { return _position.x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, _position.y}); }
    UiEvent<Vec2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;
    void LayoutAfterChildren() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // The content's bounds in the viewport's space.
    UiRect ContentBounds() const;
    void ScrollBy(Vec2 viewportDelta);

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    Scrollbar* _verticalBar = nullptr;
    Scrollbar* _horizontalBar = nullptr;
    bool _vertical = true;
    bool _horizontal = false;
    float _sensitivity = 40.0f;
    Vec2 _position{0, 1};  // starts at the top
    // The bar values last written, to notice when a bar was moved.
    float _verticalBarValue = -1;
    float _horizontalBarValue = -1;
    bool _barsShown = false;
    bool _dragging = false;
    UiEvent<Vec2> _onValueChanged;
};

}  // namespace Fennick::Platform
