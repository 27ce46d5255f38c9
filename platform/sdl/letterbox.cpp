/*
 * Integer arithmetic that fits a frame's shape into a pixel area, plus the mapping from window
 * points into the rectangle found.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace Fennick::Platform {

PixelRect LetterboxViewport(Int2 output, Int2 aspect) {
    if (output.x <= 0 || output.y <= 0 || aspect.x <= 0 || aspect.y <= 0) return {};
    // Widest frame that fits the height, unless the window is narrower than that.
    const auto widthForHeight = static_cast<std::int64_t>(output.y) * aspect.x / aspect.y;
    // For a 540 x 1080 shape, a 1920 x 1080 output gives w 540 at x 690; a 300 x 1080 output gives
    // h 600 at y 240.
    int w = output.x, h = output.y;
    if (widthForHeight <= output.x) {
        w = std::max(1, static_cast<int>(widthForHeight));
    } else {
        h = std::max(1, static_cast<int>(static_cast<std::int64_t>(output.x) * aspect.y / aspect.x));
    }
    return {(output.x - w) / 2, (output.y - h) / 2, w, h};
}

Int2 FitWithin(Int2 size, Int2 area) {
    if (size.x <= 0 || size.y <= 0 || area.x <= 0 || area.y <= 0) return size;
    if (size.x <= area.x && size.y <= area.y) return size;
    // The roles are swapped: the area is the output and the size is the shape.
    const PixelRect fit = LetterboxViewport(area, size);
    return {fit.w, fit.h};
}

// Scaling comes before the offset because the viewport is in drawable pixels. Points on the bars
// come out negative or past the frame.
Vec2 WindowToFrame(Vec2 window, Int2 windowSize, Int2 outputSize, const PixelRect& viewport) {
    const float sx = windowSize.x > 0 ? static_cast<float>(outputSize.x) / static_cast<float>(windowSize.x) : 1.0f;
    const float sy = windowSize.y > 0 ? static_cast<float>(outputSize.y) / static_cast<float>(windowSize.y) : 1.0f;
    return {window.x * sx - static_cast<float>(viewport.x), window.y * sy - static_cast<float>(viewport.y)};
}

}  // namespace Fennick::Platform
