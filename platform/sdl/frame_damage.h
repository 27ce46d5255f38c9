// What changed between two pictures, as a few pixel rectangles: a backend that keeps the last
// picture draws again only there. Animated tiles and a character's next picture touch a small
// share of the screen.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/letterbox.h"

namespace Fennick::Platform {

// Beyond this many rectangles the nearest ones merge (each costs a pass over the frame's quads).
inline constexpr std::size_t MaxDamageRects = 12;

// The pixels a quad may touch, its clip applied, widened to whole pixels with a pixel to spare
// for the rasterizer's rounding; empty when it touches none.
PixelRect QuadBounds(const DrawQuad& quad);

// Rectangles, in frame pixels, covering every quad that differs between the pictures (where it
// was and where it is), and every quad drawing a texture whose pixels were written since.
// Quads are matched in order after the longest common start and end, so one quad added or
// removed in the middle marks only what lies between. The clear colour changing marks all.
std::vector<PixelRect> ChangedRegions(const DrawList& before, const DrawList& after, Int2 frameSize,
                                      const std::unordered_set<TextureId>& writtenTextures);

// Whether two rectangles share a pixel, and their intersection.
bool Overlaps(const PixelRect& a, const PixelRect& b);
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

}  // namespace Fennick::Platform
