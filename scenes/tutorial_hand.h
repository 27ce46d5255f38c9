// TutorialHand: the tutorial's pointing hand on the hand's first card, wherever the level has laid
// the cards out. It taps the card (the lesson of turning), or presses on it, carries it to the
// middle of the map and lets go there (the lesson of dragging), again and again. It moves at its
// own picture rate, as an animation does, so the screen between two pictures costs nothing. With
// less motion (the player's setting) it does not travel: it fades out at the card and fades in at
// the middle of the map, at the same rate and in the same round. It steps aside while the player
// holds a card, and leaves for good once a card has been played, the level has ended or the
// tutorial has been closed.
#pragma once

#include "core/vec2.h"
#include "platform/component.h"
#include "platform/component_list.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace Fennick::Platform {
class Image;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Level {
class LevelManager;
}  // namespace Fennick::Level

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
    // Pictures a second while the hand carries the card; otherwise it changes only when it
    // presses, lets go, hides and shows again.
    static constexpr float PicturesPerSecond = 15.0f;

    // Where the fingertip is in the current round, in screen pixels; false before the level is laid out.
    bool Fingertip(Vec2& screen) const;
    bool Pressing() const;
    // Seconds until the hand's picture changes next; never while the player holds a card.
    double SecondsUntilChange() const;
    // Hidden because the player holds a card.
    bool StandingAside() const { return _standingAside; }

    TutorialHand() = default;
    explicit TutorialHand(const SceneRefs& refs) : _refs(refs) {}

    void RemapReferences(const Platform::CloneMap& map) override { _refs.hand = map.Remap(_refs.hand); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Lesson { Showing, CardHeld, Done };
    Lesson LessonState(const Level::LevelManager* level) const;
    bool Fingertip(const Level::LevelManager* level, Vec2& screen) const;
    // The time in the round that the picture shows: the carry moves in steps.
    float ShownTime() const;
    // How far the shown carry is, 0 to 1.
    float Carried() const;
    // A drag pointed at without travelling: reduced motion.
    bool Still() const;
    float Alpha() const;

    SceneRefs _refs;
    float _time = 0;
    bool _standingAside = false;
    bool _registered = false;
};

// Tells the engine when the next picture of a shown hand is due.
class TutorialHandSystem : public Platform::EngineSystem {
public:
    explicit TutorialHandSystem(Platform::Engine&) {}
    static TutorialHandSystem& Of(Platform::Engine& engine) {
        return engine.System<TutorialHandSystem>(Platform::EnginePhase::Animate);
    }
    void OnFrame(Platform::Engine&, float) override {}
    double SecondsUntilDue() const override;

    void Add(TutorialHand& hand) { _hands.Add(hand); }
    void Remove(TutorialHand& hand) { _hands.Remove(hand); }

private:
    Platform::ComponentList<TutorialHand> _hands;
};

}  // namespace Fennick::Scenes
