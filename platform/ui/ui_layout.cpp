/*
 * Walks the object tree depth first. Each object's rectangle is synced, its participants place the
 * children, the children are visited, and the participants then get their second call. Group state
 * travels by value, so a group affects its descendants but not its siblings.
 */
#include "platform/ui/ui_layout.h"

#include <vector>

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Platform {

namespace {
void Participants(GameObject& o, std::vector<LayoutParticipant*>& out) {
    out.clear();
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.IsAlive() || !c.Enabled()) continue;
        if (auto* p = c.As<LayoutParticipant>()) out.push_back(p);
    }
}

void Visit(GameObject& o, LayoutScope scope, GroupState group) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (scope == LayoutScope::Reachable) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            const Component& c = o.ComponentAt(i);
            if (!c.IsAlive() || !c.Enabled()) continue;
            if (const auto* g = c.As<CanvasGroup>()) group = group.Combine(*g);
        }
        // Alpha 0 alone does not end the walk: an invisible group that blocks raycasts can still
        // be hit.
        if (group.alpha <= 0.0f && !group.blocksRaycasts) return;
    }
    if (auto* rect = o.GetComponent<RectTransform>()) rect->Sync();
    std::vector<LayoutParticipant*> participants;
    Participants(o, participants);
    for (auto* p : participants) p->LayoutChildren();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Visit(o.Child(i), scope, group);
    // Collected again, as the calls in between may have changed which components are alive and
    // enabled.
    Participants(o, participants);
    for (auto* p : participants) p->LayoutAfterChildren();
}
}  // namespace

void RunLayout(GameObject& root, LayoutScope scope) { Visit(root, scope, {}); }

}  // namespace Fennick::Platform
