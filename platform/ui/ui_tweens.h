// Tweens of user-interface properties: anchored moves, fades of fading groups and graphics, and
// colours. Each dies with the component it drives.
#pragma once

#include "core/color.h"
#include "core/vec2.h"
#include "platform/tween.h"

namespace Fennick::Platform {

class RectTransform;
class CanvasGroup;
class Graphic;

namespace UiTween {

TweenSpec AnchorMove(RectTransform& rect, Vec2 end, float duration);
// Only the horizontal component moves; the vertical one stays as it is while the tween runs.
TweenSpec AnchorMoveX(RectTransform& rect, float endX, float duration);
TweenSpec Fade(CanvasGroup& group, float endAlpha, float duration);
TweenSpec Fade(Graphic& graphic, float endAlpha, float duration);
TweenSpec ColorTo(Graphic& graphic, Color end, float duration);

}  // namespace UiTween
}  // namespace Fennick::Platform
