// The interface render pass: after the world, draws every root canvas into the frame in drawing
// order, with the fading groups' alpha and the masks' clip rectangles.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/ui/ui_traversal.h"

namespace Fennick::Platform {

class Canvas;

class UiRenderSystem : public EngineSystem {
public:
    explicit UiRenderSystem(Engine&) {}
    void OnFrame(Engine& engine, float dt) override;

    void Register(Canvas& canvas) { _canvases.Add(canvas); }
    void Unregister(const Canvas& canvas) { _canvases.Remove(canvas); }

private:
    CanvasList _canvases;
    std::vector<UiItem> _items;
};

}  // namespace Fennick::Platform
