// The player's finger in the headless backend, for every scene test: a tap, and a drag that
// presses, moves one frame per step and releases.
#pragma once

#include "core/vec2.h"
#include "platform/headless/headless_app.h"

namespace Fennick::Testing {

inline void Tap(Platform::HeadlessApp& app, Vec2 at) {
    app.Backend().PointerDown(at);
    app.Step();
    app.Backend().PointerUp(at);
    app.Step();
}

// beforeRelease runs while the finger rests over to, before it lifts.
template <class F>
void Drag(Platform::HeadlessApp& app, Vec2 from, Vec2 to, F&& beforeRelease, int steps = 6) {
    app.Backend().PointerDown(from);
    app.Step();
    for (int i = 1; i <= steps; ++i) {
        app.Backend().PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        app.Step();
    }
    beforeRelease();
    app.Backend().PointerUp(to);
    app.Step();
}

inline void Drag(Platform::HeadlessApp& app, Vec2 from, Vec2 to, int steps = 6) {
    Drag(
        app, from, to, [] {}, steps);
}

}  // namespace Fennick::Testing
