/*
 * Turns key releases into lifts, drags and releases of a card through CardDriver. The state is the
 * lifted slot and the point its preview stands on. Each frame handles the slot keys first, then
 * checks that the lifted card is still being dragged, and only then moves, turns, plays or puts it
 * back.
 */
#include "level_play/keyboard_play.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "level_play/level_manager.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "runes/card_driver.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"

namespace Fennick::Level {

using Platform::Key;

// The slot is checked against the hand at each call, since the hand may have changed after the
// lift; a slot beyond its end gives null.
Rune::RuneCard* KeyboardPlay::Lifted() const {
    if (_lifted < 0 || _refs.runeCardManager == nullptr) return nullptr;
    const auto& cards = _refs.runeCardManager->Cards();
    return static_cast<std::size_t>(_lifted) < cards.size() ? cards[static_cast<std::size_t>(_lifted)] : nullptr;
}

void KeyboardPlay::Update() {
    if (_refs.levelManager == nullptr || _refs.runeCardManager == nullptr) return;
    const Platform::Input& input = GetEngine().GetInput();
    // One key for each of the first nine slots: an editor's hand may hold more than four cards.
    const Key slots[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5,
                         Key::Num6, Key::Num7, Key::Num8, Key::Num9};
    for (int slot = 0; slot < static_cast<int>(std::size(slots)); ++slot)
        if (input.KeyReleased(slots[slot])) Lift(slot);
    Rune::RuneCard* card = Lifted();
    if (card == nullptr) return;
    if (!card->IsDragging() || card->Used()) {  // a pointer took it, or the level changed
        _lifted = -1;
        return;
    }
    const Int2 map = _refs.levelManager->MapSize();
    Vec3 next = _point;
    if (input.KeyReleased(Key::Left)) next.x -= 1;
    if (input.KeyReleased(Key::Right)) next.x += 1;
    if (input.KeyReleased(Key::Up)) next.y += 1;
    if (input.KeyReleased(Key::Down)) next.y -= 1;
    // Cell centres lie at half units, with y running down from zero. On a 5 by 4 map x stays
    // within 0.5 to 4.5 and y within -3.5 to -0.5, so an arrow at the edge changes nothing and
    // causes no drag.
    next.x = std::clamp(next.x, 0.5f, static_cast<float>(map.x) - 0.5f);
    next.y = std::clamp(next.y, -static_cast<float>(map.y) + 0.5f, -0.5f);
    if (next.x != _point.x || next.y != _point.y) DragTo(next);
    if (input.KeyReleased(Key::Space)) {
        // A card turns while it rests in the hand: put it down, tap it, lift it again.
        const Vec3 at = _point;
        // Point and slot are saved first, because Release clears the slot and Lift sends the
        // preview to the middle cell.
        const int slot = _lifted;
        Release(false);
        Rune::CardDriver(*card, Platform::Camera::Main(GetEngine())).TurnTo((card->CurAngle() + 90) % 360);
        Lift(slot);
        DragTo(at);
    } else if (input.KeyReleased(Key::Enter)) {
        Release(true);
    } else if (input.KeyReleased(Key::Backspace)) {
        Release(false);
    }
}

void KeyboardPlay::Lift(int slot) {
    const auto& cards = _refs.runeCardManager->Cards();
    if (slot < 0 || static_cast<std::size_t>(slot) >= cards.size()) return;
    // The other card goes back before the new one is checked, so asking for a used card still
    // leaves the hand with nothing lifted.
    if (_lifted >= 0 && _lifted != slot) Release(false);
    Rune::RuneCard& card = *cards[static_cast<std::size_t>(slot)];
    if (card.Used() || !_refs.levelManager->CanInteractWithRune()) return;
    if (!Rune::CardDriver(card, Platform::Camera::Main(GetEngine())).Lift()) return;
    _lifted = slot;
    // The map's middle cell first.
    const Int2 map = _refs.levelManager->MapSize();
    // On a 5 by 4 map this is (2.5, -2.5): the third column and the third row.
    DragTo({std::floor(static_cast<float>(map.x) / 2) + 0.5f, -std::floor(static_cast<float>(map.y) / 2) - 0.5f, 0});
}

void KeyboardPlay::DragTo(Vec3 point) {
    Rune::RuneCard* card = Lifted();
    if (card == nullptr) return;
    _point = point;
    Rune::CardDriver(*card, Platform::Camera::Main(GetEngine())).DragTo(point);
}

void KeyboardPlay::Release(bool play) {
    // Looked up before the slot is cleared, since Lifted finds the card by that slot.
    Rune::RuneCard* card = Lifted();
    _lifted = -1;
    if (card == nullptr) return;
    Rune::CardDriver driver(*card, Platform::Camera::Main(GetEngine()));
    if (play)
        driver.Release();
    else
        driver.PutBack();
}

}  // namespace Fennick::Level
