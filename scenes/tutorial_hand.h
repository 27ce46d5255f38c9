// TutorialHand: the tutorial's pointing hand on the hand's first card, wherever the level has laid
// the cards out. It taps the card (the lesson of turning), or presses on it, carries it to the
// middle of the map and lets go there (the lesson of dragging), again and again.
#pragma once

#include "core/vec2.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace Fennick::Platform {
class Image;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Scenes {

class TutorialHand : public Platform::Cloneable<TutorialHand> {
public:
    enum class Gesture { Tap, Drag };
    struct SceneRefs {
        Gesture gesture = Gesture::Tap;
        Platform::Image* hand = nullptr;
        const Platform::Sprite* upSprite = nullptr;
        const Platform::Sprite* pressSprite = nullptr;
        Vec2 fingertip{};  // from the picture's centre to its fingertip, in parts of its size (y down)
    };
    // One round: press, carry (a drag only), let go, rest.
    static constexpr float PressSeconds = 0.4f;
    static constexpr float CarrySeconds = 1.2f;
    static constexpr float LetGoSeconds = 0.5f;
    static constexpr float RestSeconds = 0.5f;
    static constexpr float RoundSeconds = PressSeconds + CarrySeconds + LetGoSeconds + RestSeconds;

    // Where the fingertip is in the current round, in screen pixels; false before the level is laid out.
    bool Fingertip(Vec2& screen) const;
    bool Pressing() const;

    TutorialHand() = default;
    explicit TutorialHand(const SceneRefs& refs) : _refs(refs) {}

    void RemapReferences(const Platform::CloneMap& map) override { _refs.hand = map.Remap(_refs.hand); }

protected:
    void Update() override;

private:
    SceneRefs _refs;
    float _time = 0;
};

}  // namespace Fennick::Scenes
