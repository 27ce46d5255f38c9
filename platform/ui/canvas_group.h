// CanvasGroup: a fading group. Alpha multiplies down the hierarchy; an element takes input only
// when every group above it is interactable, and is hit at all only when every group above it
// blocks raycasts.
#pragma once

#include "platform/component.h"

namespace Fennick::Platform {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

// The combined effect of the enabled groups on an object and its ancestors.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    GroupState Combine(const CanvasGroup& group) const {
        return {alpha * group.Alpha(), interactable && group.Interactable(), blocksRaycasts && group.BlocksRaycasts()};
    }
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace Fennick::Platform
