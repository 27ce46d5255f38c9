#include "platform/ui/ui_layout.h"

#include <vector>

#include "platform/game_object.h"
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

void Visit(GameObject& o) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (auto* rect = o.GetComponent<RectTransform>()) rect->Sync();
    std::vector<LayoutParticipant*> participants;
    Participants(o, participants);
    for (auto* p : participants) p->LayoutChildren();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Visit(o.Child(i));
    Participants(o, participants);
    for (auto* p : participants) p->LayoutAfterChildren();
}
}  // namespace

void RunLayout(GameObject& root) { Visit(root); }

}  // namespace Fennick::Platform
