/*
 * Shows one world at a time from a pool of picture and caption slots, above a row of dots that
 * slides to keep the current world's dot at 0. Init builds the dots that the other methods move;
 * SetWorldIdx jumps to a world, while SelectNext, SelectPrevious and a released drag slide to it.
 * A switch fills another slot with the new world, moves both slots and waits as long as the tweens
 * take. _animating is set for that time and turns away drags and button steps; _curWorldIndex and
 * _curPoolIndex name the world and the slot in view.
 */
#include "menu/world_selector.h"

#include <algorithm>
#include <cmath>

#include "framework/game_manager.h"
#include "menu/world_image.h"
#include "menu/world_selection_indicator.h"
#include "menu/world_text.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/resources.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace Fennick::Menu {

using Framework::GameManager;
using Platform::Task;

namespace {

// Keeps the rect's own height, unlike SetXY.
void SetX(Platform::RectTransform& rect, float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); }

void SetXY(Platform::RectTransform& rect, float x, float y) { rect.SetAnchoredPosition({x, y}); }

// d modulo n, never negative; 0 when there is nothing to count.
int Wrap(int value, int n) {
    if (n <= 0) return 0;
    // The remainder takes the sign of the left operand in C++: -1 % 3 is -1, which becomes 2 on
    // the next line.
    const int m = value % n;
    return m < 0 ? m + n : m;
}

}  // namespace

WorldSelector::WorldSelector(SceneRefs refs) : _refs(std::move(refs)) {}

// Without a game manager the count is 0, and the callers' checks on it keep them from reaching
// WorldAt, which needs one.
int WorldSelector::WorldCount() const {
    const GameManager* gm = GameManager::Instance();
    return gm == nullptr ? 0 : static_cast<int>(gm->WorldSettings().Settings().size());
}

// Needs a game manager and an index in range: the manager is not checked here, and at() throws on
// a bad index.
const Framework::WorldSetting& WorldSelector::WorldAt(int worldIndex) const {
    return GameManager::Instance()->WorldSettings().Settings().at(static_cast<std::size_t>(worldIndex));
}

float WorldSelector::ImageWidth() const {
    return _refs.worldImageMask != nullptr ? _refs.worldImageMask->Size().x : 0.0f;
}

float WorldSelector::TextWidth() const { return _refs.worldTextMask != nullptr ? _refs.worldTextMask->Size().x : 0.0f; }

// Changes what a slot shows, not where it stands. worldImages and worldTexts run in parallel, so
// both need an element at this slot.
void WorldSelector::FillSlot(int slot, int worldIndex) {
    const Framework::WorldSetting& world = WorldAt(worldIndex);
    const bool unlocked = GameManager::Instance()->IsWorldUnlock(worldIndex);
    auto& resources = Platform::Resources::Of(GetEngine());
    const auto& picture = unlocked ? world.MenuWorldSelectionBackground() : world.MenuWorldSelectionBackgroundLock();
    // A missing picture is logged once by the loader; the slot then shows no picture.
    const Platform::Sprite* sprite = picture.empty() ? nullptr : resources.LoadSprite(picture);
    _refs.worldImages.at(static_cast<std::size_t>(slot))->Init(sprite, unlocked, world.WorldLockedDescriptionKey());
    WorldText& caption = *_refs.worldTexts.at(static_cast<std::size_t>(slot));
    caption.SetChapterText(worldIndex);
    caption.SetWorldNameText(world.WorldName());
}

void WorldSelector::Init() {
    const int n = WorldCount();
    const float o = _refs.worldSelectionIndicatorOffset;
    // A second Init starts over: the dots copied by the first go.
    for (std::size_t i = 1; i < _indicators.size(); ++i) Platform::GameObject::Destroy(_indicators[i]->Owner());
    _indicators.clear();
    for (int i = 0; i < n && _refs.worldSelectionIndicator != nullptr; ++i) {
        WorldSelectionIndicator* dot = _refs.worldSelectionIndicator;
        // Dot 0 is the scene's own template and the later ones are copies of it, which is why the
        // clean-up above begins at 1. Three worlds give the template and two copies.
        if (i > 0) {
            Platform::GameObject& copy =
                Platform::GameObject::Instantiate(dot->Owner(), *_refs.worldSelectionIndicatorRoot);
            copy.SetName("Dot" + std::to_string(i));
            dot = copy.GetComponent<WorldSelectionIndicator>();
        }
        dot->SetColor(WorldAt(i).WorldColor(), _refs.unselectIndicatorColor);
        SetXY(dot->RectTransform(), o * static_cast<float>(i), 0.0f);
        _indicators.push_back(dot);
    }
    _curWorldIndex = 0;
    _curPoolIndex = 0;
    if (n > 0 && PoolSize() > 0) FillSlot(0, 0);
    for (std::size_t i = 0; i < _indicators.size(); ++i) {
        if (i == 0)
            _indicators[i]->Select();
        else
            _indicators[i]->UnSelect();
    }
    if (_refs.prevButton != nullptr) _refs.prevButton->SetActive(false);
}

