/*
 * Handles a rune card in the hand: a tap turns it a quarter, a drag moves it together with its
 * preview on the map, and a release plays it if the preview allows. Init ties the card to its
 * record, indicator and level. The drag handlers share _isDragging, _startPos and _tween, and ask
 * the level at each event whether the card may act. A played card refuses input until its used
 * flag is cleared.
 */
#include "runes/rune_card.h"

#include <cmath>

#include "board/placement.h"
#include "game_data/rune_geometry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/render/camera.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "runes/rune_indicator.h"
#include "runes/rune_level.h"

namespace Fennick::Level::Rune {

namespace {
constexpr float DragScaleSeconds = 0.3f;
constexpr float DropScaleSeconds = 0.1f;
constexpr float PulseScale = 1.2f;
constexpr float PulseHalfSeconds = 0.1f;
}  // namespace

// Only _refs is copied; the record, indicator, level and drag state are not taken over. The copied
// pointers still lead to the source's objects until RemapReferences has run. Sprites and sounds
// are not remapped, so both cards share them.
RuneCard::RuneCard(const RuneCard& other) : Cloneable(other), _refs(other._refs) {}

void RuneCard::RemapReferences(const Platform::CloneMap& map) {
    for (Platform::Image*& image : _refs.images) image = map.Remap(image);
    _refs.cellArray = map.Remap(_refs.cellArray);
    _refs.layoutGroup = map.Remap(_refs.layoutGroup);
    _refs.audioSource = map.Remap(_refs.audioSource);
}

void RuneCard::Awake() {
    _used = false;
    _activeCells.clear();
    _rect = &Platform::RequireRectTransform(Owner());
    _img = Owner().GetComponent<Platform::Image>();
    _parentRect = _rect->ParentRect();
    _isActive = true;
}

void RuneCard::OnDestroy() { _tween.Kill(); }

// A card without a level is free to act.
bool RuneCard::CanInteract() const { return _levelManager == nullptr || _levelManager->CanInteractWithRune(); }

void RuneCard::SetupColor() {
    if (_runeCardRecord == nullptr) return;
    for (std::size_t i = 0; i < _refs.images.size(); ++i) {
        Platform::Image* image = _refs.images[i];
        if (image == nullptr) continue;
        switch (_runeCardRecord->RuneTypes[i]) {
            case RuneType::Negative:
                // White also takes away the used colour, which is how Reset brings a played card
                // back.
                image->SetColor(Color(1, 1, 1, 1));
                image->SetSprite(_refs.negativeSprite);
                break;
            case RuneType::Positive:
                image->SetColor(Color(1, 1, 1, 1));
                image->SetSprite(_refs.positiveSprite);
                break;
            case RuneType::None:
                image->SetColor(Helper::Color::Transparent);
                break;
        }
    }
}

void RuneCard::Init(const Rune::RuneCardRecord& runeCardRecord, RuneIndicator* runeIndicator, RuneLevel* levelManager) {
    // Only the address is kept, so the record must outlive the card's use of it.
    _runeCardRecord = &runeCardRecord;
    _runeIndicator = runeIndicator;
    _levelManager = levelManager;
    SetupColor();

    _activeCells.clear();
    RuneBox box;
    for (int i = 0; i < Rune::RuneCardRecord::RUNE_CARD_SIZE; ++i) {
        if (runeCardRecord.RuneTypes[static_cast<std::size_t>(i)] == RuneType::None) continue;
        _activeCells.push_back(_refs.images[static_cast<std::size_t>(i)]);
        box.Extend(Rune::RuneCardRecord::Column(i), Rune::RuneCardRecord::Row(i));
    }

    // A derived creation hook may skip the look-ups.
    if (_rect == nullptr) _rect = &Platform::RequireRectTransform(Owner());
    if (_parentRect == nullptr) _parentRect = _rect->ParentRect();
    const float w = _rect->Size().x;
    const Vec2 c = box.Centre();
    // Shifts the cell array so that the filled cells, not the whole grid, sit in the middle. With
    // w = 300 and a box centre of (0.5, 1) the offset is (50, 0); a centre of (1, 1) needs no
    // shift.
    _cellArrayAnchorPos = Vec2(-(c.x - 1) * w / 3, (c.y - 1) * w / 3);
    if (_refs.cellArray != nullptr) _refs.cellArray->SetAnchoredPosition(_cellArrayAnchorPos);

    const Platform::Camera* camera = MainCamera();
    const float cellStep =
        _refs.layoutGroup != nullptr ? _refs.layoutGroup->CellSize().x + _refs.layoutGroup->Spacing().x : 0.0f;
    // The checks keep out a division by zero; when one fails, the scale stays as it was. A
    // viewport 1000 wide, an orthographic size of 5 and a cell step of 100 give 1000 / 5 / 100 =
    // 2.
    if (camera != nullptr && camera->OrthographicSize() > 0 && cellStep > 0)
        _dragScale = camera->ViewportSize().x / camera->OrthographicSize() / cellStep;
}

// The angle and the cell offset are left alone, so the card stays turned as it was.
void RuneCard::Reset() {
    SetupColor();
    _used = false;
}

// Gives the card the look and state of a played one without performing the rune or telling the
// level.
void RuneCard::MarkUsed() {
    _used = true;
    for (Platform::Image* cell : _activeCells)
        if (cell != nullptr) cell->SetColor(_refs.usedColor);
}

Vec3 RuneCard::PreviewPosition() const {
    return _runeIndicator != nullptr ? _runeIndicator->Owner().WorldPosition() : Owner().WorldPosition();
}

// A card's moves become a fade of the card (its fading group) with less motion.
Platform::Motion RuneCard::CardMotion() const {
    return _levelManager != nullptr ? _levelManager->CardMotion() : Platform::Motion();
}

Platform::Camera* RuneCard::MainCamera() const { return Platform::Camera::Main(GetEngine()); }

void RuneCard::OnPointerClick(const Platform::PointerEventData& /*data*/) {
    if (!_isActive || _isDragging || _used || !CanInteract()) return;
    // Turns the offset by the same quarter as the angle, so the filled cells stay centred: (50, 0)
    // becomes (0, 50), then (-50, 0). The angle goes from 270 back to 0.
    _cellArrayAnchorPos = Vec2(-_cellArrayAnchorPos.y, _cellArrayAnchorPos.x);
    _curAngle = (_curAngle + 90) % 360;
    if (_refs.cellArray != nullptr) {
        _refs.cellArray->SetAnchoredPosition(_cellArrayAnchorPos);
        _refs.cellArray->SetLocalRotation(static_cast<float>(_curAngle));
    }
    Platform::GameObject& self = Owner();
    Platform::Sequence pulse;
    pulse.Append(Platform::TweenSpec::Scale(self, PulseScale, PulseHalfSeconds));
    pulse.Append(Platform::TweenSpec::Scale(self, 1.0f, PulseHalfSeconds));
    CardMotion().Play(GetEngine().Tweens(), pulse.Build().SetTarget(&self), &self);
    PlaySound(_refs.turnSound);
}

void RuneCard::PlaySound(const Platform::AudioClip* clip) {
    if (_refs.audioSource != nullptr) _refs.audioSource->PlayOneShot(clip);
}

void RuneCard::SetIsDragging(bool dragging) {
    _isDragging = dragging;
    // A lifted card is drawn over the hand's mask.
    if (_img != nullptr) _img->SetMaskable(!dragging);
    for (Platform::Image* cell : _activeCells)
        if (cell != nullptr) cell->SetMaskable(!dragging);
}

void RuneCard::DragStart() {
    // Must be read before the drag moves the card, as OnEndDrag puts it back here.
    _startPos = Owner().WorldPosition();
    SetIsDragging(true);
    // Ends a drop tween that is still running, which would otherwise pull the scale the other way.
    _tween.Kill();
    _tween = CardMotion().Play(GetEngine().Tweens(),
                               Platform::TweenSpec::Scale(Owner(), _dragScale, DragScaleSeconds).SetTarget(&Owner()),
                               &Owner());
    // The preview takes the angle once, here; it stays right because taps are refused during a
    // drag.
    if (_runeIndicator != nullptr && _runeCardRecord != nullptr) _runeIndicator->Init(*_runeCardRecord, _curAngle);
    PlaySound(_refs.pickSound);
}

void RuneCard::OnBeginDrag(const Platform::PointerEventData& /*data*/) {
    if (!_isActive || _used || !CanInteract()) return;
    DragStart();
}

void RuneCard::OnDrag(const Platform::PointerEventData& data) {
    if (!_isActive || _used || !CanInteract()) return;
    const Platform::Camera* camera = MainCamera();
    DragStep(data, camera != nullptr ? camera->ScreenToWorldPoint(data.position) : Vec3{});
}

// Takes the world point from the caller where OnDrag works it out through the camera, so
// CardDriver can place the preview exactly, even without a camera.
void RuneCard::OnDragAt(const Platform::PointerEventData& data, Vec3 worldPoint) {
    if (!_isActive || _used || !CanInteract()) return;
    DragStep(data, worldPoint);
}

void RuneCard::DragStep(const Platform::PointerEventData& data, Vec3 p) {
    // A drag refused while the level was busy starts at the first event after it is free.
    if (!_isDragging) DragStart();
    // When the conversion fails the card stays where it is, but the preview below still follows p.
    if (_parentRect != nullptr && Platform::ScreenPointToWorldPointInRectangle(*_parentRect, data.position, _curPos))
        Owner().SetWorldPosition(_curPos);

    if (_runeIndicator == nullptr) return;
    const Vec2 map = _refs.mapSize != nullptr ? _refs.mapSize->Value() : Vec2{};
    if (ShowsPreview(p.y, map, _refs.showIndicatorThreshold)) {
        _runeIndicator->Show();
        _runeIndicator->Move(Vec3(p.x, p.y, 0));
    } else {
        _runeIndicator->Hide();
    }
}

void RuneCard::OnEndDrag(const Platform::PointerEventData& /*data*/) {
    // Nothing was lifted: a drag that began and ended while the level was busy.
    if (!_isActive || _used || !_isDragging) return;
    // A busy level does not end the handler here: the lifted card must still go back to its place
    // and size.
    const bool canPlay = CanInteract();

    Owner().SetWorldPosition(_startPos);
    SetIsDragging(false);
    _tween.Kill();
    _tween =
        CardMotion().Play(GetEngine().Tweens(),
                          Platform::TweenSpec::Scale(Owner(), 1.0f, DropScaleSeconds).SetTarget(&Owner()), &Owner());

    if (_runeIndicator == nullptr) return;
    // A card lifted before the level became busy goes back without being played.
    if (canPlay && _levelManager != nullptr && _runeIndicator->IsShowing() && _runeIndicator->CanPerform()) {
        // The order matters: the level is told before the map changes, then the rune is performed,
        // and the card is already marked used when OnRunePerformed runs. The position and types
        // passed there are read after Perform.
        _levelManager->BeforeRunePerformed(*this);
        _runeIndicator->Perform();
        _used = true;
        for (Platform::Image* cell : _activeCells)
            if (cell != nullptr) cell->SetColor(_refs.usedColor);
        _levelManager->OnRunePerformed(_runeIndicator->PerformedPosition(), _runeIndicator->PerformedTypes());
    }
    // Hidden last, because the test above needs to know whether the preview was showing.
    _runeIndicator->Hide();
}

}  // namespace Fennick::Level::Rune
