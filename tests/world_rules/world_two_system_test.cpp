// The river: what moves where in each step, how long the flow takes, and the stair step after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/world_rules/rules_fixture.h"

namespace Fennick::Level::Testing {
namespace {

using Rune::RuneType;

std::string River(int steps) {
    return R"("$type": "WorldTwoSystem",
      "_leftAnimatedTilesId": [2], "_rightAnimatedTilesId": [1, 5], "_upAnimatedTilesId": [3, 5],
      "_downAnimatedTilesId": [4], "_singleStepMovingDuration": 0.5, "_maxFlowStep": )" +
           std::to_string(steps) + ", " + Stairs;
}

struct FlowCase {
    const char* name;
    int steps;
    std::vector<std::string> tiles;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class RiverFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(RiverFlow, MovesObjectsAlongTheCurrent) {
    const FlowCase& c = GetParam();
    RuleLevel level(River(c.steps), c.before, c.tiles);
    // A card over an empty or untouched cell: only the river changes the map.
    ASSERT_TRUE(level.PlayCard({{{0, 0}, RuneType::None}}));
    EXPECT_EQ(level.Rows(), c.after);
    for (int y = 0; y < level.manager->MapSize().y; ++y)
        for (int x = 0; x < level.manager->MapSize().x; ++x)
            if (const Obj::LevelObj* obj = level.At(x, y)) {
                const Vec3 p = obj->Owner().WorldPosition();
                EXPECT_EQ(p, MapCoordToGridPos(x, y)) << "object of cell " << x << ", " << y << " stands elsewhere";
            }
    EXPECT_TRUE(level.Rule().CanInteract());
}

// Tiles: > right, < left, ^ up, v down, ? listed both as right and up, . ground, space none.
const FlowCase flowCases[] = {
    {"LineFlowingRightMovesTogether", 1, {">>>>>"}, {"012B."}, {".012B"}},
    {"LineFlowingLeftAgainstTheScanMovesTogether", 1, {"<<<<<"}, {".012B"}, {"012B."}},
    {"LineFlowingUpMovesTogether", 1, {"^", "^", "^", "^"}, {".", "0", "1", "2"}, {"0", "1", "2", "."}},
    {"LineFlowingDownMovesTogether", 1, {"v", "v", "v", "v"}, {"0", "1", "2", "."}, {".", "0", "1", "2"}},
    {"LineStopsAtTheMapEdge", 2, {">>>>>"}, {"012B."}, {".012B"}},
    {"OneCellPerStep", 3, {">>>>>"}, {"1...."}, {"...1."}},
    {"FacingObjectsDoNotMove", 2, {"><"}, {"01"}, {"01"}},
    {"FullRingDoesNotMove", 2, {">v", "^<"}, {"01", "2B"}, {"01", "2B"}},
    {"RingWithOneFreeCellTurns", 1, {">v", "^<"}, {"01", "2."}, {"20", ".1"}},
    {"TwoIntoOneCellFirstInTheRowWins", 1, {">v<", ".v."}, {"0.1", "..."}, {".01", "..."}},
    {"TwoIntoOneCellLowerColumnWinsOverUpperRow", 1, {".v", ">>"}, {".0", "1."}, {".0", ".1"}},
    {"EveryTypeFlowsAndKeepsItsStage", 1, {">>>>>>>>>>>>>>>>>>"}, {"S.E.0.1.2.B.T./.|."}, {".S.E.0.1.2.B.T./.|"}},
    {"NextCellGroundStays", 1, {">."}, {"0."}, {"0."}},
    {"NextCellWithoutTileStays", 1, {"> "}, {"0."}, {"0."}},
    {"GroundDoesNotCarry", 1, {".>"}, {"0."}, {"0."}},
    {"HeldByAStillObjectStays", 1, {">."}, {"0B"}, {"0B"}},
    {"UpTakesPrecedenceOverRight", 1, {".^.", ".?>"}, {"...", ".0."}, {".0.", "..."}},
    {"ZeroStepsMovesNothing", 0, {">>"}, {"0."}, {"0."}},
};
INSTANTIATE_TEST_SUITE_P(Cases, RiverFlow, ::testing::ValuesIn(flowCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A card far from the river, next to a closed stair: the flow takes every step in full, even when
// nothing is on the river; what flows glides in a straight line; the stair opens after the flow
// and the level is evaluated last.
struct TimingCase {
    int steps;
    bool onRiver;
};
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.steps << (c.onRiver ? " steps, flowing" : " steps, dry");
}

class RiverTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RiverTiming, EveryStepLastsItsFullDurationThenTheStairsThenTheCallback) {
    const int steps = GetParam().steps;
    const bool onRiver = GetParam().onRiver;
    const int row = onRiver ? 0 : 1;
    std::vector<std::string> objects{"......", "......", "/....."};
    objects[static_cast<std::size_t>(row)][0] = '0';
    RuleLevel level(River(steps), objects, {">>>>>>", "......", "......"});
    Obj::LevelObj* plant = level.At(0, row);
    Obj::LevelObj* stair = level.At(0, 2);
    const double start = level.Now();
    level.StartCard({{{1, 2}, RuneType::None}});
    EXPECT_FALSE(level.Rule().CanInteract());

