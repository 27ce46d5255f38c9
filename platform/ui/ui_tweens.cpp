/*
 * Builds tween specs that drive one property of a component through a getter and a setter. Both
 * lambdas hold a weak handle instead of the reference they were given, so a call after the
 * component is gone reads a default and writes nothing. Each spec also names the component as its
 * target and is returned to the caller, who has to play it.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Platform::UiTween {

TweenSpec AnchorMove(RectTransform& rect, Vec2 end, float duration) {
    // Captured by value in both lambdas, which outlive this call; capturing the reference would
    // leave them dangling once the component is destroyed.
    Weak<RectTransform> target(&rect);
    auto spec = TweenSpec::To<Vec2>([target] { return target ? target->AnchoredPosition() : Vec2{}; },
                                    [target](const Vec2& v) {
                                        if (target) target->SetAnchoredPosition(v);
                                    },
                                    end, duration);
    spec.SetTarget(&rect);
    return spec;
}

TweenSpec AnchorMoveX(RectTransform& rect, float endX, float duration) {
    Weak<RectTransform> target(&rect);
    auto spec = TweenSpec::To<float>([target] { return target ? target->AnchoredPosition().x : 0.0f; },
                                     [target](const float& x) {
                                         // The vertical position is read again at each step, so
                                         // another change to y during the tween is kept.
                                         // AnchorMove, by contrast, writes both components.
                                         if (target) target->SetAnchoredPosition({x, target->AnchoredPosition().y});
                                     },
                                     endX, duration);
    spec.SetTarget(&rect);
    return spec;
}

// The traversal passes a group's state down to the children, so one such tween can fade a whole
// subtree.
TweenSpec Fade(CanvasGroup& group, float endAlpha, float duration) {
    Weak<CanvasGroup> target(&group);
    auto spec = TweenSpec::To<float>([target] { return target ? target->Alpha() : 0.0f; },
                                     [target](const float& a) {
                                         if (target) target->SetAlpha(a);
                                     },
                                     endAlpha, duration);
    spec.SetTarget(&group);
    return spec;
}

// Drives the alpha of this one graphic; its children are not touched.
TweenSpec Fade(Graphic& graphic, float endAlpha, float duration) {
    Weak<Graphic> target(&graphic);
    auto spec = TweenSpec::To<float>([target] { return target ? target->Alpha() : 0.0f; },
                                     [target](const float& a) {
                                         if (target) target->SetAlpha(a);
                                     },
                                     endAlpha, duration);
    spec.SetTarget(&graphic);
    return spec;
}

TweenSpec ColorTo(Graphic& graphic, Color end, float duration) {
    Weak<Graphic> target(&graphic);
    // The whole colour is driven, alpha included, so end must carry the alpha wanted at the
    // finish.
    auto spec = TweenSpec::To<Color>([target] { return target ? target->Color() : Color{}; },
                                     [target](const Color& c) {
                                         if (target) target->SetColor(c);
                                     },
                                     end, duration);
    spec.SetTarget(&graphic);
    return spec;
}

}  // namespace Fennick::Platform::UiTween
