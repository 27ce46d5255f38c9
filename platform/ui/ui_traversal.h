// Walks a canvas in drawing order (parents before children, siblings in order) and lists its
// graphics with what the fading groups and masks above them make of them. Drawing and hit tests
// share it, so what is drawn on top is what the pointer hits.
#pragma once

#include <vector>

#include "platform/draw_list.h"
#include "platform/trackable.h"
#include "platform/ui/canvas_group.h"

namespace Fennick::Platform {

class Canvas;
class Graphic;

struct UiItem {
    Graphic* graphic = nullptr;
    GroupState group{};
    bool clipped = false;
    ScreenRect clip{};  // window pixels
};

// What the list is for: drawing leaves out what a faded-out group hides (it would draw nothing),
// hit tests what no raycast can reach (a group that does not block raycasts, and all below it).
enum class UiPass { Draw, Hit };

void CollectUi(const Canvas& canvas, UiPass pass, std::vector<UiItem>& out);

bool ClipContains(const ScreenRect& clip, Vec2 screen);

// The canvases a system serves, root canvases only, in drawing order.
class CanvasList {
public:
    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);
    std::vector<Canvas*> Roots() const;

private:
    std::vector<Weak<Canvas>> _canvases;
};

}  // namespace Fennick::Platform
