// Each tutorial page's rule, played in the level scene on the shipped worlds: what the page tells a
// player is what the cards and the rules do.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <ostream>

#include "framework/localize_text.h"
#include "level_fixture.h"
#include "scenes/level_tutorials.h"

namespace Fennick::Scenes::Testing {
namespace {

struct Drop {
    int card;
    int turns;  // taps before the drag
    Vec3 at;    // where the card is released, in world units
};

// (x, y) -> (id, stage) of the objects on the map.
using ObjectMap = std::map<std::pair<int, int>, std::pair<int, int>>;

struct RulePage {
    const char* page;
    int world;
    std::vector<std::string> rows;
    std::vector<std::string> cards;
    std::vector<Drop> drops;
    // River tiles as (x, y, tile id); the shipped second world: 4 right, 5 left, 6 up, 7 down.
    std::vector<std::array<int, 3>> river;
    std::function<void(GameLevel&, const ObjectMap&)> expect;
};

void PrintTo(const RulePage& page, std::ostream* os) { *os << page.page; }

ObjectMap ObjectsOf(const GameLevel& g) {
    ObjectMap out;
    for (const auto& o : g.Objects()) out[{o[0], o[1]}] = {o[2], o[3]};
    return out;
}

const std::vector<RulePage> Pages = {
    {"tutorial/grow",
     0,
     {"....", "S00E", "...."},
     {"....+...."},
     {{0, 0, Cell(1, 1)}},
     {},
     [](GameLevel&, const ObjectMap& m) {
         EXPECT_EQ(m.at({1, 1}), (std::pair{2, 1}));
         EXPECT_EQ(m.at({2, 1}), (std::pair{2, 0}));
     }},
    {"tutorial/shrink",
     0,
     {"....", "S10E", "...."},
     {"....-....", "....-...."},
     {{0, 0, Cell(1, 1)}, {1, 0, Cell(1, 1)}},
     {},
     [](GameLevel&, const ObjectMap& m) {
         EXPECT_FALSE(m.contains({1, 1}));
     }},
    {"tutorial/walk",
     0,
     {"....", "S01E", "...."},
     {"....+...."},
     {{0, 0, Cell(1, 1)}},
     {},
     [](GameLevel& g, const ObjectMap&) {
         EXPECT_TRUE(g.WinShown());
         EXPECT_EQ(g.CharacterCell(), (Int2{3, 1}));
     }},
    // Grown to full size, then a second green rune on it: it stays full, and blocks.
    {"tutorial/full",
     0,
     {"....", "S01E", "...."},
     {"....++...", "....+...."},
     {{0, 0, {2.0f, -1.5f, 0}}, {1, 0, Cell(2, 1)}},
     {},
     [](GameLevel& g, const ObjectMap& m) {
         EXPECT_EQ(m.at({2, 1}), (std::pair{2, 2}));
         EXPECT_FALSE(g.WinShown());
         EXPECT_EQ(g.CharacterCell(), (Int2{0, 1}));
     }},
    // A card over a block, a stair or a trap is refused and goes back to the hand.
    {"tutorial/ground",
     0,
     {"....", "S/BE", "T..."},
     {"....+....", "....+....", "....+...."},
     {{0, 0, Cell(1, 1)}, {1, 0, Cell(2, 1)}, {2, 0, Cell(0, 2)}},
     {},
     [](GameLevel& g, const ObjectMap&) {
         for (int c = 0; c < 3; ++c) EXPECT_FALSE(g.Card(c).Used()) << "card " << c;
     }},
    // One rune beside a closed stair opens it, and the fox climbs it.
    {"tutorial/stairs",
     0,
     {"....", "S/1E", "...."},
     {"....+...."},
     {{0, 0, Cell(1, 0)}},
     {},
     [](GameLevel& g, const ObjectMap& m) {
         EXPECT_EQ(m.at({1, 1}), (std::pair{4, 1}));
         EXPECT_TRUE(g.WinShown());
     }},
    {"tutorial/climb",
     0,
     {"....", "S/1E", "...."},
     {"....+...."},
     {{0, 0, Cell(3, 2)}},
     {},
     [](GameLevel& g, const ObjectMap& m) {
         EXPECT_EQ(m.at({1, 1}), (std::pair{4, 0}));
         EXPECT_FALSE(g.WinShown());
     }},
    // The way to the end opens with the trap beside it: the fox walks into the trap.
    {"tutorial/trap",
     0,
     {".T..", "S01E", "...."},
     {"....+...."},
     {{0, 0, Cell(1, 1)}},
     {},
     [](GameLevel& g, const ObjectMap&) {
         EXPECT_TRUE(g.LoseShown());
         EXPECT_EQ(g.CharacterCell(), (Int2{1, 0}));
     }},
    // A pad on a river flowing down, two cards played elsewhere: one cell a card.
    {"tutorial/river",
     1,
     {"..1..", "S...E", ".....", "....."},
     {"....+....", "....+...."},
     {{0, 0, Cell(0, 0)}, {1, 0, Cell(0, 2)}},
     {{{2, 0, 7}}, {{2, 1, 7}}, {{2, 2, 7}}, {{2, 3, 7}}},
     [](GameLevel&, const ObjectMap& m) {
         EXPECT_FALSE(m.contains({2, 0}) || m.contains({2, 1}) || m.contains({2, 3}));
         EXPECT_EQ(m.at({2, 2}), (std::pair{2, 1}));
     }},
    // Two pads on a river of three tiles flowing right, two cards: the front pad stops on the
    // last tile, the other behind it.
    {"tutorial/river_end",
     1,
     {".11..", "S...E", "....."},
     {"....+....", "....+...."},
     {{0, 0, Cell(0, 2)}, {1, 0, Cell(4, 2)}},
     {{{1, 0, 4}}, {{2, 0, 4}}, {{3, 0, 4}}},
     [](GameLevel&, const ObjectMap& m) {
         EXPECT_FALSE(m.contains({1, 0}));
         EXPECT_EQ(m.at({2, 0}), (std::pair{2, 1}));
         EXPECT_EQ(m.at({3, 0}), (std::pair{2, 1}));
     }},
    {"tutorial/explode",
     2,
     {".....", "S.1.E", "....."},
     {"....+...."},
     {{0, 0, Cell(2, 1)}},
     {},
     [](GameLevel& g, const ObjectMap& m) {
         EXPECT_EQ(m.at({2, 1}), (std::pair{2, 2}));
         EXPECT_EQ(g.Played("explosion.ogg"), 1);
     }},
    {"tutorial/blast",
     2,
     {"..1..", "S01BE", "....."},
     {"....+...."},
     {{0, 0, Cell(2, 1)}},
     {},
     [](GameLevel&, const ObjectMap& m) {
         // The card grows (2, 1) only: it bursts; beside it a plant shrinks, a block becomes a seedling.
         EXPECT_EQ(m.at({2, 1}), (std::pair{2, 2}));
         EXPECT_EQ(m.at({2, 0}), (std::pair{2, 0}));
         EXPECT_FALSE(m.contains({1, 1}));
         EXPECT_EQ(m.at({3, 1}), (std::pair{2, 0}));
     }},
    // A burnt-out plant blocks until shrunk: then the fox walks over it.
    {"tutorial/spent",
     2,
     {".....", "S121E", "....."},
     {"....-...."},
     {{0, 0, Cell(2, 1)}},
     {},
     [](GameLevel& g, const ObjectMap& m) {
         EXPECT_EQ(m.at({2, 1}), (std::pair{2, 1}));
         EXPECT_TRUE(g.WinShown());
     }},
};

class TutorialRules : public ::testing::TestWithParam<RulePage> {};

TEST_P(TutorialRules, ThePageStatesWhatTheLevelDoes) {
    {
        const RulePage& c = GetParam();
        GameLevel g;
        Level::LevelSave save = DrawLevel(c.rows, c.cards);
        for (const auto& [x, y, id] : c.river)
            for (std::size_t i = 0; i < save.TilePos.size(); ++i)
                if (save.TilePos[i] == Int2{x, y}) save.TileID[i] = id;
        g.TestPlay(c.world, save, "", {c.page});
        ASSERT_EQ(g.ui->TutorialContents().size(), 1u);
        EXPECT_EQ(g.ui->TutorialContents()[0]->GetComponentInChildren<Framework::LocalizeText>()->Key(),
                  std::string(c.page).replace(0, std::string("tutorial/").size(), "tutorial_"));
        g.Tap(GameLevel::ScreenOf(*g.ui->Refs().closeTutorialButton));
        for (const Drop& d : c.drops) {
            for (int t = 0; t < d.turns; ++t) g.Tap(GameLevel::ScreenOf(g.Card(d.card).Owner()));
            g.Drag(d.card, d.at);
            ASSERT_TRUE(g.Settle());
        }
        g.app.StepFrames(120);
        c.expect(g, ObjectsOf(g));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, TutorialRules, ::testing::ValuesIn(Pages),
                         [](const ::testing::TestParamInfo<RulePage>& param) {
                             std::string name = std::string(param.param.page).substr(std::string("tutorial/").size());
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
}  // namespace Fennick::Scenes::Testing
