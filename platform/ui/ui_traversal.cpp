/*
 * Flattens a canvas's object tree into a list of graphics for drawing or hit tests, and keeps the
 * canvases registered with a system. The walk hands group state and clip rectangle down by value,
 * so what an object adds reaches its descendants but not its siblings. Canvases are held weakly,
 * then filtered and sorted at each request.
 */
#include "platform/ui/ui_traversal.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"

namespace Fennick::Platform {

namespace {

// The upright box around the four corners; for a rotated rectangle it is larger than the rectangle
// itself.
ScreenRect Bounds(const RectTransform& rect) {
    const auto corners = rect.ScreenCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a size of zero, not a negative one: x spans 0 to 10 and 20 to
// 30 give x0 = 20, x1 = 10 and width 0.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Unreached(const GroupState& group, UiPass pass) {
    return pass == UiPass::Draw ? group.alpha <= 0.0f : !group.blocksRaycasts;
}

void Visit(GameObject& o, UiPass pass, GroupState group, bool clipped, ScreenRect clip, std::vector<UiItem>& out) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    bool masks = false;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.IsAlive() || !c.Enabled()) continue;
        if (auto* g = c.As<CanvasGroup>()) group = group.Combine(*g);
        if (c.As<RectMask>() != nullptr) masks = true;
    }
    // Tested after the whole component loop, so a group counts for a graphic that comes before it
    // on the same object.
    if (Unreached(group, pass)) return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.IsAlive() || !c.Enabled()) continue;
        if (auto* g = c.As<Graphic>()) {
            const bool itemClipped = clipped && g->Maskable();
            out.push_back({g, group, itemClipped, itemClipped ? clip : ScreenRect{}});
        }
    }
    // Set after the object's own graphics are listed: a mask clips its descendants, not its own
    // object. Nested masks can only narrow the clip.
    if (masks) {
        if (auto* rect = o.GetComponent<RectTransform>()) {
            const ScreenRect bounds = Bounds(*rect);
            clip = clipped ? Intersect(clip, bounds) : bounds;
            clipped = true;
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Visit(o.Child(i), pass, group, clipped, clip, out);
}

}  // namespace

void CollectUi(const Canvas& canvas, UiPass pass, std::vector<UiItem>& out) {
    out.clear();
    GameObject& root = canvas.Owner();
    // Groups above the canvas object count too (an interface handed to another scene's object).
    GroupState group;
    if (root.Parent() != nullptr) group = GroupStateOf(*root.Parent());
    Visit(root, pass, group, false, {}, out);
}

bool ClipContains(const ScreenRect& clip, Vec2 p) {
    return p.x >= clip.x && p.x <= clip.x + clip.w && p.y >= clip.y && p.y <= clip.y + clip.h;
}

// Removing first keeps a canvas from being listed twice; one added again moves to the end.
void CanvasList::Add(Canvas& canvas) {
    Remove(canvas);
    _canvases.emplace_back(&canvas);
}

void CanvasList::Remove(const Canvas& canvas) {
    std::erase_if(_canvases, [&](const Weak<Canvas>& w) { return !w || w.Get() == &canvas; });
}

std::vector<Canvas*> CanvasList::Roots() const {
    std::vector<Canvas*> out;
    for (const auto& w : _canvases) {
        Canvas* c = w.Get();
        if (c == nullptr || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        out.push_back(c);
    }
    // Stable, so canvases of equal sort order stay in the order they were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return out;
}

}  // namespace Fennick::Platform
