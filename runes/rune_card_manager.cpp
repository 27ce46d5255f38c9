#include "runes/rune_card_manager.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "runes/rune_card.h"

namespace Fennick::Level::Rune {

HandFit FitHand(int count, Vec2 room, Vec2 cell, Vec2 spacing) {
    HandFit best;
    for (int rows = 1; rows <= count; ++rows) {
        const int columns = (count + rows - 1) / rows;
        const float width = static_cast<float>(columns) * (cell.x + spacing.x);
        const float height = static_cast<float>(rows) * (cell.y + spacing.y);
        const float scale = std::min({1.0f, room.x / width, room.y / height});
        if (scale > best.scale + 1e-4f) best = {columns, scale};
    }
    return best;
}

void RuneCardManager::Init(const std::vector<RuneCardRecord>& runeCards) {
    if (_refs.cardPrefab == nullptr || _refs.content == nullptr) return;
    for (const RuneCardRecord& record : runeCards) {
        Platform::GameObject& made = Platform::GameObject::Instantiate(_refs.cardPrefab->Owner(), *_refs.content);
        made.SetActive(true);
        RuneCard* card = made.GetComponent<RuneCard>();
        card->Init(record, _refs.indicator, _refs.levelManager);
        _cards.push_back(card);
    }
    FitCards();
}

void RuneCardManager::FitCards() {
    auto* grid = _refs.content->GetComponent<Platform::GridLayoutGroup>();
    auto* rect = _refs.content->GetComponent<Platform::RectTransform>();
    const int count = static_cast<int>(_cards.size());
    if (grid == nullptr || rect == nullptr || count <= grid->ColumnCount()) return;
    const Vec2 room = rect->Size();
    const HandFit fit = FitHand(count, room, grid->CellSize(), grid->Spacing());
    if (fit.scale <= 0 || fit.scale >= 1) return;
    // The content shrinks as a whole and grows by as much, so it covers the same part of the
    // screen (and of its mask) while its cells and the cards' faces in them shrink together.
    grid->SetColumnCount(fit.columns);
    rect->SetSizeDelta(rect->SizeDelta() + room * (1.0f / fit.scale - 1.0f));
    _refs.content->SetLocalScale({fit.scale, fit.scale, 1.0f});
    // A lifted card is as big on the map as in a hand of full-size cards.
    for (RuneCard* card : _cards) card->_dragScale /= fit.scale;
}

void RuneCardManager::Reset() {
    for (RuneCard* card : _cards) card->Reset();
}

bool RuneCardManager::AllUsed() const {
    return std::all_of(_cards.begin(), _cards.end(), [](const RuneCard* card) { return card->Used(); });
}

}  // namespace Fennick::Level::Rune