    if (steps > 0) {
        // Halfway through the first step a flowing plant is halfway to the next cell.
        level.app.StepUntil([&] { return level.Now() - start >= 0.25 - 1e-6; });
        EXPECT_NEAR(plant->Owner().WorldPosition().x, onRiver ? 1.0f : 0.5f, 0.05f);
        EXPECT_FLOAT_EQ(plant->Owner().WorldPosition().y, -0.5f - static_cast<float>(row));
        // Just before the last step ends nothing of the stair has begun.
        level.app.StepUntil([&] { return level.Now() - start >= steps * 0.5 - 0.05; });
        EXPECT_TRUE(level.manager->IsAnimating());
        EXPECT_FALSE(level.Rule().CanInteract());
        EXPECT_EQ(stair->Stage(), 0);
        EXPECT_TRUE(level.PlayedSounds().empty());
    } else {
        // Without a flow the stair step starts at once, as in the first world.
        EXPECT_EQ(level.PlayedSounds(), std::vector<std::string>{"stair.ogg"});
    }

    ASSERT_TRUE(level.app.StepUntil([&] { return !level.manager->IsAnimating(); }));
    EXPECT_GE(level.Now() - start, steps * 0.5);
    EXPECT_EQ(stair->Stage(), 1);
    EXPECT_EQ(level.PlayedSounds(), std::vector<std::string>{"stair.ogg"});
    const int x = onRiver ? steps : 0;
    EXPECT_EQ(level.At(x, row), plant);
    EXPECT_EQ(plant->Owner().WorldPosition(), MapCoordToGridPos(x, row));
    EXPECT_TRUE(level.Rule().CanInteract());
}

INSTANTIATE_TEST_SUITE_P(Steps, RiverTiming,
                         ::testing::Values(TimingCase{0, true}, TimingCase{1, true}, TimingCase{3, true},
                                           TimingCase{3, false}));

// A card that grows a plant on the river: it flows afterwards with its new stage, and an undo
// brings it back to its cell as it was.
TEST(RiverTurn, ACoveredPlantFlowsWithItsNewStageAndUndoBringsItBack) {
    RuleLevel level(River(2), {"0...", "...."}, {">>>>", "...."});
    ASSERT_TRUE(level.PlayCard({{{0, 0}, RuneType::Positive}}));
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"..1.", "...."}));
    level.manager->ApplySnapshot();
    EXPECT_EQ(level.Rows(), (std::vector<std::string>{"0...", "...."}));
    EXPECT_EQ(level.At(0, 0)->Owner().WorldPosition(), MapCoordToGridPos(0, 0));
}

// The rule is one asset for the whole run: a level left in the middle of the flow does not leave
// the next level of the world busy.
TEST(RiverTurn, ALevelLeftDuringTheFlowDoesNotBlockTheNextOne) {
    RuleLevel level(River(2), {"0..."}, {">>>>"});
    level.StartCard({{{0, 0}, RuneType::None}});
    level.app.StepFrames(5);
    ASSERT_FALSE(level.Rule().CanInteract());
    level.engine.Scenes().UnloadNow(*level.engine.Scenes().Find("Level"));
    level.app.StepFrames(2);

    level.Load({"0..."}, {">>>>"});
    EXPECT_TRUE(level.Rule().CanInteract());
    EXPECT_TRUE(level.manager->CanInteractWithRune());
    ASSERT_TRUE(level.PlayCard({{{0, 0}, RuneType::None}}));
    EXPECT_EQ(level.Rows(), std::vector<std::string>{"..0."});
}

}  // namespace
}  // namespace Fennick::Level::Testing
