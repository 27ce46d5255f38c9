// Graphic: the base of everything a canvas draws (images, raw images, text). A graphic has a
// colour, a tint that buttons drive, and decides whether the pointer can hit it and whether
// masks above it clip it.
#pragma once

#include "core/color.h"
#include "platform/component.h"
#include "platform/devices.h"
#include "platform/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Platform {

// What a graphic needs to add its quads to the frame.
struct UiDrawContext {
    DrawList& list;
    GraphicsDevice& graphics;
    float displayHeight = 0;
    float canvasScale = 1;  // display pixels per reference pixel
    float alpha = 1;        // of the fading groups above
    bool clipped = false;
    ScreenRect clip{};
};

class Graphic : public Component {
public:
    Fennick::Color Color() const { return _color; }
    void SetColor(Fennick::Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // Multiplies the colour; selectables set it for their pressed and disabled looks.
    Fennick::Color Tint() const { return _tint; }
    void SetTint(Fennick::Color tint) { _tint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    bool Maskable() const { return _maskable; }
    void SetMaskable(bool maskable) { _maskable = maskable; }

    RectTransform& Rect() const { return RequireRectTransform(Owner()); }
    virtual bool HitTest(Vec2 screen) const { return Rect().ContainsScreenPoint(screen); }
    virtual void Draw(const UiDrawContext& context) = 0;

protected:
    void Awake() override { RequireRectTransform(Owner()); }
    // Adds the local rectangle [x0, x1] x [y0, y1] (y up) of this graphic's space.
    void AddQuad(const UiDrawContext& context, UiRect local, TextureId texture, float u0, float v0, float u1,
                 float v1) const;

private:
    Fennick::Color _color{};
    Fennick::Color _tint{};
    bool _raycastTarget = true;
    bool _maskable = true;
};

}  // namespace Fennick::Platform
