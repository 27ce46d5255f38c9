/*
 * Keeps the pressed and interactable state of a control and shows it as a tint, with a repeating
 * button and a click button on top. State changes apply the tint at once, and Update applies it
 * again, which picks up changes in the groups above.
 */
#include "platform/ui/selectable.h"

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace Fennick::Platform {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Otherwise a control enabled again before the release would still count as pressed.
    if (!interactable) _pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && GroupStateOf(Owner()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    if (_target != nullptr) return _target;
    return Owner().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& data) {
    // Interactability is not checked here, so a control disabled by a group while held still lets
    // go of its press.
    if (data.button != PointerButton::Left) return;
    _pressed = false;
    ApplyTint();
}

void Selectable::RemapReferences(const CloneMap& map) { _target = map.Remap(_target); }

void Selectable::ApplyTint() const {
    Graphic* target = TargetGraphic();
    if (target == nullptr) return;
    if (!IsInteractable()) {
        target->SetTint(_tints.disabled);
    } else {
        target->SetTint(_pressed ? _tints.pressed : _tints.normal);
    }
}

void RepeatButton::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    _onRepeat.Invoke();
    // The new number ends the loop of an earlier press that is still waiting, so quick presses do
    // not leave two loops repeating.
    StartTask(RepeatWhileHeld(++_press));
}

Task<void> RepeatButton::RepeatWhileHeld(int press) {
    co_await Delay(static_cast<int>(_timing.firstDelay * 1000.0f));
    while (press == _press && IsPressed() && IsInteractable()) {
        _onRepeat.Invoke();
        co_await Delay(static_cast<int>(_timing.interval * 1000.0f));
    }
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    _onClick.Invoke();
}

}  // namespace Fennick::Platform
