// Small helpers for scene builders: a child rectangle from one description of its placement.
#pragma once

#include <string>

#include "core/vec2.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Platform {

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};            // anchored position
    Vec2 size{100.0f, 100.0f};  // size delta

    // A fixed-size box whose pivot sits at an anchor point of the parent.
    static RectSpec At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        return {anchor, anchor, pivot, position, size};
    }
    // Fills the parent, inset by the given margins.
    static RectSpec Fill(float left = 0, float right = 0, float top = 0, float bottom = 0) {
        return {{0, 0},
                {1, 1},
                {0.5f, 0.5f},
                {(left - right) * 0.5f, (bottom - top) * 0.5f},
                {-(left + right), -(top + bottom)}};
    }
};

inline RectTransform& CreateRect(GameObject& parent, std::string name, const RectSpec& spec = {}) {
    GameObject& o = parent.CreateChild(std::move(name));
    RectTransform& r = RequireRectTransform(o);
    r.SetAnchors(spec.anchorMin, spec.anchorMax);
    r.SetPivot(spec.pivot);
    r.SetSizeDelta(spec.size);
    r.SetAnchoredPosition(spec.position);
    return r;
}

}  // namespace Fennick::Platform
