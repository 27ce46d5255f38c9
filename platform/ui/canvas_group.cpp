/*
 * Folds the canvas groups on an object and its ancestors into one state, starting from full alpha
 * with input allowed.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/game_object.h"

namespace Fennick::Platform {

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        // Goes through every component because several groups on one object all count: alphas 0.5
        // and 0.4 combine to 0.2.
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            const auto* group = o->ComponentAt(i).As<CanvasGroup>();
            if (group != nullptr && group->Enabled() && group->IsAlive()) state = state.Combine(*group);
        }
    }
    return state;
}

}  // namespace Fennick::Platform
