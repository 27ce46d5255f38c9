/*
 * Builds a row of story entries, moves it by drag and tween, and runs a story as one coroutine
 * from zoom in to zoom out. Open copies the prefab for each world and places the copies around the
 * chosen one; Close cancels the running work, destroys the copies and stops the player.
 * _isDragging, _isAnimating and _isPlaying keep gestures from starting work over each other.
 * Tweens and waits take a token from _cts, so one cancel reaches them all. Entries and the player
 * are held weakly and checked again after a wait, since either may be gone by then.
 */
#include "menu/story_video.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "framework/game_manager.h"
#include "menu/story_animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/media/video_player.h"
#include "platform/render/resources.h"
#include "platform/tween.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace Fennick::Menu {

using Platform::CancellationToken;
using Platform::Task;
using Platform::Tween;

namespace {

// The tweens bound to the token; a killed tween counts as done.
Task<void> AwaitAll(std::vector<Tween> tweens) {
    std::vector<Task<void>> waits;
    waits.reserve(tweens.size());
    for (const Tween& t : tweens) waits.push_back(t.AsTask());
    auto all = Platform::WhenAll(std::move(waits));
    co_await all;
}

// Sets y to 0 as well, so any height the prefab had is dropped.
void SetX(Platform::RectTransform& rect, float x) { rect.SetAnchoredPosition({x, 0.0f}); }

}  // namespace

StoryVideo::StoryVideo(SceneRefs refs) : _refs(refs), _cts(std::make_unique<Platform::CancellationSource>()) {}

std::vector<StoryAnimation*> StoryVideo::StoryAnimations() const {
    std::vector<StoryAnimation*> out;
    for (const auto& entry : _storyAnimations)
        if (entry) out.push_back(entry.Get());
    return out;
}

// Out of range gives null, so PlayTweens can ask for the neighbours of the first and last world.
// The result is also null once the entry's object is gone.
StoryAnimation* StoryVideo::Entry(int i) const {
    if (i < 0 || i >= EntryCount()) return nullptr;
    return _storyAnimations[static_cast<std::size_t>(i)].Get();
}

// A cancelled source cannot be used again: a token from it would end the new work at once.
CancellationToken StoryVideo::FreshToken() {
    if (!_cts || _cts->IsCancellationRequested()) _cts = std::make_unique<Platform::CancellationSource>();
    return _cts->Token();
}

const Platform::VideoClip* StoryVideo::StoryClip(int worldIndex) const {
    const auto* manager = Framework::GameManager::Instance();
    if (manager == nullptr) return nullptr;
    const auto& worlds = manager->WorldSettings().Settings();
    if (worldIndex < 0 || worldIndex >= static_cast<int>(worlds.size())) return nullptr;
    const std::string& path = worlds[static_cast<std::size_t>(worldIndex)].StoryVideo();
    if (path.empty()) return nullptr;
    return Platform::Resources::Of(GetEngine()).LoadVideoClip(path);
}

void StoryVideo::Open(int worldIndex, bool directlyPlay, Platform::VideoPlayer* videoPlayer) {
    // Entries left by an Open without a Close would lie under the new ones.
    for (const auto& entry : _storyAnimations)
        if (entry) Platform::GameObject::Destroy(entry->Owner());
    _storyAnimations.clear();
    _videoPlayer = videoPlayer;
    _isPlaying = _isDragging = _isAnimating = false;
    _curWorldIndex = worldIndex;

    const auto* manager = Framework::GameManager::Instance();
    if (manager != nullptr && _refs.storyAnimationPrefab != nullptr && _refs.root != nullptr) {
        const auto& worlds = manager->WorldSettings().Settings();
        for (std::size_t i = 0; i < worlds.size(); ++i) {
            const int index = static_cast<int>(i);
            Platform::GameObject& copy =
                Platform::GameObject::Instantiate(_refs.storyAnimationPrefab->Owner(), *_refs.root);
            auto* entry = copy.GetComponent<StoryAnimation>();
            // The chosen world lands on 0 and the others step away from it: with an offset of 600
            // and worldIndex 2, entry 0 is at -1200 and entry 3 at 600.
            SetX(entry->Rect(), _refs.offset * static_cast<float>(index - worldIndex));
            const bool canPlay = manager->IsWorldComplete(index);
            const auto& world = worlds[i];
            auto& resources = Platform::Resources::Of(GetEngine());
            entry->Init(canPlay, resources.LoadSprite(canPlay ? world.MenuStoryUnlocked() : world.MenuStoryLock()),
                        world.StoryVideoNameKey(), world.StoryVideoLockedDescriptionKey());
            entry->SetVideoSource(videoPlayer);
            _storyAnimations.emplace_back(entry);
        }
    }
    if (directlyPlay) StartTask(Play(FreshToken()));
}

