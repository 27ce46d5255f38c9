// UISafeMargin: keeps a rectangle inside the display's safe area (no notch, no rounded corner).
#pragma once

#include "platform/component.h"

namespace Fennick::Framework {

class UISafeMargin : public Platform::Cloneable<UISafeMargin> {
protected:
    // Once, when created: the safe area is not followed afterwards.
    void Awake() override;
};

}  // namespace Fennick::Framework
