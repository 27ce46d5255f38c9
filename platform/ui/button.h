// Button: a selectable that calls its click listeners when clicked while interactable.
#pragma once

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

}  // namespace Fennick::Platform
