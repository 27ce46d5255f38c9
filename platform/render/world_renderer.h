// WorldRenderer: a component that draws into the world layer of the frame, in sorting order.
#pragma once

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/render/world_view.h"

namespace Fennick::Platform {

class WorldRenderer : public Component {
public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer& other) : Component(other), _sortingOrder(other._sortingOrder) {}

    // Lower orders draw first (further back); equal orders draw in hierarchy order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Called by the world render system for active renderers only.
    virtual void Draw(const WorldView& view, DrawList& list) const = 0;
    // Whether what it draws changes by itself from frame to frame (the loop must keep going).
    virtual bool IsAnimated() const { return false; }

private:
    int _sortingOrder = 0;
};

}  // namespace Fennick::Platform
