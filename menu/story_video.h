// StoryVideo: the story browser. One entry per world in a horizontal strip centred on one world;
// the strip follows a drag and settles on a neighbour or springs back, and a tap on the middle
// entry of a complete world zooms its still picture over the screen and plays the world's story
// there. The menu's single video player is handed over by Open.
#pragma once

#include <memory>
#include <vector>

#include "core/vec2.h"
#include "menu/menu.h"
#include "platform/cancellation.h"
#include "platform/component.h"
#include "platform/shared_variable.h"
#include "platform/task.h"
#include "platform/trackable.h"

namespace Fennick::Platform {
class GameObject;
class VideoPlayer;
struct PointerEventData;
struct VideoClip;
}  // namespace Fennick::Platform

namespace Fennick::Menu {

class StoryAnimation;

class StoryVideo : public Platform::Component, public StoryVideoBrowser {
public:
    struct SceneRefs {
        const StoryAnimation* storyAnimationPrefab = nullptr;
        float offset = 600.0f;  // between neighbouring entries, in interface units
        Platform::GameObject* root = nullptr;
        float dragPercentageThreshold = 0.25f;
    };

    // Seconds of a scroll over one whole entry, and of the zoom in and out around a story.
    static constexpr float FullScrollDuration = 0.5f;
    static constexpr float PlayTweenDuration = 0.5f;
    // Where the neighbours wait while a story plays, in entry offsets from the middle.
    static constexpr float AsideOffset = 1.25f;

    explicit StoryVideo(SceneRefs refs);

    void Open(int worldIndex, bool directlyPlay, Platform::VideoPlayer* videoPlayer) override;
    void Close() override;
    // A story that plays stops, and the browser stays open on its entry, as after its end.
    bool StopPlaying() override;
    bool Playing() const override { return _isPlaying; }

    void OnBeginDrag(const Platform::PointerEventData& data);
    void OnDrag(const Platform::PointerEventData& data);
    void OnEndDrag(const Platform::PointerEventData& data);
    void OnPointerClick(const Platform::PointerEventData& data);

    int CurWorldIndex() const { return _curWorldIndex; }
    bool IsDragging() const { return _isDragging; }
    bool IsAnimating() const { return _isAnimating; }
    bool IsPlaying() const { return _isPlaying; }
    float Offset() const { return _refs.offset; }
    float DragPercentageThreshold() const { return _refs.dragPercentageThreshold; }
    // The entries in world order (none while closed).
    std::vector<StoryAnimation*> StoryAnimations() const;

protected:
    void OnDestroy() override { Close(); }

private:
    Platform::Task<void> Play(Platform::CancellationToken token);
    Platform::Task<void> ScrollAnimation(float startPercentage, float endPercentage, Platform::CancellationToken token);
    void SetAnimationPercentage(float percentage);
    void OnLoopPointReached(Platform::VideoPlayer& player);

    // A fresh source when the last one has been cancelled (or released by Close).
    Platform::CancellationToken FreshToken();
    // World i's story clip; null when it has none or its file is missing (logged once).
    const Platform::VideoClip* StoryClip(int worldIndex) const;
    int EntryCount() const { return static_cast<int>(_storyAnimations.size()); }
    StoryAnimation* Entry(int i) const;
    // The zoom around a story: in (neighbours aside, the still over the screen) or back out.
    Platform::Task<void> PlayTweens(bool zoomIn, Platform::CancellationToken token);

    SceneRefs _refs;
    Vec2 _startDragPos{};
    Vec2 _curDragPos{};
    float _fullSize = 0.0f;
    float _percentage = 0.0f;
    bool _isDragging = false;
    bool _isAnimating = false;
    bool _isPlaying = false;
    std::vector<Platform::Weak<StoryAnimation>> _storyAnimations;
    int _curWorldIndex = 0;
    Platform::Weak<Platform::VideoPlayer> _videoPlayer;
    std::unique_ptr<Platform::CancellationSource> _cts;
    Platform::Subscription _loopPointReached;
};

}  // namespace Fennick::Menu
