/*
 * Computes a rectangle from its parent's size and keeps two records of its place in step: the
 * anchored position and the object's local position. Pull takes over moves made on the object, and
 * Push writes the anchored position back to it; the setters change a value between the two. What
 * was last written, and against which reference and parent, is remembered to tell an outside move
 * from a layout change. Screen and world queries sync the whole chain of parents before they use
 * the world matrix.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/screen_fit.h"

namespace Fennick::Platform {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// Asks the direct parent object only, so an object without a rectangle in between ends the chain.
RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = Owner().Parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::Rect() const {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent != nullptr ? parent->Rect().Size() : Vec2{};
    // Anchors 0 to 1 in a parent 400 wide with a size delta of -20 give a width of 380; with pivot
    // 0.5 it runs from -190 to 190. Without a parent rectangle the size delta is the whole size.
    const Vec2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    const Vec2 min = Mul(_pivot, size) * -1.0f;
    return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) return {};
    const UiRect r = parent->Rect();
    // With spread anchors the pivot picks the point between them. In a parent 400 wide with its
    // left edge at -200, anchors 0.25 and 0.75 with pivot 0 give -200 + 100 = -100.
    return r.Min() + Mul(r.Size(), LerpV(_anchorMin, _anchorMax, _pivot));
}

void RectTransform::Pull() const {
    const GameObject& owner = Owner();
    const Vec2 local = owner.LocalPosition().XY();
    const GameObject* parent = owner.Parent();
    if (!_applied || parent != _appliedParent) {
        // First layout, or a new parent: the transform's position is where the object is.
        _appliedReference = AnchorReference();
        _anchoredPosition = local - _appliedReference;
        _appliedLocal = local;
        _appliedParent = parent;
        _applied = true;
        return;
    }
    if (!(local == _appliedLocal)) {
        // Measured against the old reference, because the move was made under the old layout. A
        // parent resized meanwhile then still shifts the rectangle in Push.
        _anchoredPosition = local - _appliedReference;
        _appliedLocal = local;
    }
}

void RectTransform::Push() const {
    GameObject& owner = Owner();
    const Vec2 reference = AnchorReference();
    const Vec3 current = owner.LocalPosition();
    // Writes only if the reference, the object's position or the anchored position has changed.
    // The object's z is kept.
    if (!(reference == _appliedReference) || !(current.XY() == _appliedLocal) ||
        !(_appliedLocal - _appliedReference == _anchoredPosition)) {
        const Vec2 local = reference + _anchoredPosition;
        owner.SetLocalPosition({local.x, local.y, current.z});
        _appliedLocal = local;
    }
    _appliedReference = reference;
    _appliedParent = owner.Parent();
    _applied = true;
}

// Without this the copy would seem to have a new parent, and Pull would derive its anchored
// position afresh from the local position.
void RectTransform::RemapReferences(const CloneMap& map) { _appliedParent = map.Remap(_appliedParent); }

void RectTransform::Sync() const {
    // Pull has to come first, or Push would overwrite a move made on the object.
    Pull();
    Push();
}

// The world matrix also depends on the positions of the rectangles above, so those are brought in
// line too, outermost first.
void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r != nullptr; r = r->ParentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // Pull runs under the old anchors, so an outside move is measured before the reference
    // changes. The anchored position is then kept, and the object moves with its reference.
    Pull();
    _anchorMin = v;
    Push();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Pull();
    _anchorMax = v;
    Push();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Pull();
    _anchorMin = min;
    _anchorMax = max;
    Push();
}

void RectTransform::SetPivot(Vec2 v) {
    Pull();
    // The anchored position stays the same, so the rectangle shifts around its pivot point.
    _pivot = v;
    Push();
}

Vec2 RectTransform::AnchoredPosition() const {
    Pull();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Pull();
    _anchoredPosition = v;
    Push();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Pull();
    _sizeDelta = v;
    Push();
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(_sizeDelta, _pivot); }

Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(_sizeDelta, Vec2{1, 1} - _pivot); }

void RectTransform::SetOffsetMin(Vec2 v) {
    // OffsetMin pulls first, so no separate Pull is needed. The opposite corner stays put: with
    // pivot 0.5, size delta 100 and position 0, moving the offset from -50 to -30 gives size 80
    // and position 10, and the maximum remains 50.
    const Vec2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Mul(offset, Vec2{1, 1} - _pivot);
    Push();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    _sizeDelta += offset;
    // The lower-left corner stays put here, so the position moves by the pivot's share of the
    // growth.
    _anchoredPosition += Mul(offset, _pivot);
    Push();
}

void RectTransform::SetSize(Vec2 size) {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent != nullptr ? parent->Rect().Size() : Vec2{};
    // Only the difference is stored: size 300 in a parent 400 wide with anchors 0 to 1 gives -100,
    // and the size follows later changes of the parent.
    SetSizeDelta(size - Mul(parentSize, _anchorMax - _anchorMin));
}

float RectTransform::LocalRotation() const { return Owner().LocalRotation(); }
void RectTransform::SetLocalRotation(float degrees) { Owner().SetLocalRotation(degrees); }
Vec3 RectTransform::LocalScale() const { return Owner().LocalScale(); }
void RectTransform::SetLocalScale(Vec3 s) { Owner().SetLocalScale(s); }

float RectTransform::DisplayHeight() const {
    return static_cast<float>(Owner().GetEngine().GetBackend().DisplaySize().y);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    SyncChain();
    const Affine2 m = Owner().WorldMatrix();
    const UiRect r = Rect();
    return {m.Apply(Vec3{r.x, r.y, 0}), m.Apply(Vec3{r.x, r.y + r.height, 0}),
            m.Apply(Vec3{r.x + r.width, r.y + r.height, 0}), m.Apply(Vec3{r.x + r.width, r.y, 0})};
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    const auto world = WorldCorners();
    const float h = DisplayHeight();
    std::array<Vec2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) out[i] = UiWorldToScreen(world[i].XY(), h);
    return out;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    SyncChain();
    return Owner().WorldMatrix().Inverse().Apply(ScreenToUiWorld(screen, DisplayHeight()));
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    SyncChain();
    return UiWorldToScreen(Owner().WorldMatrix().Apply(local), DisplayHeight());
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    SyncChain();
    const Affine2 m = Owner().WorldMatrix();
    // A zero determinant means the rectangle is flattened to a line or point and has no inverse,
    // so nothing counts as inside.
    if (m.a * m.d - m.b * m.c == 0.0f) return false;
    return Rect().Contains(m.Inverse().Apply(ScreenToUiWorld(screen, DisplayHeight())));
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
    rect.SyncChain();
    const Affine2 m = rect.Owner().WorldMatrix();
    // Tested before ScreenToLocal inverts the matrix; on false, local is left unchanged.
    if (m.a * m.d - m.b * m.c == 0.0f) return false;
    local = rect.ScreenToLocal(screen);
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, Vec3& world) {
    rect.SyncChain();
    const Affine2 m = rect.Owner().WorldMatrix();
    if (m.a * m.d - m.b * m.c == 0.0f) return false;
    const float h = static_cast<float>(rect.GetEngine().GetBackend().DisplaySize().y);
    const Vec2 p = ScreenToUiWorld(screen, h);
    // The depth comes from the rectangle's own matrix, so an element placed here stays on its
    // plane.
    world = {p.x, p.y, m.tz};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) { return rect.ContainsScreenPoint(screen); }

RectTransform& RequireRectTransform(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

}  // namespace Fennick::Platform
