// Button: a selectable that calls its click listeners when clicked while interactable.
#pragma once

#include "platform/task.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Fennick::Platform {

class Button : public Cloneable<Button, Selectable>, public PointerClickHandler {
public:
    UiEvent<>& OnClick() { return _onClick; }
    void OnPointerClick(const PointerEventData& data) override;

private:
    UiEvent<> _onClick;
};

// RepeatButton: acts on the press, then again while held: after a first delay, then at a steady
// interval (an undo that steps back through many cards).
class RepeatButton : public Cloneable<RepeatButton, Selectable> {
public:
    struct Timing {
        float firstDelay = 0.4f;
        float interval = 0.15f;
    };
    RepeatButton() = default;
    explicit RepeatButton(Timing timing) : _timing(timing) {}

    UiEvent<>& OnRepeat() { return _onRepeat; }
    void OnPointerDown(const PointerEventData& data) override;

private:
    // Timed by the task scheduler, so a loop that sleeps between frames still wakes for it.
    Task<void> RepeatWhileHeld(int press);

    Timing _timing;
    UiEvent<> _onRepeat;
    int _press = 0;  // a newer press ends the repeats of an older one
};

}  // namespace Fennick::Platform
