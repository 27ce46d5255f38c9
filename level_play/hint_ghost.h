// HintGhost: what a hint shows of its card: a copy of the card, drawn over the hand, turns to the
// hint's angle, travels to where the hint plays it and grows to the map's cells there, waits, and
// goes back. It takes no input, and goes as soon as a card of the hand is lifted.
#pragma once

#include <vector>

#include "core/vec3.h"
#include "platform/component.h"
#include "platform/tween.h"
#include "platform/ui/motion.h"

namespace Fennick::Level::Rune {
class RuneCard;
}

namespace Fennick::Level {

class HintGhost : public Platform::Component {
public:
    // Seconds of each part: the turn (per quarter), the way there, the wait, the way back.
    static constexpr float TurnSeconds = 0.15f;
    static constexpr float TravelSeconds = 0.45f;
    static constexpr float HoldSeconds = 0.7f;
    static constexpr float BackSeconds = 0.35f;
    static constexpr float GhostAlpha = 0.6f;

    // Shows card going to worldPoint at angle; the copy destroys itself at the end. hand: the
    // cards whose lifting ends it.
    static HintGhost& Show(Rune::RuneCard& card, int angle, Vec3 worldPoint, Platform::Motion motion,
                           std::vector<const Rune::RuneCard*> hand);

    // The copy's turn relative to the card, in degrees (counter-clockwise), and where it stands.
    float Turn() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<const Rune::RuneCard*> _hand;
    Platform::Tween _tween;
};

}  // namespace Fennick::Level
