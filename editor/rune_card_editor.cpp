#include "editor/rune_card_editor.h"

#include <algorithm>
#include <stdexcept>

#include "core/color.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "runes/rune_card_manager.h"

namespace Fennick::Level::LevelEditor {

using Rune::RuneType;

void RuneCardEditorPreview::Awake() {
    RuneCard::Awake();
    SetIsActive(false);
}

void RuneCardEditorPreview::Init(const Rune::RuneCardRecord& record) {
    _record = record.GetCopy();
    RuneCard::Init(_record, nullptr, nullptr);
}

void RuneCardEditorPreview::SetRecord(const Rune::RuneCardRecord& record) {
    _record = record.GetCopy();
    RuneCard::Init(_record, nullptr, nullptr);
}

void RuneCardEditorPreview::OnPointerDown(const Platform::PointerEventData& /*data*/) {
    _lastPointerDown = GetEngine().GetClock().Time();
}

void RuneCardEditorPreview::OnPointerUp(const Platform::PointerEventData& /*data*/) {
    if (GetEngine().GetClock().Time() - _lastPointerDown < static_cast<double>(_pressedTimeToDelete)) {
        if (_onTapped) _onTapped();
        return;
    }
    auto onDeleted = _onDeleted;
    Platform::GameObject::Destroy(Owner());
    if (onDeleted) onDeleted();
}

void RuneCardEditor::Awake() {
    _runeCardRecord = Rune::RuneCardRecord();
    Clear();
}

void RuneCardEditor::Start() { ShowParts(false); }

void RuneCardEditor::ShowParts(bool shown) const {
    for (Platform::GameObject* part : {_refs.card, _refs.addButton, _refs.clearButton, _refs.cardBackground})
        if (part != nullptr) part->SetActive(shown);
    const bool editing = shown && _editing.Get() != nullptr;
    for (Platform::GameObject* part : {_refs.updateButton, _refs.moveEarlierButton, _refs.moveLaterButton})
        if (part != nullptr) part->SetActive(editing);
}

void RuneCardEditor::ToggleOpen() {
    _editing = {};
    SetOpen(!_isOpened);
}

void RuneCardEditor::SetOpen(bool isOpened) {
    _isOpened = isOpened;
    if (!isOpened) _editing = {};
    ShowParts(isOpened);
}

void RuneCardEditor::OnButtonPressed(const Platform::Image* image) {
    for (std::size_t i = 0; i < _refs.images.size(); ++i) {
        Platform::Image* button = _refs.images[i];
        // The null test comes first, so an unfilled slot does not match a null image.
        if (button == nullptr || button != image) continue;
        RuneType& cell = _runeCardRecord.RuneTypes[i];
        switch (cell) {
            case RuneType::None:
                cell = RuneType::Positive;
                // An empty cell is transparent, so the colour has to come back with the sprite.
                button->SetColor(Helper::Color::White);
                button->SetSprite(_refs.positiveSprite);
                break;
            case RuneType::Positive:
                cell = RuneType::Negative;
                button->SetColor(Helper::Color::White);
                button->SetSprite(_refs.negativeSprite);
                break;
            case RuneType::Negative:
                cell = RuneType::None;
                button->SetColor(Helper::Color::Transparent);
                break;
        }
    }
}

RuneCardEditorPreview& RuneCardEditor::Add() { return AddRecord(_runeCardRecord); }

RuneCardEditorPreview* RuneCardEditor::Editing() const { return _editing.Get(); }

void RuneCardEditor::Edit(RuneCardEditorPreview& card) {
    _editing = Platform::Weak<RuneCardEditorPreview>(&card);
    _runeCardRecord = card.Record().GetCopy();
    ShowPattern();
    SetOpen(true);
}

void RuneCardEditor::UpdateCard() {
    RuneCardEditorPreview* card = Editing();
    if (card == nullptr) return;
    card->SetRecord(_runeCardRecord);
    if (_onCardsChanged) _onCardsChanged();
}

void RuneCardEditor::MoveEarlier() { Move(-1); }
void RuneCardEditor::MoveLater() { Move(1); }

void RuneCardEditor::Move(int by) {
    RuneCardEditorPreview* card = Editing();
    if (card == nullptr) return;
    const auto cards = Cards();
    const auto at = std::find(cards.begin(), cards.end(), card);
    if (at == cards.end()) return;
    const auto index = at - cards.begin() + by;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(cards.size())) return;
    // Among the drawer's children, the place of the card it changes places with.
    card->Owner().SetSiblingIndex(cards[static_cast<std::size_t>(index)]->Owner().SiblingIndex());
    if (_onCardsChanged) _onCardsChanged();
}

