// Turns SDL's events into the engine's input for one frame: mouse and touch become one pointer
// (the mouse events SDL makes up from touches are ignored, so a drag arrives once), keys released,
// text typed, the wheel, and the window's close button.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <utility>

#include "core/int2.h"
#include "platform/input.h"
#include "platform/sdl/letterbox.h"

namespace Fennick::Platform {

// How window coordinates map to the game's frame.
struct ViewMapping {
    Int2 windowSize;
    Int2 outputSize;
    PixelRect viewport;
};

class SdlInput {
public:
    // Called when the window changed size; returns the new mapping.
    using Remap = std::function<ViewMapping()>;

    // Takes SDL's pending events and fills the frame's input. A press and a release of a button
    // land in different frames, as the game expects from a real pointer: the poll stops before
    // a second button change, or a pointer move after a change, and keeps the rest for the next
    // frame.
    void Poll(InputState& state, ViewMapping mapping, const Remap& remap);
    // Events taken from SDL and not yet handed out.
    bool HasPending() const { return !_pending.empty(); }
    // Whether the window was shown, uncovered or resized since the last call: what it showed may
    // be gone.
    bool TakeExposed() { return std::exchange(_exposed, false); }

private:
    enum class Change { None, Button, Window };
    Change Apply(const SDL_Event& e, InputState& state, const ViewMapping& mapping);
    static bool IsButtonChange(const SDL_Event& e);
    static bool IsPointerMove(const SDL_Event& e);

    std::deque<SDL_Event> _pending;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    bool _exposed = false;
    bool _closeAsked = false;  // the window's close button, until its quit event arrives
};

}  // namespace Fennick::Platform
