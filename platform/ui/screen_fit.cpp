/*
 * Scales the reference screen by the tighter axis ratio, so it fits whole, and halves the leftover
 * space.
 */
#include "platform/ui/screen_fit.h"

#include <algorithm>

namespace Fennick::Platform {

ScreenFit FitReference(Int2 display) {
    ScreenFit fit;
    const float w = static_cast<float>(std::max(display.x, 1));
    const float h = static_cast<float>(std::max(display.y, 1));
    // For 1080 x 1920, min(2, 1.78) gives a 960 x 1920 viewport, 60 pixels from each side.
    fit.scale = std::min(w / ReferenceResolution.x, h / ReferenceResolution.y);
    fit.viewport.w = ReferenceResolution.x * fit.scale;
    fit.viewport.h = ReferenceResolution.y * fit.scale;
    fit.viewport.x = (w - fit.viewport.w) * 0.5f;
    fit.viewport.y = (h - fit.viewport.h) * 0.5f;
    return fit;
}

}  // namespace Fennick::Platform
