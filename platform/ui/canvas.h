// Canvas: the root of a user interface drawn over the world. A root canvas covers the
// letterboxed reference screen: its rectangle is 540 x 1080 reference pixels, scaled to the display.
// A canvas under another canvas is part of that one (a scene's interface handed to the base scene).
#pragma once

#include "platform/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_fit.h"

namespace Fennick::Platform {

class Canvas : public Cloneable<Canvas> {
public:
    // Canvases draw in increasing sort order, then in the order they were created.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    bool IsRootCanvas() const;
    RectTransform& Rect() const { return RequireRectTransform(Owner()); }
    // Display pixels per reference pixel.
    float ScaleFactor() const;

    // Places a root canvas over the display and lays out its rectangles (grids, scroll lists,
    // sliders); call it to read finished positions in the middle of a frame.
    void ForceLayout();
    // The same for what can be seen or hit (LayoutScope::Reachable): the pointer and render
    // passes do this every frame.
    void LayoutReachable();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FitToDisplay();
    int _sortOrder = 0;
    bool _registered = false;
};

// The root canvas above an object (itself included), or null.
Canvas* RootCanvasOf(const GameObject& object);

}  // namespace Fennick::Platform
