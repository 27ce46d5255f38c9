/*
 * Makes a throwaway copy of a card and animates it to show a hint's move. Show does the whole
 * setup and starts one sequence whose last step destroys the copy. Update destroys it sooner when
 * a card of the hand is dragged, and OnDestroy kills the sequence. The callbacks hold the copy
 * weakly, so one that runs after its end does nothing.
 */
#include "level_play/hint_ghost.h"

#include <functional>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "runes/rune_card.h"

namespace Fennick::Level {

HintGhost& HintGhost::Show(Rune::RuneCard& card, int angle, Vec3 worldPoint, Platform::Motion motion,
                           std::vector<const Rune::RuneCard*> hand) {
    // The card needs at least a parent: the copy goes under the grandparent, or under the parent
    // when there is none.
    Platform::GameObject& source = card.Owner();
    // Beside the hand, not in it: the hand's layout and mask would hold the copy in place.
    Platform::GameObject& host = source.Parent() != nullptr && source.Parent()->Parent() != nullptr
                                     ? *source.Parent()->Parent()
                                     : *source.Parent();
    Platform::GameObject& copy = Platform::GameObject::Instantiate(source, host);
    copy.SetName("HintCard");
    copy.SetWorldPosition(source.WorldPosition());
    // The copy starts from zero rotation whatever the card's own, so that its rotation is the turn
    // still to be made and Turn can return it as it is.
    copy.SetLocalRotation(0.0f);
    copy.SetLocalScale({1, 1, 1});
    if (auto* copied = copy.GetComponent<Rune::RuneCard>()) copied->SetIsActive(false);
    auto* group = copy.GetComponent<Platform::CanvasGroup>();
    if (group == nullptr) group = &copy.AddComponent<Platform::CanvasGroup>();
    // Over the map the lit cells show through it, as through a lifted card.
    group->SetAlpha(GhostAlpha);
    // The copy lies over the hand, so it must let the pointer through to the cards below.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    HintGhost& ghost = copy.AddComponent<HintGhost>();
    ghost._hand = std::move(hand);

    // Where a finger would hold the card to play it there: over the point, at the map's cell size.
    Vec3 there = source.WorldPosition();
    // Without a main camera the target stays the card's own place, and the copy turns and grows
    // there.
    if (const Platform::Camera* camera = Platform::Camera::Main(copy.GetEngine())) {
        const Vec3 screen = camera->WorldToScreenPoint(worldPoint);
        Platform::ScreenPointToWorldPointInRectangle(Platform::RequireRectTransform(host), {screen.x, screen.y}, there);
    }
    const float lifted = card.DragScale() > 0.0f ? card.DragScale() : 1.0f;
    // The remainder of a negative number is negative in C++, hence the added 360. From 270 to 0
    // the difference is -270, which becomes 90 and so one quarter.
    const int quarters = ((angle - card.CurAngle()) % 360 + 360) % 360 / 90;
    const float turn = 90.0f * static_cast<float>(quarters);
    Platform::TweenManager& tweens = copy.GetEngine().Tweens();
    Platform::Weak<Platform::GameObject> self(&copy);
    const auto destroy = [self] {
        if (self) Platform::GameObject::Destroy(*self);
    };
    if (motion.Reduced()) {
        // No travel: the card stands turned where it goes, fades in, and goes.
        copy.SetLocalRotation(turn);
        copy.SetWorldPosition(there);
        copy.SetLocalScale({lifted, lifted, lifted});
        group->SetAlpha(0.0f);
        Platform::Sequence wait;
        // Fade, wait and end take 0.15 + 0.45 + 0.7 = 1.3 seconds.
        wait.Append(Platform::UiTween::Fade(*group, GhostAlpha, TurnSeconds));
        wait.AppendInterval(TravelSeconds + HoldSeconds);
        wait.AppendCallback(destroy);
        ghost._tween = tweens.Play(wait.Build().SetTarget(&copy));
        return ghost;
    }
    const std::function<float()> get = [self] { return self ? self->LocalRotation() : 0.0f; };
    const std::function<void(const float&)> set = [self](const float& degrees) {
        if (self) self->SetLocalRotation(degrees);
    };
    // Read at the start, so the way back leads to where the card stood when the hint began.
    const Vec3 home = source.WorldPosition();
    Platform::Sequence show;
    // A card already at the hint's angle starts travelling at once. Three quarters take 0.45
    // seconds.
    if (quarters > 0)
        show.Append(Platform::TweenSpec::To<float>(get, set, turn, TurnSeconds * static_cast<float>(quarters)));
    show.Append(Platform::TweenSpec::Move(copy, there, TravelSeconds));
    // Join runs the scaling beside the move before it, so the copy reaches place and size
    // together.
    show.Join(Platform::TweenSpec::Scale(copy, lifted, TravelSeconds));
    show.AppendInterval(HoldSeconds);
    show.Append(Platform::TweenSpec::Move(copy, home, BackSeconds));
    show.Join(Platform::TweenSpec::Scale(copy, 1.0f, BackSeconds));
    show.AppendCallback(destroy);
    ghost._tween = tweens.Play(show.Build().SetTarget(&copy));
    return ghost;
}

float HintGhost::Turn() const { return Owner().LocalRotation(); }

// The hand is held as plain pointers, so its cards must outlive the ghost. One dragged card is
// enough, and the loop stops there because the ghost is already on its way out.
void HintGhost::Update() {
    for (const Rune::RuneCard* card : _hand) {
        if (card != nullptr && card->IsDragging()) {
            Platform::GameObject::Destroy(Owner());
            return;
        }
    }
}

void HintGhost::OnDestroy() { _tween.Kill(); }

}  // namespace Fennick::Level
