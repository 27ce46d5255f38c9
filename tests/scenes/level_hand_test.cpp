// The level's hand of cards as a designer's test play shows it: every card of a hand, however
// many the editor composed, lies inside the hand's band where it can be seen and lifted; a hand of
// up to four cards keeps its full-size cards; a lifted card is as big over the map either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level_fixture.h"
#include "scenes/level_templates.h"
#include "tests/support/screen_box.h"

namespace Fennick::Scenes::Testing {
namespace {

const std::vector<std::string> Row = {"......", "S0000E", "......"};

using Fennick::Testing::Box;
using Fennick::Testing::BoxOf;

// count cards, the last a single positive cell and the others patterns of their own.
std::vector<std::string> Cards(int count) {
    std::vector<std::string> cards;
    for (int i = 0; i + 1 < count; ++i) {
        std::string card(9, '.');
        card[static_cast<std::size_t>(i % 9)] = '+';
        card[static_cast<std::size_t>((i + 4) % 9)] = i % 2 == 0 ? '+' : '-';
        cards.push_back(card);
    }
    cards.push_back("....+....");
    return cards;
}

TEST(LevelHand, EveryCardOfAHandLiesInsideTheBandAndHandsOfUpToFourKeepTheirFullSize) {
    for (const int count : {4, 5, 6, 16}) {
        SCOPED_TRACE(std::to_string(count) + " cards");
        GameLevel g;
        g.TestPlay(0, DrawLevel(Row, Cards(count)));
        g.app.StepFrames(2);
        ASSERT_EQ(g.hand->Cards().size(), static_cast<std::size_t>(count));
        const Box band = BoxOf(*g.hand->Refs().content);
        std::vector<Box> faces;
        for (int i = 0; i < count; ++i) {
            const Box face = BoxOf(*g.Card(i).Owner().Find("Face"));
            EXPECT_TRUE(band.Holds(face)) << "card " << i << " at " << face.x0 << ", " << face.y0;
            for (const Box& other : faces) EXPECT_FALSE(face.Overlaps(other)) << "card " << i;
            // Still big enough to take with a finger.
            EXPECT_GE(face.Width(), 44.0f) << "card " << i;
            if (count <= 4) {
                EXPECT_FLOAT_EQ(face.Width(), CardLayout::FaceSize);
                const float step = CardLayout::Size + CardLayout::HandSpacing;
                const float centre = (band.x0 + band.x1) / 2 + (static_cast<float>(i) - (count - 1) / 2.0f) * step;
                EXPECT_NEAR((face.x0 + face.x1) / 2, centre, 0.01f);
            } else {
                EXPECT_LT(face.Width(), CardLayout::FaceSize);
            }
            faces.push_back(face);
        }
    }
}

TEST(LevelHand, TheSixthCardOfASixCardHandIsLiftedAsBigAsTheLastOfFourAndPlayed) {
    float liftedWidth[2] = {};
    for (const int count : {4, 6}) {
        SCOPED_TRACE(std::to_string(count) + " cards");
        GameLevel g;
        g.TestPlay(0, DrawLevel(Row, Cards(count)));
        g.app.StepFrames(2);
        Level::Rune::RuneCard& last = g.Card(count - 1);
        Fennick::Testing::Drag(g.app, GameLevel::ScreenOf(last.Owner()), g.ScreenOf(Cell(2, 1)), [&] {
            g.app.StepFrames(30);
            EXPECT_TRUE(last.IsDragging());
            liftedWidth[count == 6] = BoxOf(last.Owner()).Width();
        });
        EXPECT_TRUE(last.Used());
        ASSERT_TRUE(g.Settle());
        const auto objects = g.Objects();
        EXPECT_NE(std::find(objects.begin(), objects.end(), std::vector<int>{2, 1, 2, 1}), objects.end());
        // Back in its place in the hand.
        g.app.StepFrames(30);
        EXPECT_TRUE(BoxOf(*g.hand->Refs().content).Holds(BoxOf(*last.Owner().Find("Face"))));
    }
    // Its cells stand on the map's cells as they always have.
    EXPECT_GT(liftedWidth[0], CardLayout::Size);
    EXPECT_NEAR(liftedWidth[1], liftedWidth[0], 0.01f);
}

TEST(LevelHand, TheSixthCardIsLiftedByItsNumberKeyAndPutBack) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(Row, Cards(6)));
    g.app.StepFrames(2);
    g.Release(Platform::Key::Num6);
    EXPECT_TRUE(g.Card(5).IsDragging());
    EXPECT_FALSE(g.Card(0).IsDragging());
    g.Release(Platform::Key::Backspace);
    ASSERT_TRUE(g.Settle());
    EXPECT_FALSE(g.Card(5).IsDragging());
    EXPECT_FALSE(g.Card(5).Used());
}

TEST(LevelHand, ALiftedCardsCellsStandOnTheMapsCellsInALevelOfAnotherSize) {
    GameLevel g;
    // 1-1 on a 4 x 3 map, then the next level on a map of another size, as the win menu leads there.
    g.Enter(0, 0);
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        if (level == 1) {
            const Int2 before = g.manager->MapSize();
            g.Game().LoadNextLevel();
            ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
            g.Bind();
            ASSERT_NE(g.manager->MapSize(), before);
        }
        g.app.StepFrames(2);
        Level::Rune::RuneCard& card = g.Card(0);
        const float mapCell = g.ScreenOf(Cell(1, 0)).x - g.ScreenOf(Cell(0, 0)).x;
        float cardCell = 0;
        // Held above the map and let go there: it goes back to the hand.
        Fennick::Testing::Drag(g.app, GameLevel::ScreenOf(card.Owner()), {270, 250}, [&] {
            g.app.StepFrames(30);
            EXPECT_TRUE(card.IsDragging());
            cardCell = BoxOf(card.Owner()).Width() / 3;
        });
        EXPECT_NEAR(cardCell, mapCell, 0.5f);
        ASSERT_TRUE(g.Settle());
        EXPECT_FALSE(card.Used());
    }
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
