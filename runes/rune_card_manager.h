// RuneCardManager: the hand. One card per record of the level, in record order, made from the
// card template inside the hand's content area. A hand of more cards than the content's grid has
// columns shrinks into as many rows as show its cards biggest, so every card is seen and reached.
#pragma once

#include <vector>

#include "core/vec2.h"
#include "game_data/rune_card_record.h"
#include "platform/component.h"

namespace Fennick::Platform {
class GameObject;
}

namespace Fennick::Level::Rune {

class RuneCard;
class RuneIndicator;
class RuneLevel;

struct HandFit {
    int columns = 1;
    float scale = 0;
};

// The rows that show count cells biggest in room, each cell with a gap around it (where a card's
// frame reaches past its cells); never bigger than they are. The editor's drawer of composed
// cards is fitted the same way.
HandFit FitHand(int count, Vec2 room, Vec2 cell, Vec2 spacing);

class RuneCardManager : public Platform::Component {
public:
    struct SceneRefs {
        RuneIndicator* indicator = nullptr;       // handed to every card
        const RuneCard* cardPrefab = nullptr;     // the card template
        Platform::GameObject* content = nullptr;  // the hand's content area
        RuneLevel* levelManager = nullptr;        // handed to every card
    };

    explicit RuneCardManager(const SceneRefs& refs) : _refs(refs) {}

    // Builds the hand once. The records are not copied: the cards keep pointers into the
    // vector, which must outlive them and not change size.
    void Init(const std::vector<RuneCardRecord>& runeCards);
    // Every card playable again in its normal colours; the angles stay.
    void Reset();
    // True when every card is used, and for an empty hand.
    bool AllUsed() const;
    const std::vector<RuneCard*>& Cards() const { return _cards; }
    const SceneRefs& Refs() const { return _refs; }

private:
    void FitCards();

    SceneRefs _refs;
    std::vector<RuneCard*> _cards;
};

}  // namespace Fennick::Level::Rune
