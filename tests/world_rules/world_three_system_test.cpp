// Explosions: what a turn explodes and hits, what counts as exploded across turns and undo, and the
// order of the sequence.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/world_rules/rules_fixture.h"
#include "world_rules/world_three_system.h"

namespace Fennick::Level::Testing {
namespace {

using Rune::RuneType;

constexpr const char* ExplodedLook = "art/effects/exploded_plant.svg";

std::string Explosions(int explodeStage, int replacementStage) {
    return R"("$type": "WorldThreeSystem", "_explodeStage": )" + std::to_string(explodeStage) +
           R"(, "_blockExplodeGeneratePlantId": 2, "_blockExplodeGeneratePlantStage": )" +
           std::to_string(replacementStage) + R"(,
      "_explosionAnimatorController": "art/anim/explosion.json", "_explodeSound": "audio/sfx/explosion.ogg",
      "_explodedSprite": "art/effects/exploded_plant.svg", )" +
           Stairs;
}

int Explosions(RuleLevel& level) {
    const auto sounds = level.PlayedSounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "explosion.ogg"));
}

// Cells that show the exploded look, as rows of x (exploded) and . (not).
std::vector<std::string> ExplodedCells(const RuleLevel& level) {
    std::vector<std::string> rows = level.Rows();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[0].size()); ++x) {
            const Obj::LevelObj* obj = level.At(x, y);
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                obj != nullptr && Picture(*obj) == ExplodedLook ? 'x' : '.';
        }
    return rows;
}

struct TurnCase {
    const char* name;
    int replacementStage;
    std::vector<std::string> before;
    std::vector<std::pair<Int2, RuneType>> card;
    std::vector<std::string> after;
    int explosions;
    std::vector<std::string> exploded;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class ExplosionTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ExplosionTurn, ExplodesWhatReachedTheStageAndHitsTheNeighbours) {
    const TurnCase& c = GetParam();
    RuleLevel level(Explosions(2, c.replacementStage), c.before);
    ASSERT_TRUE(level.PlayCard(c.card));
    EXPECT_EQ(level.Rows(), c.after);
    EXPECT_EQ(Explosions(level), c.explosions);
    EXPECT_EQ(ExplodedCells(level), c.exploded);
    EXPECT_TRUE(level.Rule().CanInteract());
}

const auto P = RuneType::Positive;
const auto N = RuneType::None;

// Objects: S start, E end, 0 1 2 plant stages, B block, T trap, / closed stair, | open stair.
const TurnCase turnCases[] = {
    {"GrownToTheStageExplodesAndHitsItsFourNeighbours",
     0,
     {"/1.", "B1S", ".0E"},
     {{{1, 1}, P}},
     {"/0.", "02S", "..E"},
     1,
     {"...", ".x.", "..."}},
    {"TwoSideBySideDoNotHitEachOther", 0, {"11", "00"}, {{{0, 0}, P}, {{1, 0}, P}}, {"22", ".."}, 2, {"xx", ".."}},
    {"ABlockHitTwiceIsReplacedThenHitAsAPlant", 1, {"1B1"}, {{{0, 0}, P}, {{2, 0}, P}}, {"202"}, 2, {"x.x"}},
    {"NoChainReactionWithinATurn", 2, {"1B."}, {{{0, 0}, P}}, {"22."}, 1, {"x.."}},
    {"StartEndStairsAndTrapsAreNotHit",
     0,
     {"/S.", "E1T", ".|."},
     {{{1, 1}, P}},
     {"/S.", "E2T", "./."},
     1,
     {"...", ".x.", "..."}},
    {"AtTheStageInTheLevelFileNeverExplodesByItself",
     0,
     {"20.", "0.."},
     {{{2, 1}, N}},
     {"20.", "0.."},
     0,
     {"x..", "..."}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ExplosionTurn, ::testing::ValuesIn(turnCases),
                         [](const auto& param) { return std::string(param.param.name); });

// An exploded plant does not explode again while it stays at the stage; shrunk, it loses the
// exploded look, and grown back it explodes anew.
TEST(ExplosionTurns, AnExplodedPlantExplodesAgainOnlyAfterLeavingTheStage) {
    RuleLevel level(Explosions(2, 0), {"1..", "..."});
    const std::vector<std::pair<Int2, RuneType>> grow{{{0, 0}, P}}, elsewhere{{{2, 1}, N}},
        shrink{{{0, 0}, RuneType::Negative}};
    ASSERT_TRUE(level.PlayCard(grow));
    EXPECT_EQ(Explosions(level), 1);
    ASSERT_TRUE(level.PlayCard(elsewhere));
    EXPECT_EQ(Explosions(level), 1);
    EXPECT_EQ(Picture(*level.At(0, 0)), ExplodedLook);
    ASSERT_TRUE(level.PlayCard(shrink));
    EXPECT_EQ(Picture(*level.At(0, 0)), "art/objects/plants/w3/plant_1.svg");
    ASSERT_TRUE(level.PlayCard(grow));
    EXPECT_EQ(Explosions(level), 2);
    EXPECT_EQ(Picture(*level.At(0, 0)), ExplodedLook);
}

// A block's replacement at the explode stage waits for the next card, which need not touch it;
// its explosion hits the exploded plant beside it like any plant, which then loses its look.
TEST(ExplosionTurns, AReplacementAtTheStageExplodesAfterTheNextCardWhereverItIsPlayed) {
    RuleLevel level(Explosions(2, 2), {"1B..", "...."});
    ASSERT_TRUE(level.PlayCard({{{0, 0}, P}}));
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"22..", "...."}));
    EXPECT_EQ(Picture(*level.At(1, 0)), "art/objects/plants/w3/plant_2.svg");
    ASSERT_TRUE(level.PlayCard({{{3, 1}, N}}));
    EXPECT_EQ(Explosions(level), 2);
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"12..", "...."}));
    EXPECT_EQ(ExplodedCells(level), (std::vector<std::string>{".x..", "...."}));
}

