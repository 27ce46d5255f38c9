// WorldSelector: the world carousel. One world at a time (picture, caption, a dot per world);
// animated switches by button, and drags that move the strip with the finger and on release
// finish the switch or spring back.
#pragma once

#include <vector>

#include "core/color.h"
#include "platform/component.h"
#include "platform/task.h"

namespace Fennick::Platform {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace Fennick::Platform

namespace Fennick::Framework {
class WorldSetting;
}

namespace Fennick::Menu {

class WorldImage;
class WorldText;
class WorldSelectionIndicator;

class WorldSelector : public Platform::Component {
public:
    struct SceneRefs {
        // Two slots each: the shown one and a spare; slot k of one pool goes with slot k of the other.
        std::vector<WorldImage*> worldImages;
        std::vector<WorldText*> worldTexts;
        WorldSelectionIndicator* worldSelectionIndicator = nullptr;  // the template, also world 0's dot
        float worldSelectionIndicatorOffset = 40.0f;
        Platform::GameObject* worldSelectionIndicatorRoot = nullptr;
        Color unselectIndicatorColor{1, 1, 1, 0.5f};
        float animationDuration = 1.0f;  // seconds of a whole switch
        // Their widths are the travel of pictures and captions.
        Platform::RectTransform* worldImageMask = nullptr;
        Platform::RectTransform* worldTextMask = nullptr;
        float selectionIndicatorScale = 1.0f;
        Platform::GameObject* prevButton = nullptr;
        Platform::GameObject* nextButton = nullptr;
        Platform::CanvasGroup* canvasGroup = nullptr;
        float dragPercentageThreshold = 0.5f;
    };

    explicit WorldSelector(SceneRefs refs);

    int CurWorldIndex() const { return _curWorldIndex; }
    int CurPoolIndex() const { return _curPoolIndex; }
    Platform::CanvasGroup& CanvasGroup() const { return *_refs.canvasGroup; }
    bool IsAnimating() const { return _animating; }
    const SceneRefs& Refs() const { return _refs; }
    const std::vector<WorldSelectionIndicator*>& Indicators() const { return _indicators; }

    void Init();
    void SetWorldIdx(int worldIndex);
    void SelectNext();
    void SelectPrevious();
    void OnDrag(float ratio);
    void OnDragEnd();

private:
    int WorldCount() const;
    const Framework::WorldSetting& WorldAt(int worldIndex) const;
    const Framework::WorldSetting& CurWorldSetting() const { return WorldAt(_curWorldIndex); }
    int PoolSize() const { return static_cast<int>(_refs.worldImages.size()); }
    void FillSlot(int slot, int worldIndex);
    float ImageWidth() const;
    float TextWidth() const;

    Platform::Task<void> SelectNextAnimation(bool resetAnchorPos, float durationRatio);
    Platform::Task<void> SelectPreviousAnimation(bool resetAnchorPos, float durationRatio);
    void SetupAnimation(int directionSign, bool resetAnchorPos, float durationRatio);
    void SetAnimationPercentage(float percentage);
    Platform::Task<void> RestoreAnimation();

    SceneRefs _refs;
    std::vector<WorldSelectionIndicator*> _indicators;
    int _curWorldIndex = 0;
    int _curPoolIndex = 0;
    bool _animating = false;
    bool _isDragging = false;
    float _dragPercentage = 0.0f;
};

}  // namespace Fennick::Menu
