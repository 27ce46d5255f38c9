// The whole turn on the board, on drawn maps: what a card leaves on the map and the steps it
// returns, in the order the scene shows them (the pattern, the river or the explosions, the
// stairs, then the route's verdict).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "board/board.h"
#include "board/turn.h"
#include "tests/world_rules/rules_fixture.h"

namespace Fennick::Level {
namespace {

using Rune::RuneType;
using Testing::ObjChar;
using Testing::ReadObjChar;
using Testing::RuleWorldText;
using Testing::TileOf;

// Returns the bare rule fields, without braces around them, for RuleWorldText to take in. Tiles 1
// to 4 are listed for one direction, tile 5 for both right and up. The step count comes last so
// that the number can simply be appended: River(2) gives a turn two lists of moves, even when
// nothing moves in the second.
std::string River(int steps) {
    return R"("$type": "WorldTwoSystem",
      "_leftAnimatedTilesId": [2], "_rightAnimatedTilesId": [1, 5], "_upAnimatedTilesId": [3, 5],
      "_downAnimatedTilesId": [4], "_maxFlowStep": )" +
           std::to_string(steps);
}
// A plant reaching explodeStage explodes, and a block it hits becomes plant 2 at replacementStage.
// With Explosions(2, 0) the row "1B." ends as "20." once the first plant has grown; with
// Explosions(2, 2) it ends as "22.".
std::string Explosions(int explodeStage, int replacementStage) {
    return R"("$type": "WorldThreeSystem", "_explodeStage": )" + std::to_string(explodeStage) +
           R"(, "_blockExplodeGeneratePlantId": 2, "_blockExplodeGeneratePlantStage": )" +
           std::to_string(replacementStage);
}
// A rule without river or explosions. Stairs turn in the other two worlds as well, so their cases
// may draw stairs too.
const std::string StairsOnly = R"("$type": "WorldOneSystem")";

std::string CellText(Int2 c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

// The steps as one line: "what cell[:stage]" in order, "|" between two flow steps.
std::string Describe(const TurnSteps& steps) {
    // TurnSteps keeps a separate list for each kind of step, so the order between kinds is fixed
    // here and proves nothing by itself. That one kind ran before another shows in the contents,
    // such as a stair that stays closed because the river moved it first.
    std::ostringstream out;
    for (const auto& p : steps.pattern)
        out << (p.type == RuneType::Positive ? "grow " : "shrink ") << CellText(p.cell) << ":" << p.stage << "; ";
    // The separator goes before each step but the first, so an empty second step still shows:
    // "flow 0,0>1,0; | None".
    for (std::size_t s = 0; s < steps.flows.size(); ++s) {
        if (s > 0) out << "| ";
        for (const CellMove& m : steps.flows[s]) out << "flow " << CellText(m.from) << ">" << CellText(m.to) << "; ";
    }
    // Plants that had exploded before this turn and still stand at the explode stage; they are not
    // listed again under "boom".
    for (const Int2 c : steps.explodedKept) out << "kept " << CellText(c) << "; ";
    for (const Int2 c : steps.exploding) out << "boom " << CellText(c) << "; ";
    for (const ExplosionHit& h : steps.hits)
        out << (h.kind == ExplosionHit::Kind::Shrink ? "hit " : "replace ") << CellText(h.cell) << "; ";
    for (const Int2 c : steps.explodedAfter) out << "exploded " << CellText(c) << "; ";
    for (const auto& s : steps.stairs) out << "stair " << CellText(s.cell) << ":" << s.stage << "; ";
    // The verdict has no separator after it, and the route's cells follow from start to finish. In
    // the cases below a turn without a verdict has no route, so its text ends in "None".
    out << (steps.status == GameEndStatus::Win ? "Win" : steps.status == GameEndStatus::Lose ? "Lose" : "None");
    for (const Int2 c : steps.route) out << " " << CellText(c);
    return out.str();
}

// Reads a world's rule through the real catalogue reader and draws boards for it, so the cases
// also depend on the rule's field names being read correctly.
struct DrawnWorld {
    explicit DrawnWorld(const std::string& ruleFields) {
        Framework::WorldRuleRegistry rules;
        RegisterWorldRules(rules);
        std::string error;
        // An ASSERT returns from its function and cannot be used in a constructor, so a failed
        // read is recorded here and the test runs on.
        EXPECT_TRUE(
            Framework::CatalogueReader::ReadWorldSetting(RuleWorldText(ruleFields), "rule.json", &rules, world, error))
            << error;
        rule = TurnRuleOf(world);
    }
    // Tiles empty: all ground.
    Board Draw(const std::vector<std::string>& objs, const std::vector<std::string>& tiles) const {
        // The first row sets the width. Rows are indexed without a check, so objs needs at least
        // one row, no row may be shorter than the first, and tiles, when given, must cover the
        // same size.
        const Int2 size{static_cast<int>(objs.at(0).size()), static_cast<int>(objs.size())};
        Board board(size, world);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const auto ux = static_cast<std::size_t>(x);
                const auto uy = static_cast<std::size_t>(y);
                board.SetTile({x, y}, TileOf(tiles.empty() ? '.' : tiles[uy][ux]));
                // Reset for each cell: an id still below zero after ReadObjChar means that the
                // cell holds no object.
                int id = -1;
                int stage = 0;
                ReadObjChar(objs[uy][ux], id, stage);
                if (id >= 0) board.Place({x, y}, id, stage);
            }
        }
        // Runs once the whole map is placed, because it takes the starting state from it: in the
        // map "22" with explode stage 2 both plants count as exploded already and do not explode
        // on the next card.
        StartTurnRule(board, rule);
        return board;
    }
    Framework::WorldSetting world;
    TurnRule rule;
};

