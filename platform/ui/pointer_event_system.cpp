/*
 * Turns the pointer's state into handler calls once per frame. OnFrame lays out the canvases,
 * raycasts once and shares that hit with the press, release and wheel steps. Each button has its
 * own Press record: OnPressed fills it, OnMoved may turn it into a drag, and OnReleased sends the
 * closing events and clears it. The record holds its components weakly and they are looked up
 * again at each send, so one destroyed or disabled between events is skipped.
 */
#include "platform/ui/pointer_event_system.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen_fit.h"

namespace Fennick::Platform {

namespace {

// The nearest object from start upwards with a live, enabled component of kind H.
template <class H>
Component* FindHandler(GameObject* start) {
    // A null start skips the loop and gives null, which is how a press on a non-interactable
    // element finds no handler.
    for (GameObject* o = start; o != nullptr; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (c.IsAlive() && c.Enabled() && dynamic_cast<H*>(&c) != nullptr) return &c;
        }
    }
    return nullptr;
}

// One of the three drag interfaces is enough. The single component found gets the whole drag, so
// begin, drag and end handlers split over several components don't all hear of it.
Component* FindDragHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (!c.IsAlive() || !c.Enabled()) continue;
            if (dynamic_cast<DragHandler*>(&c) != nullptr || dynamic_cast<BeginDragHandler*>(&c) != nullptr ||
                dynamic_cast<EndDragHandler*>(&c) != nullptr)
                return &c;
        }
    }
    return nullptr;
}

// Calls the handler of kind H on the component, if it still lives and is one.
template <class H, class F>
void Send(const Weak<Component>& target, F&& call) {
    Component* c = target.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) return;
    if (auto* h = dynamic_cast<H*>(c)) call(*h);
}

}  // namespace

float PointerEventSystem::DragThreshold() const {
    // At a canvas scale of 1.5 the 10 reference pixels become 15 display pixels.
    return ReferenceDragThreshold * FitReference(_engine.GetBackend().DisplaySize()).scale;
}

PointerEventSystem::Hit PointerEventSystem::Raycast(Vec2 screen) {
    Hit best;
    for (Canvas* canvas : _canvases.Roots()) {
        CollectUi(*canvas, UiPass::Hit, _items);
        for (const UiItem& item : _items) {
            if (!item.group.blocksRaycasts || !item.graphic->RaycastTarget()) continue;
            if (item.clipped && !ClipContains(item.clip, screen)) continue;
            if (!item.graphic->HitTest(screen)) continue;
            // No early exit: items come in drawing order, so a later match overwrites the one
            // beneath it.
            best = {item.graphic, &item.graphic->Owner(), item.group.interactable};
        }
    }
    return best;
}

void PointerEventSystem::OnFrame(Engine& engine, float /*dt*/) {
    // Layout comes before the raycast, so hits are tested against this frame's rectangles.
    for (Canvas* canvas : _canvases.Roots()) canvas->LayoutReachable();
    Input& input = engine.GetInput();
    const Vec2 position = input.PointerPosition();
    const Hit hit = input.State().hasPointer ? Raycast(position) : Hit{};
    input.SetPointerOverUI(hit.object != nullptr);

    for (std::size_t b = 0; b < _presses.size(); ++b) {
        const auto button = static_cast<PointerButton>(b);
        Press& p = _presses[b];
        // Press, move, release in this order lets a button that goes down and up within one frame
        // still deliver both ends.
        if (input.ButtonPressed(button)) OnPressed(p, button, position, hit);
        if (p.down) OnMoved(p, button, position);
        if (input.ButtonReleased(button) && p.down) OnReleased(p, button, position, hit);
    }

    if (input.Wheel() != 0.0f && hit.interactable) {
        PointerEventData data;
        data.position = position;
        data.scrollDelta = input.Wheel();
        Send<ScrollHandler>(Weak<Component>(FindHandler<ScrollHandler>(hit.object)),
                            [&](ScrollHandler& h) { h.OnScroll(data); });
    }
}

void PointerEventSystem::OnPressed(Press& p, PointerButton button, Vec2 position, const Hit& hit) {
    p = Press{};
    p.down = true;
    p.pressPosition = position;
    p.lastPosition = position;
    p.eligibleForClick = true;
    GameObject* target = hit.interactable ? hit.object : nullptr;

    Component* down = FindHandler<PointerDownHandler>(target);
    Component* press = down != nullptr ? down : FindHandler<PointerClickHandler>(target);
    // Focus is dropped before pointer-down is sent, so a handler that takes the focus there keeps
    // it. A press on nothing drops it too.
    if (Selected() != nullptr && Selected() != press) SetSelected(nullptr);
    p.press = Weak<Component>(press);
    // Chosen once at the press and kept until release, even when the pointer leaves the element.
    p.drag = Weak<Component>(FindDragHandler(target));

    PointerEventData data;
    data.position = position;
    data.pressPosition = position;
    data.button = button;
    Send<PointerDownHandler>(Weak<Component>(down), [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerEventSystem::OnMoved(Press& p, PointerButton button, Vec2 position) {
    const Vec2 delta = position - p.lastPosition;
    p.lastPosition = position;
    Component* drag = p.drag.Get();
    if (drag == nullptr) return;
    PointerEventData data;
    data.position = position;
    data.pressPosition = p.pressPosition;
    data.delta = delta;
    data.button = button;
    if (!p.dragging) {
        const auto* handler = dynamic_cast<const DragHandler*>(drag);
        // A component that only handles begin or end has no say in this, so the threshold applies.
        const bool threshold = handler == nullptr || handler->UsesDragThreshold();
        if (threshold) {
            const float limit = DragThreshold();
            // Squared lengths avoid a root. With a limit of 10, a move of (6, 8) gives 100, which
            // is not below 100, so the drag begins.
            if ((position - p.pressPosition).SqrMagnitude() < limit * limit) return;
        } else if (delta == Vec2{}) {
            return;  // a control without threshold begins its drag with the first movement
        }
        p.dragging = true;
        data.dragging = true;
        Send<BeginDragHandler>(p.drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    data.dragging = true;
    if (p.press.Get() != nullptr && p.press.Get() != p.drag.Get()) {
        // The press becomes a drag of something else: the pressed control lets go, no click.
        Send<PointerUpHandler>(p.press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        // With the press emptied, this branch runs once per drag and OnReleased sends no second
        // pointer-up.
        p.press.Reset();
        p.eligibleForClick = false;
    }
    if (delta == Vec2{}) return;
    Send<DragHandler>(p.drag, [&](DragHandler& h) { h.OnDrag(data); });
}

void PointerEventSystem::OnReleased(Press& p, PointerButton button, Vec2 position, const Hit& hit) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = p.pressPosition;
    data.button = button;
    data.dragging = p.dragging;
    // Goes to the component pressed, wherever the pointer is now.
    Send<PointerUpHandler>(p.press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* target = hit.interactable ? hit.object : nullptr;
    Component* clickHandler = FindHandler<PointerClickHandler>(target);
    if (p.eligibleForClick && clickHandler != nullptr && p.press.Get() == clickHandler)
        Send<PointerClickHandler>(p.press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (p.dragging) Send<EndDragHandler>(p.drag, [&](EndDragHandler& h) { h.OnEndDrag(data); });
    // Clears down as well, so OnMoved stays idle for this button until the next press.
    p = Press{};
}

}  // namespace Fennick::Platform
