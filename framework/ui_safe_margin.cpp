#include "framework/ui_safe_margin.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Framework {

void UISafeMargin::Awake() {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    if (rect == nullptr) {
        Platform::Log::Error("ui: UISafeMargin on '{}' needs a rectangle", Owner().Name());
        return;
    }
    const Platform::Backend& backend = GetEngine().GetBackend();
    const Int2 display = backend.DisplaySize();
    if (display.x <= 0 || display.y <= 0) return;
    const Platform::ScreenRect safe = backend.SafeArea();
    const auto w = static_cast<float>(display.x);
    const auto h = static_cast<float>(display.y);
    rect->SetAnchorMin({safe.x / w, safe.y / h});
    rect->SetAnchorMax({(safe.x + safe.w) / w, (safe.y + safe.h) / h});
}

}  // namespace Fennick::Framework
