/*
 * Compares two draw lists and reduces their differences to a few rectangles within the frame.
 * ChangedRegions trims the common start and end, adds the bounds of differing quads and of those
 * with rewritten textures, then merges down to MaxDamageRects. Additions go through AddMerged,
 * which keeps the list free of overlaps. Rectangles are half-open: x + w is the first column
 * outside.
 */
#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Fennick::Platform {

namespace {
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The cast makes the product a long instead of an int.
long Area(const PixelRect& r) { return static_cast<long>(r.w) * r.h; }

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// Adds a rectangle, merging every one it overlaps into it.
void AddMerged(std::vector<PixelRect>& rects, PixelRect r) {
    // The search restarts after a merge because the union can reach rectangles already passed. As
    // x, y, w, h: adding (0, 0, 10, 4) to (0, 6, 4, 4) and (8, 3, 4, 7) misses the first, but
    // joining the second gives (0, 0, 12, 10), which covers the first. Each merge removes an
    // entry, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (!Overlaps(rects[i], r)) continue;
            r = Union(rects[i], r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    rects.push_back(r);
}
}  // namespace

bool Overlaps(const PixelRect& a, const PixelRect& b) {
    // Strict comparisons: rectangles that merely touch, such as x 0 to 10 and x 10 to 20, do not
    // overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect QuadBounds(const DrawQuad& quad) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vec2& c : quad.corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    if (quad.clipped) {
        x0 = std::max(x0, quad.clip.x);
        y0 = std::max(y0, quad.clip.y);
        x1 = std::min(x1, quad.clip.x + quad.clip.w);
        y1 = std::min(y1, quad.clip.y + quad.clip.h);
    }
    // Catches quads without area and clips that miss the quad, which leave the bounds reversed.
    if (!(x1 > x0 && y1 > y0)) return {};
    // Far outside any screen: clamped so the integer arithmetic stays sound.
    constexpr float limit = 1 << 24;
    // For x from 10.2 to 19.5 this gives 9 and 21, a width of 12.
    const int ix0 = static_cast<int>(std::floor(std::clamp(x0, -limit, limit))) - 1;
    const int iy0 = static_cast<int>(std::floor(std::clamp(y0, -limit, limit))) - 1;
    const int ix1 = static_cast<int>(std::ceil(std::clamp(x1, -limit, limit))) + 1;
    const int iy1 = static_cast<int>(std::ceil(std::clamp(y1, -limit, limit))) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

std::vector<PixelRect> ChangedRegions(const DrawList& before, const DrawList& after, Int2 frameSize,
                                      const std::unordered_set<TextureId>& writtenTextures) {
    const PixelRect frame{0, 0, frameSize.x, frameSize.y};
    if (before.clearColor != after.clearColor) return {frame};
    std::vector<PixelRect> rects;
    const auto add = [&](const DrawQuad& q) {
        // Cut to the frame before merging, so parts off screen do not enlarge a union.
        const PixelRect r = Intersection(QuadBounds(q), frame);
        if (!Empty(r)) AddMerged(rects, r);
    };
    const std::vector<DrawQuad>& a = before.quads;
    const std::vector<DrawQuad>& b = after.quads;
    const auto written = [&](const DrawQuad& q) {
        return q.texture != NoTexture && writtenTextures.contains(q.texture);
    };
    std::size_t head = 0;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (head < shorter && a[head] == b[head]) ++head;
    // Limited to what the start left over, so no quad counts in both: for one quad against two
    // equal ones, head is 1, tail is 0 and the second is marked.
    std::size_t tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    // From P Q R to P S Q R, head is 1 and tail is 2, which leaves S alone to mark.
    const std::size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
    // Quads in the changed middle, matched by position: where one equals its partner nothing moved.
    for (std::size_t i = head; i < std::max(aEnd, bEnd); ++i) {
        const bool inA = i < aEnd, inB = i < bEnd;
        if (inA && inB && a[i] == b[i]) continue;
        // The old place needs redrawing as well, to show what the quad had covered.
        if (inA) add(a[i]);
        if (inB) add(b[i]);
    }
    // Rewritten pixels do not show in the quad comparison, so the whole new list is scanned,
    // trimmed ends included. Quads gone from the old list were added above.
    if (!writtenTextures.empty())
        for (const DrawQuad& q : b)
            if (written(q)) add(q);

    // Too many: merge the pair whose union adds the least area until few enough remain.
    while (rects.size() > MaxDamageRects) {
        std::size_t bestI = 0, bestJ = 1;
        long bestCost = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // The area gained by joining: two 10 by 10 squares at x 0 and 20 have a union of
                // 300, so the cost is 100.
                const long cost = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestI = i;
                    bestJ = j;
                }
            }
        const PixelRect merged = Union(rects[bestI], rects[bestJ]);
        // bestJ is the larger index, so erasing it first leaves bestI valid.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestI));
        // The union may overlap others, so it is merged in again; each round shortens the list by
        // at least one.
        AddMerged(rects, merged);
    }
    return rects;
}

}  // namespace Fennick::Platform
