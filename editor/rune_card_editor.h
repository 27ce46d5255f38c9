// The editor's card composer: RuneCardEditor sets the nine cells of a pattern and adds it to the
// level's hand as a RuneCardEditorPreview, an inert card that a long press deletes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game_data/rune_card_record.h"
#include "platform/component.h"
#include "platform/ui/pointer_events.h"
#include "runes/rune_card.h"

namespace Fennick::Platform {
class GameObject;
class Image;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Level::LevelEditor {

class RuneCardEditorPreview : public Platform::Cloneable<RuneCardEditorPreview, Rune::RuneCard>,
                              public Platform::PointerDownHandler,
                              public Platform::PointerUpHandler {
public:
    using Cloneable::Cloneable;

    // The card shows and keeps its own copy of the pattern.
    void Init(const Rune::RuneCardRecord& record);
    const Rune::RuneCardRecord& Record() const { return _record; }

    float PressedTimeToDelete() const { return _pressedTimeToDelete; }
    // Told after a long press has deleted the card (the composer tells the editor).
    void SetOnDeleted(std::function<void()> onDeleted) { _onDeleted = std::move(onDeleted); }
    // Told after a short press: the composer takes the card up for editing.
    void SetOnTapped(std::function<void()> onTapped) { _onTapped = std::move(onTapped); }
    // The card shows another pattern (an edit of it).
    void SetRecord(const Rune::RuneCardRecord& record);

    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;

protected:
    // Inert: it can be neither turned nor played, and shows its pattern at angle 0.
    void Awake() override;

private:
    float _pressedTimeToDelete = 0.8f;
    double _lastPointerDown = 0;
    Rune::RuneCardRecord _record;
    std::function<void()> _onDeleted;
    std::function<void()> _onTapped;
};

class RuneCardEditor : public Platform::Component {
public:
    struct SceneRefs {
        std::array<Platform::Image*, Rune::RuneCardRecord::RUNE_CARD_SIZE> images{};  // the cell buttons, cell order
        Platform::GameObject* card = nullptr;
        Platform::GameObject* cardBackground = nullptr;
        Platform::GameObject* addButton = nullptr;
        Platform::GameObject* clearButton = nullptr;
        // Shown while a card of the hand is taken up for editing: its pattern replaced by the
        // composed one, or the card moved one place earlier or later.
        Platform::GameObject* updateButton = nullptr;
        Platform::GameObject* moveEarlierButton = nullptr;
        Platform::GameObject* moveLaterButton = nullptr;
        Platform::GameObject* drawer = nullptr;         // where added cards are created
        const RuneCardEditorPreview* prefab = nullptr;  // added cards are copies of it
        const Platform::Sprite* positiveSprite = nullptr;
        const Platform::Sprite* negativeSprite = nullptr;
    };

    explicit RuneCardEditor(const SceneRefs& refs) : _refs(refs) {}

    // Opened this way the composer makes a new card.
    void ToggleOpen();
    void SetOpen(bool isOpened);
    bool IsOpened() const { return _isOpened; }

    // Bound to each cell button with its own image.
    void OnButtonPressed(const Platform::Image* image);
    // A card of the current pattern at the end of the hand; the pattern stays for another.
    RuneCardEditorPreview& Add();
    // A card of a given pattern (a level opened or restored).
    RuneCardEditorPreview& AddRecord(const Rune::RuneCardRecord& record);
    void Clear();
    // A card of the hand taken up: the composer opens with its pattern; UpdateCard gives the card the
    // composed pattern, MoveEarlier and MoveLater change its place in the hand.
    void Edit(RuneCardEditorPreview& card);
    void UpdateCard();
    void MoveEarlier();
    void MoveLater();
    RuneCardEditorPreview* Editing() const;
    // Every card of the hand taken away at once.
    void RemoveAllCards();
    // The cards of the hand, in order.
    std::vector<RuneCardEditorPreview*> Cards() const;

    const Rune::RuneCardRecord& Record() const { return _runeCardRecord; }
    // Told when a card is added or deleted.
    void SetOnCardsChanged(std::function<void()> onChanged) { _onCardsChanged = std::move(onChanged); }
    const SceneRefs& Refs() const { return _refs; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowParts(bool shown) const;
    void FitDrawer();
    void ShowPattern();
    void Move(int by);

    SceneRefs _refs;
    Rune::RuneCardRecord _runeCardRecord;
    bool _isOpened = false;
    Platform::Weak<RuneCardEditorPreview> _editing;
    std::function<void()> _onCardsChanged;
};

}  // namespace Fennick::Level::LevelEditor
