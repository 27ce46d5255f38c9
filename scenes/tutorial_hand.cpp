/*
 * Drives a pointing hand through a repeating round of press, carry, let go and rest, all of it
 * derived from one clock, _time. Each frame Update looks up the level and asks LessonState whether
 * to go on, hide or leave, then advances the clock and sets the picture's position, sprite and
 * alpha from it. Awake lists the hand with the engine's TutorialHandSystem, which reports the
 * soonest change among the active hands. Drawing and scheduling share the same clock and
 * constants, so a change to the round's timing must reach both.
 */
#include "scenes/tutorial_hand.h"

#include <algorithm>
#include <cmath>

#include "framework/game_manager.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"

namespace Fennick::Scenes {

namespace {

// Averages two opposite corners, which gives the centre in screen pixels.
Vec2 ScreenCentre(const Platform::RectTransform& rect) {
    const auto corners = rect.ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// Eases in and out: 0, 0.5 and 1 map to themselves, while 0.25 gives 0.156, a slow start.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

// A frame lands a hair before the moment it was due for: that counts as the moment.
constexpr float Reached = 1e-3f;

}  // namespace

void TutorialHand::Awake() {
    TutorialHandSystem::Of(GetEngine()).Add(*this);
    _registered = true;
}

void TutorialHand::OnDestroy() {
    // A hand whose Awake never ran is not in the list, so there is nothing to remove.
    if (_registered) TutorialHandSystem::Of(GetEngine()).Remove(*this);
    _registered = false;
}

float TutorialHand::ShownTime() const {
    if (_refs.gesture != Gesture::Drag || _time <= PressSeconds || _time >= PressSeconds + CarrySeconds) return _time;
    const float step = std::floor((_time - PressSeconds) * PicturesPerSecond + Reached);
    return PressSeconds + step / PicturesPerSecond;
}

// Takes the earliest moment still ahead at which the picture differs: the press, the end of the
// hold, the hiding, or the end of the round. From 0 s the answer is 0.2, when the finger goes
// down.
double TutorialHand::SecondsUntilChange() const {
    if (_standingAside) return Platform::NeverDue;
    const float held = _refs.gesture == Gesture::Drag ? PressSeconds + CarrySeconds : PressSeconds;
    float next = RoundSeconds;
    for (float moment : {PressSeconds * 0.5f, PressSeconds, held, RoundSeconds - RestSeconds})
        if (moment > _time + Reached) next = std::min(next, moment);
    // While carrying, the next picture step usually comes before any of those moments, so it is
    // added as a candidate.
    if (_refs.gesture == Gesture::Drag && _time + Reached >= PressSeconds && _time < PressSeconds + CarrySeconds)
        next = std::min(next, ShownTime() + 1.0f / PicturesPerSecond);
    return std::max(static_cast<double>(next - _time), 0.0);
}

double TutorialHandSystem::SecondsUntilDue() const {
    double due = Platform::NeverDue;
    _hands.ForEach([&due](const TutorialHand& h) {
        if (h.IsActiveAndEnabled()) due = std::min(due, h.SecondsUntilChange());
    });
    return due;
}

namespace {

bool Shown(const Platform::CanvasGroup* menu) { return menu != nullptr && menu->Owner().ActiveInHierarchy(); }

// The object counts as being under itself.
bool Under(const Platform::GameObject& object, const Platform::GameObject& ancestor) {
    for (const Platform::GameObject* o = &object; o != nullptr; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

// Without a level the lesson goes on, but Update then finds no fingertip and leaves the picture as
// it is.
TutorialHand::Lesson TutorialHand::LessonState(const Level::LevelManager* level) const {
    if (level == nullptr) return Lesson::Showing;
    if (level->PendingGameEndStatus() != Level::GameEndStatus::None) return Lesson::Done;
    if (const UI::LevelUI* ui = level->Refs().levelUI) {
        const auto& refs = ui->Refs();
        if (Shown(refs.winMenu) || Shown(refs.loseMenu)) return Lesson::Done;
        // Closing the tutorial fades its group out for the rest of the level.
        const Platform::CanvasGroup* pages = refs.tutorialCanvasGroup;
        // Alpha 0 alone does not count as closed: the group must also have stopped taking input,
        // and the hand must belong to it.
        if (pages != nullptr && Under(Owner(), pages->Owner()) && pages->Alpha() <= 0 && !pages->Interactable())
            return Lesson::Done;
    }
    Lesson lesson = Lesson::Showing;
    if (const auto* cards = level->Refs().runeCardManager) {
        for (const auto* card : cards->Cards()) {
            if (card->Used()) return Lesson::Done;
            // No early return here, since a later card may be used and Done outranks CardHeld.
            if (card->IsDragging()) lesson = Lesson::CardHeld;
        }
    }
    return lesson;
}

bool TutorialHand::Fingertip(Vec2& screen) const {
    return Fingertip(GetEngine().Scenes().FindFirst<Level::LevelManager>(), screen);
}

bool TutorialHand::Fingertip(const Level::LevelManager* level, Vec2& screen) const {
    const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
    const auto* cards = level != nullptr ? level->Refs().runeCardManager : nullptr;
    if (cards == nullptr || cards->Cards().empty() || camera == nullptr) return false;
    const auto* cardRect = cards->Cards().front()->Owner().GetComponent<Platform::RectTransform>();
    if (cardRect == nullptr) return false;
    const Vec2 from = ScreenCentre(*cardRect);
    if (_refs.gesture == Gesture::Tap) {
        screen = from;
        return true;
    }
    // Map rows go down from 0, hence the minus: a map of 6 by 8 cells has its middle at (3, -4).
    const Int2 size = level->MapSize();
    const Vec3 middle =
        camera->WorldToScreenPoint({static_cast<float>(size.x) / 2, -static_cast<float>(size.y) / 2, 0});
    const float carried = Carried();
    const Vec2 to{middle.x, middle.y};
    // The jump falls on picture 9 of the carry's 18, where Alpha has just reached 0, so it is not
    // seen.
    if (Still())
        screen = carried < 0.5f ? from : to;
    else
        screen = from + (to - from) * SmoothStep(carried);
    return true;
}

// The clamp keeps the finger on the card before the carry and at the middle after it.
float TutorialHand::Carried() const { return std::clamp((ShownTime() - PressSeconds) / CarrySeconds, 0.0f, 1.0f); }

bool TutorialHand::Still() const { return _refs.gesture == Gesture::Drag && Framework::CurrentMotion().Reduced(); }

float TutorialHand::Alpha() const {
    if (_time >= RoundSeconds - RestSeconds) return 0.0f;
    // With less motion the carry is a fade out at the card and a fade in at the middle.
    return Still() ? std::fabs(1.0f - 2.0f * Carried()) : 1.0f;
}

// A drag is held from 0.2 s to 1.6 s, a tap only from 0.2 s to 0.4 s.
bool TutorialHand::Pressing() const {
    const float held = _refs.gesture == Gesture::Drag ? PressSeconds + CarrySeconds : PressSeconds;
    return _time > PressSeconds * 0.5f && _time < held;
}

void TutorialHand::Update() {
    if (_refs.hand == nullptr) return;
    // Looked up once a frame: the lesson and the fingertip both read the level.
    const auto* level = GetEngine().Scenes().FindFirst<Level::LevelManager>();
    const Lesson lesson = LessonState(level);
    if (lesson == Lesson::Done) {
        // Gone for the level: an inactive hand neither draws nor asks for pictures.
        _standingAside = false;
        Owner().SetActive(false);
        return;
    }
    _standingAside = lesson == Lesson::CardHeld;
    if (_standingAside) {
        // Back from the start of a round once the card is back in the hand.
        _time = 0;
        Color c = _refs.hand->GetColor();
        c.a = 0;
        _refs.hand->SetColor(c);
        return;
    }
    // The remainder is kept, so a long frame does not shift the rhythm: 2.59 s plus 0.03 s gives
    // 0.02 s.
    _time = std::fmod(_time + GetEngine().GetClock().DeltaTime(), RoundSeconds);
    Vec2 tip;
    auto* handRect = _refs.hand->Owner().GetComponent<Platform::RectTransform>();
    const Platform::RectTransform* parentRect = handRect != nullptr ? handRect->ParentRect() : nullptr;
    if (!Fingertip(level, tip) || parentRect == nullptr) return;

    const auto corners = handRect->ScreenCorners();
    const Vec2 pictureSize{std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
    // The picture is placed by its centre, so the fingertip's offset is taken off. For a picture
    // 100 pixels wide with fingertip.x at 0.1, the centre lies 10 pixels left of the tip.
    const Vec2 centre{tip.x - _refs.fingertip.x * pictureSize.x, tip.y - _refs.fingertip.y * pictureSize.y};
    Vec3 world;
    if (Platform::ScreenPointToWorldPointInRectangle(*parentRect, centre, world))
        _refs.hand->Owner().SetWorldPosition(world);
    _refs.hand->SetSprite(Pressing() ? _refs.pressSprite : _refs.upSprite);
    Color c = _refs.hand->GetColor();
    c.a = Alpha();
    _refs.hand->SetColor(c);
}

}  // namespace Fennick::Scenes
