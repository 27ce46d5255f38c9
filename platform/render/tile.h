// Tile: what one cell of a tile surface shows: one picture, or pictures played in a loop.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/render/sprite.h"

namespace Fennick::Platform {

struct Tile {
    std::string path;
    std::vector<const Sprite*> frames;  // at least one for a tile that shows anything
    float fps = 0;                      // 0: the first frame only

    bool IsAnimated() const { return frames.size() > 1 && fps > 0; }
    // The picture a palette shows: the first frame.
    const Sprite* FirstSprite() const { return frames.empty() ? nullptr : frames.front(); }
    // The frame at a time; every animated tile of the world runs on the same clock, so
    // neighbouring river cells flow together.
    const Sprite* FrameAt(double seconds) const {
        if (!IsAnimated()) return FirstSprite();
        const auto i = static_cast<std::size_t>(std::floor(seconds * static_cast<double>(fps))) % frames.size();
        return frames[i];
    }
    // Seconds from a time until the next picture.
    double SecondsToNextFrame(double seconds) const {
        if (!IsAnimated()) return NeverDue;
        const double rate = static_cast<double>(fps);
        return std::max((std::floor(seconds * rate) + 1) / rate - seconds, 0.0);
    }
};

}  // namespace Fennick::Platform
