/*
 * Replaces the anchors of its owner's RectTransform, on waking, with the ones worked out for the
 * display's safe area.
 */
#include "framework/ui_safe_margin.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"

namespace Fennick::Framework {

void UISafeMargin::Awake() {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    // Without a rectangle there is nothing to anchor, so it logs the owner's name and stops.
    if (rect == nullptr) {
        Platform::Log::Error("ui: UISafeMargin on '{}' needs a rectangle", Owner().Name());
        return;
    }
    Vec2 anchorMin;
    Vec2 anchorMax;
    Platform::SafeAreaAnchors(GetEngine().GetBackend(), anchorMin, anchorMax);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
}

}  // namespace Fennick::Framework
