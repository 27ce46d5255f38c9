// A card in the hand and the lose menu with and without reduced motion, as a player sees them on
// the first frame: with less motion each is already where and how big it ends and fades in;
// without, it grows, shrinks, pulses and pops as before at full strength.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/motion.h"

namespace Fennick::Scenes::Testing {
namespace {

const std::vector<std::string> Row = {"....", "S00E", "...."};

// Scale and alpha are read together after one step, so a check compares the two as they stood on
// the same frame.
struct Look {
    float scale;
    float alpha;
};

// Takes the x scale alone as the card's size. The card must carry a CanvasGroup, since the result
// of GetComponent is used directly.
Look LookOf(const Level::Rune::RuneCard& card) {
    return {card.Owner().LocalScale().x, card.Owner().GetComponent<Platform::CanvasGroup>()->Alpha()};
}

bool Between(float x, float a, float b) { return x > std::min(a, b) + 1e-3f && x < std::max(a, b) - 1e-3f; }

TEST(ReducedMotion, ACardLiftedPutBackAndTurnedFadesInsteadOfMovingAndWithoutItMovesAsBefore) {
    // Each mode gets a new GameLevel, so nothing from the first pass carries into the second.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        GameLevel g;
        g.TestPlay(0, DrawLevel(Row, {"++......."}));
        Framework::PlayerSettings s = g.Game().GetPlayerSettings();
        s.SetReducedMotion(reduced);
        g.Game().SetPlayerSettings(s);
        const Level::Rune::RuneCard& card = g.Card(0);
        const float lifted = card.DragScale();
        // If the lifted scale were close to 1, Between would have almost no room and a lifted card
        // could not be told from a resting one.
        ASSERT_GT(std::abs(lifted - 1.0f), 0.05f);
        // Holds early in a fade: no dimmer than its starting alpha and not yet half way to full.
        auto faded = [](Look l) { return l.alpha >= Platform::Motion::FadeFromAlpha && l.alpha < 0.5f; };

        // Lifted over the map.
        const Vec2 hand = GameLevel::ScreenOf(card.Owner());
        g.app.Backend().PointerDown(hand);
        g.app.Step();
        g.app.Backend().PointerMove(g.ScreenOf(Cell(1, 0)));
        g.app.Step();
        // Read after the one step that follows the move, so the animation has barely begun.
        Look look = LookOf(card);
        if (reduced) {
            EXPECT_FLOAT_EQ(look.scale, lifted);
            EXPECT_TRUE(faded(look)) << look.alpha;
        } else {
            EXPECT_TRUE(Between(look.scale, 1.0f, lifted)) << look.scale;
            EXPECT_FLOAT_EQ(look.alpha, 1.0f);
        }
        // Once settled, both modes must agree; they may differ in the way there but not in the end
        // state.
        g.app.StepFrames(30);
        EXPECT_FLOAT_EQ(LookOf(card).scale, lifted);
        EXPECT_FLOAT_EQ(LookOf(card).alpha, 1.0f);

        // Put back: released over the hand, it goes home unplayed.
        g.app.Backend().PointerMove(hand);
        // The move back gets a frame of its own, so the release is handled with the pointer
        // already over the hand and not over the map cell.
        g.app.Step();
        g.app.Backend().PointerUp(hand);
        g.app.Step();
        look = LookOf(card);
        EXPECT_FALSE(card.Used());
        if (reduced) {
            EXPECT_FLOAT_EQ(look.scale, 1.0f);
            EXPECT_TRUE(faded(look)) << look.alpha;
        } else {
            EXPECT_TRUE(Between(look.scale, 1.0f, lifted)) << look.scale;
            EXPECT_FLOAT_EQ(look.alpha, 1.0f);
        }
        g.app.StepFrames(30);
        EXPECT_FLOAT_EQ(LookOf(card).scale, 1.0f);
        EXPECT_FLOAT_EQ(LookOf(card).alpha, 1.0f);

        // Turned by a tap: a pulse, or a fade at its own size.
        g.Tap(hand);
        look = LookOf(card);
        // The angle is already the final one on the first frame, while the pulse or fade is still
        // running.
        EXPECT_EQ(card.CurAngle(), 90);
        if (reduced) {
            EXPECT_FLOAT_EQ(look.scale, 1.0f);
            EXPECT_TRUE(faded(look)) << look.alpha;
        } else {
            EXPECT_GT(look.scale, 1.0f);
            EXPECT_FLOAT_EQ(look.alpha, 1.0f);
        }
        g.app.StepFrames(30);
        EXPECT_FLOAT_EQ(LookOf(card).scale, 1.0f);
        EXPECT_FLOAT_EQ(LookOf(card).alpha, 1.0f);
    }
}

TEST(ReducedMotion, TheLoseMenuStandsAtOnceAndFadesInWhereItWouldPopIn) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        GameLevel g;
        g.TestPlay(0, DrawLevel({"....", "S0T.", "...E"}, {"....+...."}));
        Framework::PlayerSettings s = g.Game().GetPlayerSettings();
        s.SetReducedMotion(reduced);
        g.Game().SetPlayerSettings(s);
        g.Drag(0, Cell(1, 1));
        // Stops on the first frame the menu is shown, which the checks below depend on; the limit
        // is 1200 frames.
        ASSERT_TRUE(g.app.StepUntil([&g] { return g.LoseShown(); }, 60 * 20));
        const Platform::CanvasGroup& menu = *g.ui->Refs().loseMenu;
        // The pop scales this child, while the fade is on the menu's own group, so the two are
        // read from different objects.
        const Platform::GameObject& panel = *menu.Owner().Find("Panel");
        if (reduced) {
            EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
            EXPECT_LT(menu.Alpha(), 0.5f);
        } else {
            EXPECT_LT(panel.LocalScale().x, 0.95f) << "popping in";
            EXPECT_FLOAT_EQ(menu.Alpha(), 1.0f);
        }
        g.app.StepFrames(60);
        EXPECT_TRUE(menu.Interactable());
        EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(menu.Alpha(), 1.0f);
    }
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
