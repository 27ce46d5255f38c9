// Motion: how the interface shows a change of place. Full motion plays each move as it is;
// reduced motion (a player's choice) puts the move at its end at once and shows the change with a
// short fade of the object that changed instead.
#pragma once

#include <algorithm>

#include "platform/tween.h"

namespace Fennick::Platform {

class GameObject;

class Motion {
public:
    static constexpr float FadeSeconds = 0.15f;
    // Where a fade that stands in for a move starts; it ends fully shown.
    static constexpr float FadeFromAlpha = 0.25f;

    constexpr Motion() = default;
    constexpr explicit Motion(bool reduced) : _reduced(reduced) {}
    constexpr bool Reduced() const { return _reduced; }

    // What a wait timed on a move lasts: the move's own time, or no longer than the fade.
    constexpr float Seconds(float moveSeconds) const {
        return _reduced ? std::min(moveSeconds, FadeSeconds) : moveSeconds;
    }

    // Full motion: plays the move. Reduced: the move ends at once and the fading group on faded
    // (if it has one) fades in; the fade is the tween returned then, or the ended move.
    Tween Play(TweenManager& tweens, TweenSpec move, GameObject* faded = nullptr) const;
    // Only the fade that stands in for a move (nothing in full motion, or without a fading group).
    Tween FadeIn(TweenManager& tweens, GameObject& faded) const;

    bool operator==(const Motion&) const = default;

private:
    bool _reduced = false;
};

}  // namespace Fennick::Platform