// Draws the objects back in the characters Draw reads, so a map can be compared as text. Tiles are
// left out.
std::vector<std::string> Rows(const Board& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.Size().y; ++y) {
        std::string row;
        for (int x = 0; x < board.Size().x; ++x) row += ObjChar(board.ObjId({x, y}), board.Stage({x, y}));
        rows.push_back(row);
    }
    return rows;
}

TEST(PlayTurn, LeavesTheMapAndReturnsTheStepsInTheOrderTheSceneShowsThem) {
    struct Case {
        const char* name;
        std::string rule;
        std::vector<std::string> tiles;  // empty: all ground
        std::vector<std::string> before;
        std::vector<std::pair<Int2, RuneType>> card;
        std::vector<std::string> after;
        std::string steps;
    };
    // In the maps S is the start, E the end, B a block, T a trap, / a closed stair, | an open one,
    // and a digit a plant at that stage. In the first case the plant at 1,1 grows from 0 to 1, the
    // closed stair above it at 1,0 opens, and the way 0,0 1,0 2,0 wins.
    const std::vector<Case> cases = {
        {"a plant grown beside a closed stair opens it and the way",
         StairsOnly,
         {},
         {"S/E", ".0."},
         {{{1, 1}, RuneType::Positive}},
         {"S|E", ".1."},
         "grow 1,1:1; stair 1,0:1; Win 0,0 1,0 2,0"},
        {"a trap reached loses even beside the end point",
         StairsOnly,
         {},
         {"S0E", ".T."},
         {{{1, 0}, RuneType::Positive}},
         {"S1E", ".T."},
         "grow 1,0:1; Lose 0,0 1,0 1,1"},
        {"a plant shrunk below its first stage leaves the map",
         StairsOnly,
         {},
         {"S0E"},
         {{{1, 0}, RuneType::Negative}},
         {"S.E"},
         "shrink 1,0:-1; None"},
        {"the river moves a stair before the stairs turn: moved away, it stays closed",
         River(1),
         {".^", ".^"},
         {"..", "0/"},
         {{{0, 1}, RuneType::Positive}},
         {"./", "1."},
         "grow 0,1:1; flow 1,1>1,0; None"},
        {"a line flowing into one free cell moves together, then stands at the bank",
         River(2),
         {">>>"},
         {"0B."},
         {{{0, 0}, RuneType::Positive}},
         {".1B"},
         "grow 0,0:1; flow 1,0>2,0; flow 0,0>1,0; | None"},
        {"an exploding plant turns a block to a plant and shrinks a plant off the map",
         Explosions(2, 0),
         {},
         {"1B.", "0..", "S.E"},
         {{{0, 0}, RuneType::Positive}},
         {"20.", "...", "S.E"},
         "grow 0,0:2; boom 0,0; replace 1,0; hit 0,1; exploded 0,0; None"},
        {"a plant shrunk off the explode stage is forgotten, the other stays exploded",
         Explosions(2, 0),
         {},
         {"22", "S.", ".E"},
         {{{0, 0}, RuneType::Negative}},
         {"12", "S.", ".E"},
         "shrink 0,0:1; kept 1,0; exploded 1,0; None"},
        {"a plant made at the explode stage waits for the next card",
         Explosions(2, 2),
         {},
         {"1B.", "...", "S.E"},
         {{{0, 0}, RuneType::Positive}},
         {"22.", "...", "S.E"},
         "grow 0,0:2; boom 0,0; replace 1,0; exploded 0,0; None"},
        {"the explosions come before the stairs",
         Explosions(1, 0),
         {},
         {"S0/E"},
         {{{1, 0}, RuneType::Positive}},
         {"S1|E"},
         "grow 1,0:1; boom 1,0; exploded 1,0; stair 2,0:1; Win 0,0 1,0 2,0 3,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawnWorld world(c.rule);
        Board board = world.Draw(c.before, c.tiles);
        PlacedCard card;
        for (const auto& [cell, type] : c.card) {
            // Both arrays are filled at the same index, so count goes up only with the second
            // write.
            card.cells[card.count] = cell;
            card.types[card.count++] = type;
        }
        TurnSteps steps;
        // Changes the board in place and fills steps. Both are checked, since the scene shows the
        // steps while the next turn starts from the board.
        PlayTurn(board, world.rule, card, steps);
        EXPECT_EQ(Rows(board), c.after);
        EXPECT_EQ(Describe(steps), c.steps);
    }
}

TEST(PlaceCard, SnapsAReleaseOntoTheMapAndRefusesCellsThatDoNotTakeTheCard) {
    const DrawnWorld world(StairsOnly);
    // Holds one obstacle of each kind: the start at 0,0, a block at 0,1 and a missing tile at 2,1.
    const Board board = world.Draw({"S0.", "B.."}, {"...", ".. "});
    Rune::RuneCardRecord two;  // two cells side by side
    two.RuneTypes[3] = RuneType::Positive;
    two.RuneTypes[4] = RuneType::Negative;
    struct Case {
        const char* name;
        int angle;
        Vec2 point;
        std::vector<Int2> cells;  // none: refused
    };
    // Points have y running down into the negative, and the release point is the middle of the
    // card. The pair 1,0 and 2,0 has its middle at 2.0, -0.5, so a release at 1.9, -0.4 snaps onto
    // it; upright, the pair 1,0 and 1,1 has its middle at 1.5, -1.0.
    const std::vector<Case> cases = {
        {"over a plant and bare ground", 0, {1.9f, -0.4f}, {{1, 0}, {2, 0}}},
        {"pushed back onto the map from the right", 0, {7.0f, -0.5f}, {{1, 0}, {2, 0}}},
        {"turned upright", 90, {1.5f, -1.0f}, {{1, 0}, {1, 1}}},
        {"on the start point", 0, {0.6f, -0.5f}, {}},
        {"on a block", 90, {0.5f, -1.0f}, {}},
        {"on a cell without a tile", 90, {2.5f, -1.0f}, {}},
        {"too far below the map", 0, {1.5f, -3.5f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placed = PlaceCard(board, two, c.angle, c.point);
        ASSERT_EQ(placed.has_value(), !c.cells.empty());
        if (!placed) continue;
        std::vector<Int2> cells(placed->Cells().begin(), placed->Cells().end());
        // A turned card may list its cells in another order, which does not matter here, so they
        // are sorted by row and then by column.
        std::sort(cells.begin(), cells.end(), [](Int2 a, Int2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        EXPECT_EQ(cells, c.cells);
    }
}

}  // namespace
}  // namespace Fennick::Level
