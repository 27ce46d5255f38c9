// RuneCard: one card in the player's hand. A tap turns its pattern a quarter turn; a drag lifts
// it over the map with the placement preview following; a release on an allowed placement plays
// it once, until an undo or a restart gives it back.
#pragma once

#include <array>
#include <vector>

#include "board/placement.h"
#include "core/color.h"
#include "core/vec2.h"
#include "core/vec3.h"
#include "game_data/rune_card_record.h"
#include "platform/component.h"
#include "platform/shared_variable.h"
#include "platform/tween.h"
#include "platform/ui/motion.h"
#include "platform/ui/pointer_events.h"

namespace Fennick::Platform {
class AudioPlayer;
struct AudioClip;
class Camera;
class GridLayoutGroup;
class Image;
class RectTransform;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Level::Rune {

class RuneIndicator;
class RuneLevel;

class RuneCard : public Platform::Cloneable<RuneCard>,
                 public Platform::PointerClickHandler,
                 public Platform::BeginDragHandler,
                 public Platform::DragHandler,
                 public Platform::EndDragHandler {
public:
    // Set in the card template.
    struct SceneRefs {
        std::array<Platform::Image*, Rune::RuneCardRecord::RUNE_CARD_SIZE> images{};  // by cell index
        Platform::RectTransform* cellArray = nullptr;                                 // parent of the nine images
        Color usedColor{0.5f, 0.5f, 0.5f, 1.0f};
        const Platform::SharedVec2* mapSize = nullptr;
        float showIndicatorThreshold = DefaultShowIndicatorThreshold;  // world units above and below the map
        const Platform::Sprite* negativeSprite = nullptr;
        const Platform::Sprite* positiveSprite = nullptr;
        Platform::GridLayoutGroup* layoutGroup = nullptr;
        // The card's own player; either sound may be empty.
        Platform::AudioPlayer* audioSource = nullptr;
        const Platform::AudioClip* pickSound = nullptr;  // lifted from the hand
        const Platform::AudioClip* turnSound = nullptr;  // turned a quarter
    };

    RuneCard() = default;
    explicit RuneCard(const SceneRefs& refs) : _refs(refs) {}
    RuneCard(const RuneCard& other);

    // Binds the card and draws its pattern. The record is kept by reference: it must outlive the
    // card. The editor's inert cards pass no preview and no level.
    void Init(const Rune::RuneCardRecord& runeCardRecord, RuneIndicator* runeIndicator, RuneLevel* levelManager);
    // Normal colours again, playable again; the angle stays.
    void Reset();
    // Used again without a play, in the used colour (an undone restart brings back its hand).
    void MarkUsed();
    // The snapped centre of the preview as it stands; releasing the card there plays it there.
    Vec3 PreviewPosition() const;

    bool Used() const { return _used; }
    int CurAngle() const { return _curAngle; }
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }
    // Null before Init.
    const Rune::RuneCardRecord* RuneCardRecord() const { return _runeCardRecord; }
    bool IsDragging() const { return _isDragging; }
    float DragScale() const { return _dragScale; }
    Vec2 CellArrayAnchorPos() const { return _cellArrayAnchorPos; }
    const std::vector<Platform::Image*>& ActiveCells() const { return _activeCells; }
    const SceneRefs& Refs() const { return _refs; }

    void OnPointerClick(const Platform::PointerEventData& data) override;
    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void OnDrag(const Platform::PointerEventData& data) override;
    // The same drag step with the world point given instead of the camera's conversion of the
    // pointer (a tool that plays exact points); the card follows data.position as usual.
    void OnDragAt(const Platform::PointerEventData& data, Vec3 worldPoint);
    void OnEndDrag(const Platform::PointerEventData& data) override;

    void RemapReferences(const Platform::CloneMap& map) override;

protected:
    // The creation hook: the editor's preview card overrides it to make its cards inert.
    void Awake() override;
    void OnDestroy() override;

private:
    friend class RuneCardManager;

    bool CanInteract() const;
    Platform::Motion CardMotion() const;
    void SetupColor();
    void SetIsDragging(bool dragging);
    void DragStart();
    void PlaySound(const Platform::AudioClip* clip);
    void DragStep(const Platform::PointerEventData& data, Vec3 worldPoint);
    Platform::Camera* MainCamera() const;

    SceneRefs _refs;
    int _curAngle = 0;
    float _dragScale = 1.0f;
    bool _isDragging = false;
    bool _used = false;
    Platform::Image* _img = nullptr;
    Vec2 _cellArrayAnchorPos{};
    Vec3 _startPos{};
    Vec3 _curPos{};
    Platform::RectTransform* _rect = nullptr;
    Platform::RectTransform* _parentRect = nullptr;
    Platform::Tween _tween;
    std::vector<Platform::Image*> _activeCells;
    RuneIndicator* _runeIndicator = nullptr;
    RuneLevel* _levelManager = nullptr;
    const Rune::RuneCardRecord* _runeCardRecord = nullptr;
    bool _isActive = true;
};

}  // namespace Fennick::Level::Rune