// Jumps without a slide by refilling the slot in view. An index outside the range wraps round:
// with four worlds, 4 shows world 0 and -1 shows world 3.
void WorldSelector::SetWorldIdx(int worldIndex) {
    const int n = WorldCount();
    if (n == 0 || PoolSize() == 0) return;
    _curWorldIndex = Wrap(worldIndex, n);
    FillSlot(_curPoolIndex, _curWorldIndex);
    SetX(_refs.worldImages.at(static_cast<std::size_t>(_curPoolIndex))->RectTransform(), 0.0f);
    SetX(_refs.worldTexts.at(static_cast<std::size_t>(_curPoolIndex))->RectTransform(), 0.0f);
    const float o = _refs.worldSelectionIndicatorOffset;
    // The whole row shifts with the choice: with an offset of 40 and world 2 chosen, dot 0 is at
    // -80 and dot 3 at 40.
    for (int i = 0; i < static_cast<int>(_indicators.size()); ++i) {
        WorldSelectionIndicator& dot = *_indicators[static_cast<std::size_t>(i)];
        if (i == _curWorldIndex) {
            dot.Select();
            SetX(dot.RectTransform(), 0.0f);
        } else {
            dot.UnSelect();
            SetX(dot.RectTransform(), o * static_cast<float>(i - _curWorldIndex));
        }
    }
    if (_refs.prevButton != nullptr) _refs.prevButton->SetActive(_curWorldIndex != 0);
    if (_refs.nextButton != nullptr) _refs.nextButton->SetActive(_curWorldIndex + 1 != n);
}

void WorldSelector::SelectNext() {
    // SetupAnimation would wrap from the last world to the first; this check makes the carousel
    // stop at its end instead.
    if (_animating || _curWorldIndex + 1 >= WorldCount()) return;
    StartTask(SelectNextAnimation(true, 1.0f));
}

void WorldSelector::SelectPrevious() {
    if (_animating || _curWorldIndex == 0 || WorldCount() == 0) return;
    StartTask(SelectPreviousAnimation(true, 1.0f));
}

Task<void> WorldSelector::SelectNextAnimation(bool resetAnchorPos, float durationRatio) {
    _animating = true;
    SetupAnimation(+1, resetAnchorPos, durationRatio);
    // The tweens themselves are not awaited: a delay of the same length, fitted to the current
    // motion setting, stands in for them.
    co_await Platform::Delay(
        Platform::ToMilliseconds(Framework::CurrentMotion().Seconds(_refs.animationDuration * durationRatio)));
    // SetupAnimation has already moved _curWorldIndex, so this tests the world now coming into
    // view.
    if (_refs.nextButton != nullptr && _curWorldIndex + 1 == WorldCount()) _refs.nextButton->SetActive(false);
    if (_refs.prevButton != nullptr && !_refs.prevButton->ActiveSelf()) _refs.prevButton->SetActive(true);
    _animating = false;
}

// The mirror of SelectNextAnimation: reaching world 0 hides the previous button, and leaving the
// last world brings the next button back.
Task<void> WorldSelector::SelectPreviousAnimation(bool resetAnchorPos, float durationRatio) {
    _animating = true;
    SetupAnimation(-1, resetAnchorPos, durationRatio);
    co_await Platform::Delay(
        Platform::ToMilliseconds(Framework::CurrentMotion().Seconds(_refs.animationDuration * durationRatio)));
    if (_refs.prevButton != nullptr && _curWorldIndex == 0) _refs.prevButton->SetActive(false);
    if (_refs.nextButton != nullptr && !_refs.nextButton->ActiveSelf()) _refs.nextButton->SetActive(true);
    _animating = false;
}