// The cell buttons as the pattern holds them.
void RuneCardEditor::ShowPattern() {
    for (std::size_t i = 0; i < _refs.images.size(); ++i) {
        Platform::Image* button = _refs.images[i];
        if (button == nullptr) continue;
        switch (_runeCardRecord.RuneTypes[i]) {
            case RuneType::None:
                button->SetColor(Helper::Color::Transparent);
                break;
            case RuneType::Positive:
                button->SetColor(Helper::Color::White);
                button->SetSprite(_refs.positiveSprite);
                break;
            case RuneType::Negative:
                button->SetColor(Helper::Color::White);
                button->SetSprite(_refs.negativeSprite);
                break;
        }
    }
}

RuneCardEditorPreview& RuneCardEditor::AddRecord(const Rune::RuneCardRecord& record) {
    if (_refs.drawer == nullptr || _refs.prefab == nullptr)
        throw std::logic_error(
            "RuneCardEditor::Add: the composer has no card drawer or card template; fill its SceneRefs");
    Platform::GameObject& copy = Platform::GameObject::Instantiate(_refs.prefab->Owner(), *_refs.drawer);
    copy.SetActive(true);
    auto* card = copy.GetComponent<RuneCardEditorPreview>();
    card->Init(record);
    card->SetOnDeleted([this] {
        FitDrawer();
        if (_onCardsChanged) _onCardsChanged();
    });
    Platform::Weak<RuneCardEditorPreview> weak(card);
    card->SetOnTapped([this, weak] {
        if (RuneCardEditorPreview* tapped = weak.Get()) Edit(*tapped);
    });
    FitDrawer();
    if (_onCardsChanged) _onCardsChanged();
    return *card;
}

// The drawer keeps the part of its row it covers; its cards are as big as that lets them be, as
// big as the level's hand shows them at most, from the left and centred in height.
void RuneCardEditor::FitDrawer() {
    if (_refs.drawer == nullptr) return;
    auto* grid = _refs.drawer->GetComponent<Platform::GridLayoutGroup>();
    auto* rect = _refs.drawer->GetComponent<Platform::RectTransform>();
    const int count = static_cast<int>(Cards().size());
    if (grid == nullptr || rect == nullptr || count == 0) return;
    const Vec2 room = rect->Size() * rect->LocalScale().x;
    const Vec2 cell = grid->CellSize();
    const Vec2 spacing = grid->Spacing();
    const Rune::HandFit fit = Rune::FitHand(count, room, cell, spacing);
    if (fit.scale <= 0) return;
    const Vec2 inner = room * (1.0f / fit.scale);
    const int rows = (count + fit.columns - 1) / fit.columns;
    const float used = static_cast<float>(rows) * (cell.y + spacing.y);
    grid->SetColumnCount(fit.columns);
    grid->SetPadding({spacing.x / 2, 0, (inner.y - used) / 2 + spacing.y / 2, 0});
    rect->SetSize(inner);
    rect->SetLocalScale({fit.scale, fit.scale, 1});
}

void RuneCardEditor::Clear() {
    for (Platform::Image* button : _refs.images)
        if (button != nullptr) button->SetColor(Helper::Color::Transparent);
    for (RuneType& cell : _runeCardRecord.RuneTypes) cell = RuneType::None;
}

void RuneCardEditor::RemoveAllCards() {
    // Destroying directly bypasses the cards' _onDeleted, so _onCardsChanged is not called here
    // and the caller has to deal with the change itself.
    for (RuneCardEditorPreview* card : Cards()) Platform::GameObject::Destroy(card->Owner());
}

std::vector<RuneCardEditorPreview*> RuneCardEditor::Cards() const {
    std::vector<RuneCardEditorPreview*> cards;
    if (_refs.drawer == nullptr) return cards;
    for (std::size_t i = 0; i < _refs.drawer->ChildCount(); ++i) {
        Platform::GameObject& child = _refs.drawer->Child(i);
        if (child.IsDestroyed() || !child.ActiveSelf()) continue;
        if (auto* card = child.GetComponent<RuneCardEditorPreview>()) cards.push_back(card);
    }
    return cards;
}

}  // namespace Fennick::Level::LevelEditor