// The cancel comes first, so tweens and waits are told to end before the entries they work on are
// destroyed. A second call, such as the one from OnDestroy, finds no source and no entries left.
void StoryVideo::Close() {
    if (_cts && !_cts->IsCancellationRequested()) {
        _cts->Cancel();
        _cts.reset();
    }
    for (const auto& entry : _storyAnimations)
        if (entry) Platform::GameObject::Destroy(entry->Owner());
    _storyAnimations.clear();
    if (Platform::VideoPlayer* player = _videoPlayer.Get()) {
        if (player->IsPlaying()) _loopPointReached.Reset();
        // Stopped even when paused at a story's end: nothing is held once the browser is closed.
        if (player->IsPlaying() || player->IsPaused()) player->Stop();
    }
    _loopPointReached.Reset();
}

// Closes and reopens the browser on the same world, which replaces the zoomed entry with a fresh
// copy at rest. False means no story was playing and nothing was touched.
bool StoryVideo::StopPlaying() {
    if (!_isPlaying) return false;
    const int cur = _curWorldIndex;
    Platform::VideoPlayer* player = _videoPlayer.Get();
    Close();
    Open(cur, false, player);
    return true;
}

// ---- drag ------------------------------------------------------------------------------------

void StoryVideo::OnBeginDrag(const Platform::PointerEventData& data) {
    if (_isPlaying || _isAnimating) return;
    _startDragPos = data.position;
    // Half the display width counts as a drag over one whole entry. On a display 1920 wide that is
    // 960, so moving 240 to the left gives a percentage of 0.25.
    _fullSize = static_cast<float>(GetEngine().GetBackend().DisplaySize().x) * 0.5f;
}

void StoryVideo::OnDrag(const Platform::PointerEventData& data) {
    if (_isPlaying || _isAnimating) return;
    _curDragPos = data.position;
    // A drag to the left goes towards the next world.
    _percentage = _fullSize > 0 ? std::clamp(-(data.position.x - _startDragPos.x) / _fullSize, -1.0f, 1.0f) : 0.0f;
    SetAnimationPercentage(_percentage);
    _isDragging = true;
}

// Positions come from each entry's index, not from where it stands, so repeated calls do not add
// up. At 0.5 with an offset of 600 the current entry is at -300 and the next one at 300.
void StoryVideo::SetAnimationPercentage(float percentage) {
    _isDragging = true;
    for (int i = 0; i < EntryCount(); ++i)
        if (StoryAnimation* entry = Entry(i))
            SetX(entry->Rect(), _refs.offset * (static_cast<float>(i - _curWorldIndex) - percentage));
}

void StoryVideo::OnEndDrag(const Platform::PointerEventData&) {
    if (_isPlaying || _isAnimating || !_isDragging) return;
    const float p = _percentage;
    _isDragging = false;
    const float threshold = _refs.dragPercentageThreshold;
    float target = 0.0f;
    // The drag must pass the threshold, not just reach it, and a neighbour must exist on that
    // side; otherwise the target stays 0 and the strip springs back. With a threshold of 0.25, a
    // drag of 0.25 returns and one of 0.3 goes on.
    if (p > 0 && std::abs(p) > threshold && _curWorldIndex < EntryCount() - 1)
        target = 1.0f;
    else if (p < 0 && std::abs(p) > threshold && _curWorldIndex > 0)
        target = -1.0f;
    StartTask(ScrollAnimation(p, target, FreshToken()));
}