// directionSign is +1 for the next world, which enters from the right while the old one leaves to
// the left, and -1 for the reverse. The pool needs at least two slots: with one, the old and new
// pictures would be the same object pulled two ways.
void WorldSelector::SetupAnimation(int directionSign, bool resetAnchorPos, float durationRatio) {
    const int n = WorldCount();
    const float d = static_cast<float>(directionSign);
    const float duration = _refs.animationDuration * durationRatio;
    const float wi = ImageWidth();
    const float wt = TextWidth();
    auto& tweens = GetEngine().Tweens();
    // With less motion every piece jumps to its end and the world coming in fades in.
    const Platform::Motion motion = Framework::CurrentMotion();
    // The old world and slot are kept here because the fields move on before the tweens that send
    // the old ones away are made.
    const int w0 = _curWorldIndex;
    const int q0 = _curPoolIndex;
    _curPoolIndex = Wrap(q0 + directionSign, PoolSize());
    _curWorldIndex = Wrap(w0 + directionSign, n);
    FillSlot(_curPoolIndex, _curWorldIndex);

    auto& pictureOld = _refs.worldImages.at(static_cast<std::size_t>(q0))->RectTransform();
    auto& pictureNew = _refs.worldImages.at(static_cast<std::size_t>(_curPoolIndex))->RectTransform();
    // Skipped after a drag: SetAnimationPercentage has already brought the incoming slot part of
    // the way, and a reset would make it jump back out.
    if (resetAnchorPos) SetX(pictureNew, d * wi);
    motion.Play(tweens, Platform::UiTween::AnchorMoveX(pictureOld, -d * wi, duration));
    motion.Play(tweens, Platform::UiTween::AnchorMoveX(pictureNew, 0.0f, duration), &pictureNew.Owner());

    auto& captionOld = _refs.worldTexts.at(static_cast<std::size_t>(q0))->RectTransform();
    auto& captionNew = _refs.worldTexts.at(static_cast<std::size_t>(_curPoolIndex))->RectTransform();
    if (resetAnchorPos) SetX(captionNew, d * wt);
    // After a drag too: the captions finish their way with the pictures, not halfway out of view.
    motion.Play(tweens, Platform::UiTween::AnchorMoveX(captionOld, -d * wt, duration));
    motion.Play(tweens, Platform::UiTween::AnchorMoveX(captionNew, 0.0f, duration), &captionNew.Owner());

    if (_indicators.empty()) return;
    WorldSelectionIndicator& dotNew = *_indicators.at(static_cast<std::size_t>(_curWorldIndex));
    WorldSelectionIndicator& dotOld = *_indicators.at(static_cast<std::size_t>(w0));
    dotNew.Select();
    dotOld.UnSelect();
    const float s = _refs.selectionIndicatorScale;
    motion.Play(tweens, Platform::TweenSpec::Scale(dotNew.Owner(), Vec3{s, s, 1.0f}, duration));
    motion.Play(tweens, Platform::TweenSpec::Scale(dotOld.Owner(), Vec3{1.0f, 1.0f, 1.0f}, duration));
    // After a drag the dots have done part of the way: with an offset of 40 and a drag of 0.4 they
    // stand 16 along, and a ratio of 0.6 adds the other 24. The targets below start from where the
    // dots stand, so a switch must not begin while another still moves them.
    const float shift = _refs.worldSelectionIndicatorOffset * d * durationRatio;
    for (WorldSelectionIndicator* dot : _indicators) {
        auto& rect = dot->RectTransform();
        motion.Play(tweens, Platform::UiTween::AnchorMoveX(rect, rect.AnchoredPosition().x - shift, duration));
    }
}

void WorldSelector::OnDrag(float ratio) {
    if (_animating) return;
    // Positive leads towards the next world, and the clamp keeps one drag from passing more than
    // one world.
    SetAnimationPercentage(std::clamp(ratio, -1.0f, 1.0f));
}

void WorldSelector::SetAnimationPercentage(float percentage) {
    const int n = WorldCount();
    const int d = percentage >= 0 ? 1 : -1;
    // A drag uses the slot after the current one in both directions, while a step back in
    // SetupAnimation takes the slot before it. In a pool of two these are the same slot: with slot
    // 0 in view, both give 1. The dragged picture carries on into the backward slide because of
    // that.
    const int spare = Wrap(_curPoolIndex + 1, PoolSize());
    _dragPercentage = percentage;
    const int neighbour = _curWorldIndex + d;
    if (neighbour < 0 || neighbour >= n || PoolSize() == 0) {
        // No world lies on this side, so the drag does not count and OnDragEnd starts nothing.
        _isDragging = false;
        return;
    }
    _isDragging = true;
    // Filled on each call, because a drag can turn round and bring in the world on the other side.
    FillSlot(spare, neighbour);

    const float a = std::fabs(percentage);
    const float df = static_cast<float>(d);
    const float wi = ImageWidth();
    const float wt = TextWidth();
    auto& pictureSpare = _refs.worldImages.at(static_cast<std::size_t>(spare))->RectTransform();
    auto& pictureCur = _refs.worldImages.at(static_cast<std::size_t>(_curPoolIndex))->RectTransform();
    const float pictureY = pictureSpare.AnchoredPosition().y;
    // The two pictures stay one width apart. With a width of 800, a percentage of 0.25 puts the
    // spare at 600 and the current one at -200; -0.25 puts them at -600 and 200.
    SetXY(pictureSpare, (1.0f - a) * df * wi, pictureY);
    SetXY(pictureCur, -a * df * wi, pictureY);
    auto& captionSpare = _refs.worldTexts.at(static_cast<std::size_t>(spare))->RectTransform();
    auto& captionCur = _refs.worldTexts.at(static_cast<std::size_t>(_curPoolIndex))->RectTransform();
    const float captionY = captionSpare.AnchoredPosition().y;
    SetXY(captionSpare, (1.0f - a) * df * wt, captionY);
    SetXY(captionCur, -a * df * wt, captionY);

    const float o = _refs.worldSelectionIndicatorOffset;
    for (int i = 0; i < static_cast<int>(_indicators.size()); ++i) {
        WorldSelectionIndicator& dot = *_indicators[static_cast<std::size_t>(i)];
        if (i == _curWorldIndex) {
            SetX(dot.RectTransform(), -a * df * o);
        } else {
            dot.UnSelect();
            SetX(dot.RectTransform(), o * static_cast<float>(i - _curWorldIndex) - a * df * o);
        }
    }
}

