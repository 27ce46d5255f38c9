// The tutorial's hand on level 1-1: it carries the card to the map and back at its own picture
// rate, so between its pictures the screen rests and the game may sleep.
#include <gtest/gtest.h>

#include <cmath>

#include "level_fixture.h"
#include "scenes/tutorial_hand.h"

namespace Fennick::Scenes::Testing {
namespace {

struct Picture {
    Vec3 position;
    const Platform::Sprite* sprite = nullptr;
    float alpha = 0;
    bool operator==(const Picture&) const = default;
};

TEST(TutorialHand, CarriesTheCardAtItsOwnPictureRateAndTheScreenRestsBetweenPictures) {
    GameLevel g;
    g.Enter(0, 0);
    g.app.StepFrames(30);
    auto* hand = g.engine.Scenes().FindFirst<TutorialHand>();
    ASSERT_NE(hand, nullptr);
    auto* image = hand->Owner().GetComponent<Platform::Image>();
    ASSERT_NE(image, nullptr);
    const auto picture = [&] {
        return Picture{image->Owner().WorldPosition(), image->GetSprite(), image->GetColor().a};
    };

    constexpr float Frame = 1.0f / 60.0f;
    const int frames = static_cast<int>(std::lround(2 * TutorialHand::RoundSeconds / Frame));
    int changes = 0, moves = 0, restingFrames = 0;
    bool reachedMiddle = false;
    Picture last = picture();
    for (int i = 0; i < frames; ++i) {
        g.app.Step(Frame);
        const Picture now = picture();
        if (now != last) ++changes;
        if (now.position != last.position) ++moves;
        last = now;
        if (g.engine.SecondsUntilDue() > static_cast<double>(Frame)) ++restingFrames;
        Vec2 tip;
        ASSERT_TRUE(hand->Fingertip(tip));
        const Int2 size = g.manager->MapSize();
        const Vec2 middle = g.ScreenOf(Vec3{static_cast<float>(size.x) / 2, -static_cast<float>(size.y) / 2, 0});
        if ((tip - middle).Magnitude() < 1.0f) reachedMiddle = true;
    }
    // Two rounds: the carry moves smoothly, but no more often than the hand's picture rate; besides
    // it the hand changes when it presses, lets go, hides and shows again.
    const float carry = 2 * TutorialHand::CarrySeconds;
    EXPECT_GE(moves, static_cast<int>(carry * 12));
    EXPECT_LE(changes, static_cast<int>(carry * TutorialHand::PicturesPerSecond) + 2 * 5);
    EXPECT_TRUE(reachedMiddle);
    // Between pictures nothing is due for longer than a frame: the loop sleeps.
    EXPECT_GE(restingFrames, frames / 3);
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
