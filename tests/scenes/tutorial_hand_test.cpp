// The tutorial's hand on level 1-1: it carries the card to the map and back at its own picture
// rate, so between its pictures the screen rests and the game may sleep; with reduced motion it
// fades out at the card and in at the middle instead of travelling, at the same rate.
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

TEST(TutorialHand, WithReducedMotionItFadesFromTheCardToTheMiddleWithoutTravellingAndTheScreenStillRests) {
    GameLevel g;
    g.Enter(0, 0);
    Framework::PlayerSettings settings = g.Game().GetPlayerSettings();
    settings.SetReducedMotion(true);
    g.Game().SetPlayerSettings(settings);
    g.app.StepFrames(30);
    auto* hand = g.engine.Scenes().FindFirst<TutorialHand>();
    ASSERT_NE(hand, nullptr);
    auto* image = hand->Owner().GetComponent<Platform::Image>();
    ASSERT_NE(image, nullptr);
    const Vec2 card = GameLevel::ScreenOf(g.Card(0).Owner());
    const Int2 size = g.manager->MapSize();
    const Vec2 middle = g.ScreenOf(Vec3{static_cast<float>(size.x) / 2, -static_cast<float>(size.y) / 2, 0});

    constexpr float Frame = 1.0f / 60.0f;
    const int frames = static_cast<int>(std::lround(2 * TutorialHand::RoundSeconds / Frame));
    int moves = 0, restingFrames = 0, fadingAtCard = 0, fadingAtMiddle = 0, fullAtCard = 0, fullAtMiddle = 0;
    Vec3 last = image->Owner().WorldPosition();
    for (int i = 0; i < frames; ++i) {
        g.app.Step(Frame);
        if (image->Owner().WorldPosition() != last) ++moves;
        last = image->Owner().WorldPosition();
        if (g.engine.SecondsUntilDue() > static_cast<double>(Frame)) ++restingFrames;
        Vec2 tip;
        ASSERT_TRUE(hand->Fingertip(tip));
        const bool atCard = (tip - card).Magnitude() < 1.0f;
        const bool atMiddle = (tip - middle).Magnitude() < 1.0f;
        // Never anywhere between.
        ASSERT_TRUE(atCard || atMiddle) << "frame " << i << ": " << tip.x << ", " << tip.y;
        const float alpha = image->GetColor().a;
        const bool fading = alpha > 0.2f && alpha < 0.8f;
        fadingAtCard += atCard && fading;
        fadingAtMiddle += atMiddle && fading;
        fullAtCard += atCard && alpha == 1.0f;
        fullAtMiddle += atMiddle && alpha == 1.0f;
    }
    EXPECT_GT(fullAtCard, 0);
    EXPECT_GT(fadingAtCard, 0);
    EXPECT_GT(fadingAtMiddle, 0);
    EXPECT_GT(fullAtMiddle, 0);
    // Over to the middle and back once a round, and no more.
    EXPECT_LE(moves, 2 * 2 + 1);
    EXPECT_GE(restingFrames, frames / 3);
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
