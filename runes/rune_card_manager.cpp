/*
 * Clones one card per level record into the content area and keeps the pointers in record order;
 * resetting and the all-used test walk that same list.
 */
#include "runes/rune_card_manager.h"

#include <algorithm>

#include "platform/game_object.h"
#include "runes/rune_card.h"

namespace Fennick::Level::Rune {

void RuneCardManager::Init(const std::vector<RuneCardRecord>& runeCards) {
    if (_refs.cardPrefab == nullptr || _refs.content == nullptr) return;
    // Each call appends to _cards, so a second call would add another hand behind the first.
    for (const RuneCardRecord& record : runeCards) {
        Platform::GameObject& made = Platform::GameObject::Instantiate(_refs.cardPrefab->Owner(), *_refs.content);
        made.SetActive(true);
        RuneCard* card = made.GetComponent<RuneCard>();
        card->Init(record, _refs.indicator, _refs.levelManager);
        _cards.push_back(card);
    }
}

void RuneCardManager::Reset() {
    for (RuneCard* card : _cards) card->Reset();
}

bool RuneCardManager::AllUsed() const {
    return std::all_of(_cards.begin(), _cards.end(), [](const RuneCard* card) { return card->Used(); });
}

}  // namespace Fennick::Level::Rune