Task<void> StoryVideo::ScrollAnimation(float startPercentage, float endPercentage, CancellationToken token) {
    _isAnimating = true;
    // Time follows the way left: from 0.4 to 1 takes 0.3 s, from 0.2 back to 0 takes 0.1 s.
    const float duration = std::abs(endPercentage - startPercentage) * FullScrollDuration;
    // With less motion the strip jumps and the entry it stops on fades in.
    const Platform::Motion motion = Framework::CurrentMotion();
    const int shown = _curWorldIndex + (endPercentage > 0 ? 1 : endPercentage < 0 ? -1 : 0);
    std::vector<Tween> tweens;
    for (int i = 0; i < EntryCount(); ++i) {
        StoryAnimation* entry = Entry(i);
        if (entry == nullptr) continue;
        // Targets are counted from the old index, which changes after the wait. Each entry then
        // rests where a percentage of 0 puts it for the new index, so the next drag starts without
        // a jump.
        const float x = _refs.offset * (static_cast<float>(i - _curWorldIndex) - endPercentage);
        Tween t = motion.Play(GetEngine().Tweens(), Platform::UiTween::AnchorMoveX(entry->Rect(), x, duration),
                              i == shown ? &entry->Owner() : nullptr);
        t.BindTo(token);
        tweens.push_back(t);
    }
    auto all = AwaitAll(std::move(tweens));
    co_await all;
    if (endPercentage > 0)
        ++_curWorldIndex;
    else if (endPercentage < 0)
        --_curWorldIndex;
    _isAnimating = false;
}

// ---- tap and play ------------------------------------------------------------------------------

void StoryVideo::OnPointerClick(const Platform::PointerEventData&) {
    // The click of a released drag arrives before its end-drag and finds the drag still set.
    if (_isPlaying || _isAnimating || _isDragging) return;
    const Platform::VideoPlayer* player = _videoPlayer.Get();
    if (player == nullptr || !player->CanPlay(StoryClip(_curWorldIndex))) return;
    const auto* manager = Framework::GameManager::Instance();
    if (manager == nullptr || !manager->IsWorldComplete(_curWorldIndex)) return;
    StartTask(Play(FreshToken()));
}

// Moves the neighbours and scales the still picture together. With an offset of 600 the neighbours
// go to -750 and 750 on the way in, and back to -600 and 600 on the way out.
Task<void> StoryVideo::PlayTweens(bool zoomIn, CancellationToken token) {
    const int cur = _curWorldIndex;
    const float aside = zoomIn ? AsideOffset : 1.0f;
    auto& tweens = GetEngine().Tweens();
    const Platform::Motion motion = Framework::CurrentMotion();
    std::vector<Tween> running;
    auto play = [&running, &tweens, &token, motion](Platform::TweenSpec spec, Platform::GameObject* faded = nullptr) {
        Tween t = motion.Play(tweens, std::move(spec), faded);
        t.BindTo(token);
        running.push_back(t);
    };
    if (StoryAnimation* prev = Entry(cur - 1))
        play(Platform::UiTween::AnchorMoveX(prev->Rect(), -aside * _refs.offset, PlayTweenDuration));
    if (StoryAnimation* next = Entry(cur + 1))
        play(Platform::UiTween::AnchorMoveX(next->Rect(), aside * _refs.offset, PlayTweenDuration));
    if (StoryAnimation* entry = Entry(cur)) {
        // The resting scale, used on the way out and also for a picture without width or height,
        // which would divide by zero below.
        float scale = 1.0f;
        if (zoomIn) {
            // Big enough that the picture covers the whole screen.
            Platform::RectTransform& picture = entry->FirstFrameImageRect();
            // The ratio to the screen becomes the target scale itself, so the picture must be
            // measured at scale 1, before the zoom. An 800 by 450 picture on a 1920 by 1200 screen
            // gives 2.4 and about 2.67; the smaller would leave part of the height uncovered.
            const auto corners = picture.WorldCorners();
            const float width = std::abs(corners[3].x - corners[0].x);
            const float height = std::abs(corners[1].y - corners[0].y);
            const Int2 screen = GetEngine().GetBackend().DisplaySize();
            if (width > 0 && height > 0)
                scale = std::max(static_cast<float>(screen.x) / width, static_cast<float>(screen.y) / height);
        }
        play(Platform::TweenSpec::Scale(entry->FirstFrameImageRect().Owner(), scale, PlayTweenDuration),
             &entry->Owner());
    }
    auto all = AwaitAll(std::move(running));
    co_await all;
}

