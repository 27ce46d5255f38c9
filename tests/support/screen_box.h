// Where an interface object lies on the screen, as the box around its corners (y down), for
// tests that check what is inside, beside or over what.
#pragma once

#include <algorithm>
#include <array>

#include "core/vec2.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Testing {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(const Box& o) const {
        constexpr float slack = 0.5f;
        return o.x0 >= x0 - slack && o.y0 >= y0 - slack && o.x1 <= x1 + slack && o.y1 <= y1 + slack;
    }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

inline Box BoxOf(const std::array<Vec2, 4>& corners) {
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

inline Box BoxOf(const Platform::GameObject& o) {
    return BoxOf(Platform::RequireRectTransform(const_cast<Platform::GameObject&>(o)).ScreenCorners());
}

}  // namespace Fennick::Testing
