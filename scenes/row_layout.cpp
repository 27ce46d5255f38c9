/*
 * One running x places the children and then gives the row its own width, so each child's width
 * must be settled before this runs.
 */
#include "scenes/row_layout.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Scenes {

void RowLayout::LayoutChildren() {
    auto* own = Owner().GetComponent<Platform::RectTransform>();
    if (own == nullptr) return;
    float x = 0;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        Platform::GameObject& child = Owner().Child(i);
        auto* rect = child.GetComponent<Platform::RectTransform>();
        if (rect == nullptr || !child.ActiveSelf() || child.IsDestroyed()) continue;
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetPivot({0, 0.5f});
        rect->SetAnchoredPosition({x, 0});
        x += rect->SizeDelta().x + _spacing;
    }
    // After the last child x is one gap too far: widths 40 and 60 with spacing 8 leave x at 116
    // and the row 108 wide.
    own->SetSizeDelta({x > 0 ? x - _spacing : 0, own->SizeDelta().y});
}

}  // namespace Fennick::Scenes