Task<void> StoryVideo::Play(CancellationToken token) {
    const int cur = _curWorldIndex;
    const Platform::VideoClip* clip = StoryClip(cur);
    if (!_videoPlayer || !_videoPlayer->CanPlay(clip)) {
        // Asked at once by the menu, for a story whose clip is missing or failed earlier.
        Platform::Log::Warn("story: world {} has no story that can be played", cur + 1);
        co_return;
    }
    // Set before the first wait, so drags and taps are refused from the start of the zoom in.
    _isPlaying = true;

    auto zoomIn = PlayTweens(true, token);
    co_await zoomIn;
    // Cancelled during the zoom: the player has not been started for this story and the entries
    // may be gone, so there is nothing to zoom back.
    if (token.IsCancellationRequested()) {
        _isPlaying = false;
        co_return;
    }

    Platform::VideoPlayer* player = _videoPlayer.Get();
    bool played = false;
    // Asked a second time, since the player may have gone or the clip failed during the zoom.
    if (player != nullptr && player->CanPlay(clip)) {
        player->SetClip(clip);
        player->Play();
        _loopPointReached = player->OnLoopPointReached([this](Platform::VideoPlayer& p) { OnLoopPointReached(p); });
        const Platform::Weak<Platform::VideoPlayer> watched(player);
        // A failure or a lost player ends the wait too; waiting for IsPlaying alone would hang on
        // a clip that cannot start.
        std::function<bool()> started = [watched] { return !watched || watched->IsPlaying() || watched->HasFailed(); };
        auto waitStarted = Platform::WaitUntil(std::move(started), token);
        co_await waitStarted;
        played = watched && watched->IsPlaying();
    }
    if (played) {
        if (StoryAnimation* entry = Entry(cur)) entry->OnPlay();
        const Platform::Weak<Platform::VideoPlayer> watched(player);
        // OnLoopPointReached ends this wait by stopping the player at the story's end.
        std::function<bool()> over = [watched] { return !watched || !watched->IsPlaying(); };
        auto waitOver = Platform::WaitUntil(std::move(over), token);
        co_await waitOver;
    } else {
        // The player reported an error (a clip that cannot be opened): back to the still picture.
        _loopPointReached.Reset();
        Platform::Log::Warn("story: {} did not start; the entry keeps its still picture", clip->path);
    }

    auto zoomOut = PlayTweens(false, token);
    co_await zoomOut;
    // After a cancel the strip may have been destroyed, or rebuilt by StopPlaying, so its entries
    // are left alone. Otherwise this brings the still picture back even if the player stopped
    // without reaching its loop point.
    if (!token.IsCancellationRequested())
        if (StoryAnimation* entry = Entry(cur)) entry->OnPlayFinished();
    _isPlaying = false;
}

// Leaves _isPlaying set: Play is waiting for the player to stop and clears the flag itself after
// the zoom out.
void StoryVideo::OnLoopPointReached(Platform::VideoPlayer& player) {
    // Stopped rather than only paused: the entry shows its still again, and the decoder and the
    // frame texture are freed while the browser stays open.
    player.Stop();
    _loopPointReached.Reset();
    if (StoryAnimation* entry = Entry(_curWorldIndex)) entry->OnPlayFinished();
}

}  // namespace Fennick::Menu
