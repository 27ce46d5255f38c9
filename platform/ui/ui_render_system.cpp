/*
 * Lays out each active root canvas every frame, then lists its graphics and draws them in list
 * order, later ones on top. Layout must come first because the listing reads the masks' screen
 * corners.
 */
#include "platform/ui/ui_render_system.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Fennick::Platform {

void UiRenderSystem::OnFrame(Engine& engine, float /*dt*/) {
    Backend& backend = engine.GetBackend();
    const float displayHeight = static_cast<float>(backend.DisplaySize().y);
    for (Canvas* canvas : _canvases.Roots()) {
        canvas->LayoutReachable();
        CollectUi(*canvas, UiPass::Draw, _items);
        for (const UiItem& item : _items) {
            UiDrawContext context{engine.Frame(),   backend.Graphics(), displayHeight, canvas->ScaleFactor(),
                                  item.group.alpha, item.clipped,       item.clip};
            item.graphic->Draw(context);
        }
    }
}

}  // namespace Fennick::Platform
