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

// What a layout pass covers: everything, or only what can be seen or hit. A page under a group
// faded out to nothing that lets raycasts through shows nothing and takes no input, so the frame's
// passes leave it until it is shown again (the frame it shows, it is laid out before drawing).
enum class LayoutScope { Everything, Reachable };

void RunLayout(GameObject& root, LayoutScope scope = LayoutScope::Everything);

}  // namespace Fennick::Platform
