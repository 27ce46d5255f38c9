// RectTransform: a user-interface rectangle laid out inside its parent's by anchors, pivot,
// anchored position and size delta; rotation and scale come from the object's transform.
//
// Units are reference pixels inside a canvas; the canvas maps them to display pixels. The
// object's local position always holds the pivot's place in the parent, so moving the object
// (a tween, SetWorldPosition) moves the anchored position with it.
#pragma once

#include <array>

#include "core/vec2.h"
#include "core/vec3.h"
#include "platform/component.h"

namespace Fennick::Platform {

// A rectangle in some local space (x right, y up).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Cloneable<RectTransform> {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 v);
    // Where the pivot sits relative to the anchor reference point.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // The size beyond what the anchors span (the whole size when both anchors meet).
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v);
    // Lower-left and upper-right corners relative to their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size delta so that the rectangle has this size under the current anchors.
    void SetSize(Vec2 size);

    // The rectangle in its own space, relative to its pivot.
    UiRect Rect() const;
    Vec2 Size() const { return Rect().Size(); }

    // Rotation (degrees, counter-clockwise) and scale of the object's transform.
    float LocalRotation() const;
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const;
    void SetLocalScale(Vec3 s);

    RectTransform* ParentRect() const;

    // A copied tree keeps each rectangle's anchored position under its copied parent.
    void RemapReferences(const CloneMap& map) override;

    // Corners in user-interface world space (display pixels, y up): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;
    // The same corners as screen points (window pixels, y down).
    std::array<Vec2, 4> ScreenCorners() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this rectangle's space (relative to the pivot).
    Vec2 ScreenToLocal(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;

    // Brings the object's local position in line with the anchored position under the parent's
    // current rectangle, taking over any move made through the object's transform first. The
    // layout pass calls it top-down; queries above call it for their chain.
    void Sync() const;
    void SyncChain() const;

private:
    Vec2 AnchorReference() const;
    void Pull() const;
    void Push() const;
    float DisplayHeight() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100.0f, 100.0f};
    // Layout state: what was last written to the object's local position, against which parent.
    mutable Vec2 _anchoredPosition{};
    mutable Vec2 _appliedLocal{};
    mutable Vec2 _appliedReference{};
    mutable const GameObject* _appliedParent = nullptr;
    mutable bool _applied = false;
};

// A screen point as a point on the rectangle's plane, in its local space. False when the
// rectangle cannot be inverted (zero scale).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local);
// A screen point as a point on the rectangle's plane in user-interface world space: where a
// dragged element goes to follow the finger.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, Vec3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);

// The rectangle on an object, added when missing.
RectTransform& RequireRectTransform(GameObject& object);

}  // namespace Fennick::Platform
