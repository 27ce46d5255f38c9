// The safe area: the part of the display that no notch, rounded corner or system bar covers, in
// display pixels with the origin at the bottom-left corner. The backend reports it (desktop: the
// whole display).
#pragma once

#include "core/vec2.h"
#include "platform/backend.h"

namespace Fennick::Platform {

inline ScreenRect SafeArea(const Backend& backend) { return backend.SafeArea(); }

// The anchors that make a rectangle whose parent covers the display cover the safe area.
inline void SafeAreaAnchors(const Backend& backend, Vec2& anchorMin, Vec2& anchorMax) {
    const ScreenRect area = backend.SafeArea();
    const Int2 display = backend.DisplaySize();
    const float w = display.x > 0 ? static_cast<float>(display.x) : 1.0f;
    const float h = display.y > 0 ? static_cast<float>(display.y) : 1.0f;
    anchorMin = {area.x / w, area.y / h};
    anchorMax = {(area.x + area.w) / w, (area.y + area.h) / h};
}

}  // namespace Fennick::Platform
