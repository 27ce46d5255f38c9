// The route graph on drawn maps: wins, losses, the stage-1 rule, the predecessor rule among
// equally short routes, a trap winning over a reachable end, and a route kept after None.
#include <gtest/gtest.h>

#include "level_play/level_graph.h"
#include "play_fixture.h"

namespace Fennick::Level {
namespace {

using Testing::CellOf;
using Testing::PlayScene;

// Takes the stack by value, so popping empties only this copy and the graph's own route stays
// whole. The top comes off first, so the cells read from the start point onward.
std::vector<Int2> RouteCells(std::stack<Obj::LevelObj*> route) {
    std::vector<Int2> cells;
    for (; !route.empty(); route.pop()) cells.push_back(CellOf(*route.top()));
    return cells;
}

struct GraphCase {
    const char* name;
    std::vector<std::string> map;
    GameEndStatus status;
    std::vector<Int2> route;  // from the top of the stack; empty for None
};

// In "last discoverer wins", the start lists the plant below it, (0, 1), before the one to its
// right, (1, 0). Both reach (1, 1) in two steps, and the expected route goes through the later
// one, (1, 0). Changing the neighbour order would therefore change this route.
TEST(LevelGraph, DecidesTheGameAndTheRouteOnDrawnMaps) {
    const std::vector<GraphCase> cases = {
        {"end next to start", {"SE"}, GameEndStatus::Win, {{0, 0}, {1, 0}}},
        {"stage 0 plant blocks", {"S0E"}, GameEndStatus::None, {}},
        {"stage 1 plant passes", {"S1E"}, GameEndStatus::Win, {{0, 0}, {1, 0}, {2, 0}}},
        {"stage 2 plant blocks", {"S2E"}, GameEndStatus::None, {}},
        {"open stair passes", {"S|E"}, GameEndStatus::Win, {{0, 0}, {1, 0}, {2, 0}}},
        {"closed stair blocks", {"S/E"}, GameEndStatus::None, {}},
        {"trap over a reachable end", {"S1E", ".T."}, GameEndStatus::Lose, {{0, 0}, {1, 0}, {1, 1}}},
        {"trap next to start", {"S.E", "T.."}, GameEndStatus::Lose, {{0, 0}, {0, 1}}},
        {"end touching only stage 0 and 2", {"S0E", "..2"}, GameEndStatus::None, {}},
        {"last discoverer wins", {"S1.", "11E"}, GameEndStatus::Win, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        {"diagonals are not linked", {"S.", ".E"}, GameEndStatus::None, {}},
        {"a trap passes nothing on", {"STE"}, GameEndStatus::Lose, {{0, 0}, {1, 0}}},
        {"the end point passes nothing on", {"SE1T"}, GameEndStatus::Win, {{0, 0}, {1, 0}}},
        {"a block passes nothing on", {"SBE"}, GameEndStatus::None, {}},
    };
    for (const GraphCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene scene;
        scene.Draw(c.map);
        const Int2 size = scene.layer->MapSize();
        // Each case needs a new graph: None leaves an earlier route in place, so the empty routes
        // expected above hold only when no game was decided before.
        LevelGraph graph({static_cast<float>(size.x), static_cast<float>(size.y)}, *scene.layer);
        graph.Update(LevelGraph::XMul);
        EXPECT_EQ(graph.GetGameEndStatus(), c.status);
        EXPECT_EQ(RouteCells(graph.Route()), c.route);
    }
}

// XMul is 100 here, so cell (2, 1) gets 201. Ids stay distinct only while y is below 100. The
// empty cell (2, 0) gets no vertex, so 200 appears neither as a key nor as a neighbour.
TEST(LevelGraph, IdsAreXMulTimesXPlusYAndEdgesFollowOccupancyOnly) {
    PlayScene scene;
    scene.Draw({"SB.", "T2E"});
    LevelGraph graph({3, 2}, *scene.layer);
    graph.Update(LevelGraph::XMul);
    // Above, below, left, right, whatever the neighbour's kind or stage.
    const std::map<int, std::vector<int>> expected = {
        {0, {1, 100}}, {1, {0, 101}}, {100, {101, 0}}, {101, {100, 1, 201}}, {201, {101}}};
    // The neighbour lists are vectors, so this checks their order as well as their content.
    EXPECT_EQ(graph.Graph(), expected);
    EXPECT_EQ(graph.Vertices().at(101).LevelObj(), scene.At(1, 1));
}

TEST(LevelGraph, NoneKeepsTheRouteOfTheLastDecidedGame) {
    PlayScene scene;
    scene.Draw({"S1E"});
    LevelGraph graph({3, 1}, *scene.layer);
    graph.Update(LevelGraph::XMul);
    ASSERT_EQ(graph.GetGameEndStatus(), GameEndStatus::Win);

    // The stage changes on the object itself and the graph is not told, so the second Update has
    // to read it again. At stage 2 the plant blocks, and the only way to the end is gone.
    scene.At(1, 0)->SetStage(2);
    graph.Update(LevelGraph::XMul);
    EXPECT_EQ(graph.GetGameEndStatus(), GameEndStatus::None);
    // The kept route still crosses the blocked plant, so a caller must check the status before
    // using the route.
    EXPECT_EQ(RouteCells(graph.Route()), (std::vector<Int2>{{0, 0}, {1, 0}, {2, 0}}));
}

}  // namespace
}  // namespace Fennick::Level
