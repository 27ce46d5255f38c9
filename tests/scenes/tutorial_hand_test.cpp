// The tutorial's hand on level 1-1: it carries the card to the map and back at its own picture
// rate, so between its pictures the screen rests and the game may sleep; with reduced motion it
// fades out at the card and in at the middle instead of travelling, at the same rate. It steps
// aside while the player holds the card and is gone once the card is played or the tutorial closed.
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

// What the player sees of the hand, and whether it asks for pictures.
struct HandView {
    GameLevel& g;
    Platform::Image* image = nullptr;
    bool Visible() const { return image->Owner().ActiveInHierarchy() && image->GetColor().a > 0; }
    bool AsksForPictures() const { return TutorialHandSystem::Of(g.engine).SecondsUntilDue() != Platform::NeverDue; }
    // Whether it shows at some moment of a whole round.
    bool ShowsWithinARound() {
        for (int i = 0; i < static_cast<int>(TutorialHand::RoundSeconds * 60) + 2; ++i) {
            g.app.Step(1.0f / 60.0f);
            if (Visible()) return true;
        }
        return false;
    }
};

HandView ViewHand(GameLevel& g) {
    g.app.StepFrames(30);
    auto* hand = g.engine.Scenes().FindFirst<TutorialHand>();
    EXPECT_NE(hand, nullptr);
    return HandView{g, hand != nullptr ? hand->Owner().GetComponent<Platform::Image>() : nullptr};
}

TEST(TutorialHand, StepsAsideWhileTheCardIsHeldComesBackWhenItIsPutBackAndIsGoneOnceItIsPlayed) {
    GameLevel g;
    g.Enter(0, 0);
    HandView hand = ViewHand(g);
    ASSERT_NE(hand.image, nullptr);
    ASSERT_TRUE(hand.ShowsWithinARound());

    // Held and carried beside the hand, then let go off the map: the card goes back unplayed.
    const Vec2 card = GameLevel::ScreenOf(g.Card(0).Owner());
    bool visibleWhileHeld = false, asksWhileHeld = false;
    Fennick::Testing::Drag(g.app, card, card + Vec2{150, 0}, [&] {
        for (int i = 0; i < 90; ++i) {
            g.app.Step(1.0f / 60.0f);
            visibleWhileHeld = visibleWhileHeld || hand.Visible();
            asksWhileHeld = asksWhileHeld || hand.AsksForPictures();
        }
    });
    EXPECT_FALSE(visibleWhileHeld);
    EXPECT_FALSE(asksWhileHeld);
    ASSERT_FALSE(g.Card(0).Used());
    EXPECT_TRUE(hand.ShowsWithinARound());

    // Played: the level is won, and the hand never shows again, under the win menu or after it.
    g.Drag(0, {1.5f, -1.5f});
    ASSERT_TRUE(g.Card(0).Used());
    bool visibleAfterPlay = false;
    for (int i = 0; i < 60 * 20 && !g.WinShown(); ++i) {
        g.app.Step(1.0f / 60.0f);
        visibleAfterPlay = visibleAfterPlay || hand.Visible();
    }
    ASSERT_TRUE(g.WinShown());
    EXPECT_FALSE(hand.ShowsWithinARound());
    EXPECT_FALSE(visibleAfterPlay);
    EXPECT_FALSE(hand.AsksForPictures());
}

TEST(TutorialHand, ClosingTheTutorialTakesTheHandAwayAndItAsksForNoMorePictures) {
    GameLevel g;
    g.Enter(0, 0);
    HandView hand = ViewHand(g);
    ASSERT_NE(hand.image, nullptr);
    ASSERT_TRUE(hand.AsksForPictures());
    g.ui->OnCloseTutorialButtonPressed();
    EXPECT_FALSE(hand.ShowsWithinARound());
    EXPECT_FALSE(hand.AsksForPictures());
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
