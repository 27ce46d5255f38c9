// WorldRenderer: a component that draws into the world layer of the frame, in sorting order.
#pragma once

#include "platform/clock.h"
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
    // Seconds from the frame time now until what it draws changes by itself (NeverDue: never).
    virtual double SecondsUntilChange(double now) const {
        static_cast<void>(now);
        return NeverDue;
    }

private:
    int _sortingOrder = 0;
};

}  // namespace Fennick::Platform
