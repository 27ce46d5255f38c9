// The layout pass: brings every rectangle of a canvas in line with its parent, top-down, and lets
// layout components (grids, scroll lists, sliders) place what they drive on the way.
#pragma once

namespace Fennick::Platform {

class GameObject;

// Implemented by components that place rectangles. LayoutChildren runs before the object's
// children are laid out, LayoutAfterChildren after (when their sizes are known).
class LayoutParticipant {
public:
    virtual ~LayoutParticipant() = default;
    virtual void LayoutChildren() {}
    virtual void LayoutAfterChildren() {}
};

void RunLayout(GameObject& root);

}  // namespace Fennick::Platform
