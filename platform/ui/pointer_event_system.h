// The pointer-event system: each frame, before components update, it lays out the canvases, finds
// the topmost element under the pointer, tells Input whether the pointer is over the interface,
// and turns presses, moves and releases into the events of pointer_events.h.
#pragma once

#include <array>
#include <vector>

#include "platform/engine.h"
#include "platform/trackable.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_traversal.h"

namespace Fennick::Platform {

class Canvas;
class Graphic;

class PointerEventSystem : public EngineSystem {
public:
    // The distance a press must move to become a drag, in reference pixels.
    static constexpr float ReferenceDragThreshold = 10.0f;

    explicit PointerEventSystem(Engine& engine) : _engine(engine) {}
    void OnFrame(Engine& engine, float dt) override;

    void Register(Canvas& canvas) { _canvases.Add(canvas); }
    void Unregister(const Canvas& canvas) { _canvases.Remove(canvas); }

    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* object = nullptr;
        bool interactable = false;  // every fading group above it is interactable
    };
    // The topmost raycast target under a screen point (on top: later canvases, later siblings,
    // deeper children); hidden and non-blocking groups are passed through.
    Hit Raycast(Vec2 screen);
    // In display pixels: the reference threshold under the current canvas scale.
    float DragThreshold() const;

    // The control that has the keyboard focus (an input field), or null. A press elsewhere
    // takes it away.
    Component* Selected() const { return _selected.Get(); }
    void SetSelected(Component* component) { _selected = Weak<Component>(component); }

private:
    struct Press {
        bool down = false;
        Vec2 pressPosition{};
        Vec2 lastPosition{};
        Weak<Component> press;  // receives pointer-up and click
        Weak<Component> drag;   // receives the drag events
        bool dragging = false;
        bool eligibleForClick = false;
    };
    void OnPressed(Press& p, PointerButton button, Vec2 position, const Hit& hit);
    void OnMoved(Press& p, PointerButton button, Vec2 position);
    void OnReleased(Press& p, PointerButton button, Vec2 position, const Hit& hit);

    Engine& _engine;
    CanvasList _canvases;
    std::vector<UiItem> _items;
    std::array<Press, static_cast<std::size_t>(PointerButton::Count)> _presses{};
    Weak<Component> _selected;
};

}  // namespace Fennick::Platform