void WorldSelector::OnDragEnd() {
    if (_animating || !_isDragging) return;
    const float p = _dragPercentage;
    // The part of the slide still to go. It shortens the duration so that the rest moves at the
    // pace of a full switch: after a drag of 0.4, 0.6 of the time.
    const float r = 1.0f - std::fabs(p);
    const float threshold = _refs.dragPercentageThreshold;
    if (p > 0 && std::fabs(p) > threshold && _curWorldIndex < WorldCount() - 1) {
        StartTask(SelectNextAnimation(false, r));
    } else if (p < 0 && std::fabs(p) > threshold && _curWorldIndex > 0) {
        StartTask(SelectPreviousAnimation(false, r));
    } else {
        StartTask(RestoreAnimation());
    }
}

// Slides a drag that fell short back to rest. Direction and spare slot are worked out from
// _dragPercentage just as in SetAnimationPercentage, so the slot moved here is the one the drag
// brought in.
Task<void> WorldSelector::RestoreAnimation() {
    _animating = true;
    const int n = WorldCount();
    const int d = _dragPercentage >= 0 ? 1 : -1;
    const int spare = Wrap(_curPoolIndex + 1, PoolSize());
    const int neighbour = _curWorldIndex + d;
    if (neighbour < 0 || neighbour >= n || PoolSize() == 0) {
        // The flag must be cleared on this way out too, or drags and buttons would stay refused.
        _animating = false;
        co_return;
    }
    FillSlot(spare, neighbour);
    constexpr float Duration = 0.5f;  // fixed, whatever the switch's length
    const float df = static_cast<float>(d);
    auto& tweens = GetEngine().Tweens();
    const Platform::Motion motion = Framework::CurrentMotion();
    auto& pictureCur = _refs.worldImages.at(static_cast<std::size_t>(_curPoolIndex))->RectTransform();
    auto& captionCur = _refs.worldTexts.at(static_cast<std::size_t>(_curPoolIndex))->RectTransform();
    // The spare leaves on the side it came from, one full width out, while the current picture
    // returns to 0.
    motion.Play(tweens,
                Platform::UiTween::AnchorMoveX(_refs.worldImages.at(static_cast<std::size_t>(spare))->RectTransform(),
                                               df * ImageWidth(), Duration));
    motion.Play(tweens, Platform::UiTween::AnchorMoveX(pictureCur, 0.0f, Duration), &pictureCur.Owner());
    motion.Play(tweens,
                Platform::UiTween::AnchorMoveX(_refs.worldTexts.at(static_cast<std::size_t>(spare))->RectTransform(),
                                               df * TextWidth(), Duration));
    motion.Play(tweens, Platform::UiTween::AnchorMoveX(captionCur, 0.0f, Duration), &captionCur.Owner());
    const float o = _refs.worldSelectionIndicatorOffset;
    // The world index has not changed, so the dots go back to the places SetWorldIdx gives them.
    for (int i = 0; i < static_cast<int>(_indicators.size()); ++i) {
        motion.Play(tweens, Platform::UiTween::AnchorMoveX(_indicators[static_cast<std::size_t>(i)]->RectTransform(),
                                                           o * static_cast<float>(i - _curWorldIndex), Duration));
    }
    // Holds _animating until the tweens have landed, so a new drag cannot pull against them.
    co_await Platform::Delay(Platform::ToMilliseconds(motion.Seconds(Duration)));
    _animating = false;
}

}  // namespace Fennick::Menu