// Objects are pooled: a block at the explode stage counts as exploded from the start, and when an
// explosion hits it, the object that takes its place comes back out of the pool (here the very
// same object). Placed at the explode stage it is not exploded: it explodes after the next card.
TEST(ExplosionTurns, APooledObjectReusedAsAReplacementAtTheStageExplodesAfterTheNextCard) {
    RuleLevel level(Explosions(0, 0), {"1B..", "...."});
    Obj::LevelObj* block = level.At(1, 0);
    EXPECT_EQ(Picture(*block), ExplodedLook);
    ASSERT_TRUE(level.PlayCard({{{0, 0}, RuneType::Negative}}));
    EXPECT_EQ(Explosions(level), 1);
    ASSERT_EQ(level.At(1, 0), block);
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"00..", "...."}));
    EXPECT_EQ(Picture(*block), "art/objects/plants/w3/plant_0.svg");

    ASSERT_TRUE(level.PlayCard({{{3, 1}, N}}));
    EXPECT_EQ(Explosions(level), 2);
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{".0..", "...."}));
    EXPECT_EQ(Picture(*block), ExplodedLook);
}

// Undo brings the objects back from the snapshot; every object then at the explode stage counts
// as exploded, shows it, and does not explode on the next card.
TEST(ExplosionTurns, AfterAnUndoEveryObjectAtTheStageCountsAsExploded) {
    RuleLevel level(Explosions(2, 2), {"1B..", "...."});
    ASSERT_TRUE(level.PlayCard({{{0, 0}, P}}));  // the plant explodes, the block becomes a plant at 2
    ASSERT_TRUE(level.PlayCard({{{3, 1}, N}}));  // that plant explodes and hits the first
    ASSERT_EQ(Explosions(level), 2);
    level.manager->ApplySnapshot();
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"22..", "...."}));
    EXPECT_EQ(ExplodedCells(level), (std::vector<std::string>{"xx..", "...."}));

    ASSERT_TRUE(level.PlayCard({{{3, 1}, N}}));
    EXPECT_EQ(Explosions(level), 2);
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"22..", "...."}));

    level.manager->ApplySnapshot();
    level.manager->ApplySnapshot();
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"1B..", "...."}));
    EXPECT_EQ(ExplodedCells(level), (std::vector<std::string>{"....", "...."}));
}

// The explosions play out in full before anything is hit, then the stairs next to the card move,
// and only then is the level evaluated.
TEST(ExplosionTurns, HitsWaitForTheAnimationThenTheStairsThenTheCallback) {
    RuleLevel level(Explosions(2, 0), {"01/", "S.E"});
    Obj::LevelObj* plant = level.At(1, 0);
    Obj::LevelObj* seedling = level.At(0, 0);
    Obj::LevelObj* stair = level.At(2, 0);
    level.StartCard({{{1, 0}, P}});
    EXPECT_FALSE(level.Rule().CanInteract());
    EXPECT_EQ(level.PlayedSounds(), std::vector<std::string>{"explosion.ogg"});
    ASSERT_NE(plant->GetAnimator(), nullptr);
    EXPECT_TRUE(plant->GetAnimator()->IsInState("Explode"));

    level.app.StepUntil([&] { return plant->GetAnimator()->NormalizedTime() >= 0.8f; });
    EXPECT_EQ(level.At(0, 0), seedling);
    EXPECT_EQ(stair->Stage(), 0);
    EXPECT_TRUE(level.manager->IsAnimating());

    ASSERT_TRUE(level.app.StepUntil([&] { return !level.manager->IsAnimating(); }));
    EXPECT_EQ(level.At(0, 0), nullptr);
    EXPECT_EQ(plant->GetAnimator()->Controller(), nullptr);
    EXPECT_EQ(Picture(*plant), ExplodedLook);
    EXPECT_EQ(stair->Stage(), 1);
    EXPECT_EQ(level.PlayedSounds(), (std::vector<std::string>{"explosion.ogg", "stair.ogg"}));
    EXPECT_TRUE(level.Rule().CanInteract());
}

// The rule is one asset for the whole run: a level left mid-explosion leaves nothing behind, and
// a restart counts what stands at the stage afresh.
TEST(ExplosionTurns, ASecondLevelAndARestartStartClean) {
    RuleLevel level(Explosions(2, 0), {"1.", ".."});
    level.StartCard({{{0, 0}, P}});
    level.app.StepFrames(3);
    ASSERT_FALSE(level.Rule().CanInteract());
    level.engine.Scenes().UnloadNow(*level.engine.Scenes().Find("Level"));
    level.app.StepFrames(2);

    level.Load({"1.", ".2"});
    EXPECT_TRUE(level.Rule().CanInteract());
    EXPECT_EQ(ExplodedCells(level), (std::vector<std::string>{"..", ".x"}));
    ASSERT_TRUE(level.PlayCard({{{0, 0}, P}}));
    EXPECT_EQ(ExplodedCells(level), (std::vector<std::string>{"x.", ".x"}));

    level.manager->Restart();
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"1.", ".2"}));
    EXPECT_EQ(ExplodedCells(level), (std::vector<std::string>{"..", ".x"}));
    ASSERT_TRUE(level.PlayCard({{{0, 0}, P}}));
    EXPECT_EQ(Explosions(level), 3);
    EXPECT_EQ(ExplodedCells(level), (std::vector<std::string>{"x.", ".x"}));
}

}  // namespace
}  // namespace Fennick::Level::Testing
