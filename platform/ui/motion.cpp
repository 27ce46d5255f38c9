/*
 * Plays a move whole, or in reduced motion ends it at once and lets a fade stand in.
 */
#include "platform/ui/motion.h"

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace Fennick::Platform {

Tween Motion::Play(TweenManager& tweens, TweenSpec move, GameObject* faded) const {
    Tween played = tweens.Play(std::move(move));
    if (!_reduced) return played;
    played.Kill(true);
    if (faded == nullptr) return played;
    Tween fade = FadeIn(tweens, *faded);
    // Without a fading group FadeIn returns an empty tween, so the caller gets the ended move
    // instead.
    return fade.IsActive() ? fade : played;
}

Tween Motion::FadeIn(TweenManager& tweens, GameObject& faded) const {
    auto* group = faded.GetComponent<CanvasGroup>();
    if (!_reduced || group == nullptr) return Tween();
    // Set before the tween starts, so the fade runs from 0.25 to 1 whatever alpha the group had.
    group->SetAlpha(FadeFromAlpha);
    return tweens.Play(UiTween::Fade(*group, 1.0f, FadeSeconds).SetTarget(group));
}

}  // namespace Fennick::Platform
