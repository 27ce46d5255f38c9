/*
 * Registers a canvas with the pointer and UI render systems while it lives, and centres a root
 * canvas on the fitted viewport. Both layout entry points refit before running layout, so they
 * pick up a changed display size; a nested canvas skips the fit but still runs layout from its
 * owner.
 */
#include "platform/ui/canvas.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/pointer_event_system.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_render_system.h"

namespace Fennick::Platform {

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // The walk goes on past the first hit, so a canvas higher up replaces a nearer one; the result
    // stays null when there is none.
    for (const GameObject* o = &object; o != nullptr; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = Owner().Parent(); o != nullptr; o = o->Parent())
        if (o->GetComponent<Canvas>() != nullptr) return false;
    return true;
}

float Canvas::ScaleFactor() const { return FitReference(GetEngine().GetBackend().DisplaySize()).scale; }

void Canvas::Awake() {
    RequireRectTransform(Owner());
    Engine& engine = GetEngine();
    engine.System<PointerEventSystem>(EnginePhase::Pointer).Register(*this);
    engine.System<UiRenderSystem>(EnginePhase::RenderUI).Register(*this);
    FitToDisplay();
}

void Canvas::OnDestroy() {
    Engine& engine = GetEngine();
    if (auto* s = engine.FindSystem<PointerEventSystem>()) s->Unregister(*this);
    if (auto* s = engine.FindSystem<UiRenderSystem>()) s->Unregister(*this);
}

void Canvas::FitToDisplay() {
    if (!IsRootCanvas()) return;
    GameObject& owner = Owner();
    const Int2 display = GetEngine().GetBackend().DisplaySize();
    const ScreenFit fit = FitReference(display);
    RectTransform& rect = RequireRectTransform(owner);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(ReferenceResolution);
    owner.SetLocalRotation(0.0f);
    owner.SetLocalScale({fit.scale, fit.scale, 1.0f});
    // The viewport's y is measured from the opposite edge to world y, so it is flipped: display
    // height 2000, viewport y 100 and height 1600 give 2000 - 900 = 1100.
    const Vec2 centre{fit.viewport.x + fit.viewport.w * 0.5f,
                      static_cast<float>(display.y) - (fit.viewport.y + fit.viewport.h * 0.5f)};
    const float z = owner.WorldPosition().z;
    owner.SetWorldPosition({centre.x, centre.y, z});
}

void Canvas::ForceLayout() {
    FitToDisplay();
    RunLayout(Owner());
}

void Canvas::LayoutReachable() {
    FitToDisplay();
    RunLayout(Owner(), LayoutScope::Reachable);
}

}  // namespace Fennick::Platform
