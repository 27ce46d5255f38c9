// Selectable: the base of the controls (button, slider, scroll bar, input field): interactable
// or not (its own flag and every fading group above), and a tint on its target graphic for the
// pressed and disabled looks.
#pragma once

#include "core/color.h"
#include "platform/component.h"
#include "platform/ui/pointer_events.h"

namespace Fennick::Platform {

class Graphic;

struct SelectableTints {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag, and every fading group above it interactable, and active.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    // The graphic that shows the state; the graphic on the same object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _target = graphic; }
    const SelectableTints& Tints() const { return _tints; }
    void SetTints(const SelectableTints& tints) { _tints = tints; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Update() override { ApplyTint(); }
    void ApplyTint() const;

private:
    bool _interactable = true;
    bool _pressed = false;
    Graphic* _target = nullptr;
    SelectableTints _tints;
};

}  // namespace Fennick::Platform
