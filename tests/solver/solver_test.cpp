// The solver's API as the tool, the editor and the hint call it: a shortest solution that wins,
// none where none exists, a distinct answer when a limit stops it, the same answer in small steps
// as at once, cancelling, hints that lead to a win, and traps a player can run into.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "game_data/level_obj_type.h"
#include "generator/rng.h"
#include "platform/file_system.h"
#include "solver/background_solve.h"
#include "solver/solver.h"
#include "tests/solver/shipped_levels.h"
#include "tests/support/trap_search.h"

namespace Fennick::Level {
namespace {

LevelSave Fixture(const Framework::WorldSetting& world, const std::string& name) {
    Platform::OsFileSystem fs;
    const std::string path = std::string(RUNEGROVE_TOOL_FIXTURES) + "/" + name;
    LevelSave save;
    std::string error;
    EXPECT_TRUE(ReadValidLevel(fs.ReadAll(path).value_or(""), path, world, save, error)) << error;
    return save;
}

// Plays the moves from the position; the status after the last.
GameEndStatus Follow(Position position, const std::vector<CardMove>& moves, const TurnRule& rule) {
    GameEndStatus status = GameEndStatus::None;
    for (const CardMove& move : moves)
        if (!PlayMove(position, move, rule, status)) return GameEndStatus::Lose;
    return status;
}

const ShippedLevel& Named(const ShippedCatalogue& shipped, const std::string& path) {
    for (const ShippedLevel& level : shipped.levels)
        if (level.path == path) return level;
    throw std::runtime_error("no shipped level " + path);
}

TEST(Solver, EveryShippedTrapCanBeRunIntoWithTheLevelsCards) {
    const ShippedCatalogue shipped;
    std::vector<int> lostToATrap(shipped.catalogue.worldSettings.Settings().size(), 0);
    for (const ShippedLevel& level : shipped.levels) {
        if (!Testing::HasTrap(level.save, *level.setting)) continue;
        SCOPED_TRACE(level.path);
        const std::vector<CardMove> loss = Testing::ShortestLoss(level.save, *level.setting);
        EXPECT_FALSE(loss.empty()) << "no sequence of cards leads the fox into the trap";
        if (!loss.empty()) ++lostToATrap[level.world];
    }
    // Each world teaches the trap where a player can meet it.
    for (const int levels : lostToATrap) EXPECT_GE(levels, 2);
}

// A map's outer columns and rows hold ground: an empty one only lets a card's preview hang over
// nothing at the edge of the map.
TEST(ShippedLevels, EveryColumnAndRowOfEveryMapHoldsGround) {
    const ShippedCatalogue shipped;
    for (const ShippedLevel& level : shipped.levels) {
        SCOPED_TRACE(level.path);
        std::set<int> columns, rows;
        for (const Int2& at : level.save.TilePos) {
            columns.insert(at.x);
            rows.insert(at.y);
        }
        EXPECT_EQ(static_cast<int>(columns.size()), level.save.MapSize.x);
        EXPECT_EQ(static_cast<int>(rows.size()), level.save.MapSize.y);
    }
}

TEST(Solver, FindsAShortestSolutionOnEveryShippedLevel) {
    const ShippedCatalogue shipped;
    for (const ShippedLevel& level : shipped.levels) {
        SCOPED_TRACE(level.path);
        const SolveResult result = Solve(level.save, *level.setting);
        ASSERT_EQ(result.outcome, SolveOutcome::Solved);
        // No longer than the stored one, and it wins when played.
        EXPECT_LE(result.moves.size(), level.solution.size());
        EXPECT_EQ(Follow(Position::Start(level.save, *level.setting), result.moves, RuleOf(*level.setting)),
                  GameEndStatus::Win);
        // The search that looks for the win first finds the same moves, keeping fewer positions.
        SolveOptions first;
        first.findWinFirst = true;
        const SolveResult quick = Solve(level.save, *level.setting, first);
        EXPECT_EQ(quick.moves, result.moves);
        EXPECT_EQ(quick.firstMoveWins, result.firstMoveWins);
        EXPECT_LE(quick.states, result.states);
    }
    // The hardest level keeps the search it had when it was played through the scene.
    const SolveResult last = Solve(Named(shipped, "levels/world3/3-15.txt").save, *shipped.levels.back().setting);
    EXPECT_EQ(last.states, 1152u);
    EXPECT_EQ(last.moves.size(), 4u);
}

// Where the stored solution plays the cards in the hand's order, the search kept to that order
// finds one as short, its cards in that order, and it wins.
TEST(Solver, AnInOrderSearchWinsWhereTheHandsOrderDoes) {
    const ShippedCatalogue shipped;
    SolveOptions inOrder;
    inOrder.inOrder = true;
    int solved = 0;
    for (const ShippedLevel& level : shipped.levels) {
        const bool ordered = std::is_sorted(level.solution.begin(), level.solution.end(),
                                            [](const CardMove& a, const CardMove& b) { return a.card <= b.card; });
        if (!ordered || level.solution.size() < 2) continue;
        SCOPED_TRACE(level.path);
        const SolveResult result = Solve(level.save, *level.setting, inOrder);
        ASSERT_EQ(result.outcome, SolveOutcome::Solved);
        EXPECT_LE(result.moves.size(), level.solution.size());
        for (std::size_t i = 1; i < result.moves.size(); ++i) EXPECT_LT(result.moves[i - 1].card, result.moves[i].card);
        EXPECT_EQ(Follow(Position::Start(level.save, *level.setting), result.moves, RuleOf(*level.setting)),
                  GameEndStatus::Win);
        ++solved;
    }
    EXPECT_GE(solved, 3);
}

// The last third of each world is where the order and the turning of the cards both matter.
TEST(Solver, TheLastThirdOfEachWorldNeedsTheCardsOrderAndTheirTurning) {
    const ShippedCatalogue shipped;
    for (std::size_t w = 0; w < shipped.catalogue.worldSettings.Settings().size(); ++w) {
        std::vector<const ShippedLevel*> world;
        for (const ShippedLevel& level : shipped.levels)
            if (level.world == w) world.push_back(&level);
        ASSERT_FALSE(world.empty());
        for (std::size_t i = world.size() - world.size() / 3; i < world.size(); ++i) {
            SCOPED_TRACE(world[i]->path);
            SolveOptions unturned, inOrder;
            unturned.unturned = true;
            inOrder.inOrder = true;
            EXPECT_EQ(Solve(world[i]->save, *world[i]->setting, unturned).outcome, SolveOutcome::NoSolution);
            EXPECT_EQ(Solve(world[i]->save, *world[i]->setting, inOrder).outcome, SolveOutcome::NoSolution);
        }
    }
}

TEST(Solver, SaysNoSolutionOrGaveUpApart) {
    const ShippedCatalogue shipped;
    const Framework::WorldSetting& world = *shipped.levels.front().setting;
    EXPECT_EQ(Solve(Fixture(world, "walled.txt"), world).outcome, SolveOutcome::NoSolution);

    // two_stairs needs two cards; one kept position is not enough to find them.
    SolveOptions tight;
    tight.limits.maxStates = 1;
    const SolveResult stopped = Solve(Fixture(world, "two_stairs.txt"), world, tight);
    EXPECT_EQ(stopped.outcome, SolveOutcome::GaveUp);
    EXPECT_TRUE(stopped.moves.empty());
    SolveOptions brief;
    brief.limits.maxSeconds = 0.001;
    Solver slow(Position::Start(Fixture(world, "two_stairs.txt"), world), RuleOf(world), brief);
    EXPECT_FALSE(slow.Step(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(slow.Step(1));
    EXPECT_EQ(slow.Result().outcome, SolveOutcome::GaveUp);
    EXPECT_EQ(Solve(Fixture(world, "two_stairs.txt"), world).outcome, SolveOutcome::Solved);
}

// On a thread of its own: the same answer as the whole search; a cancel drops the search, and a
// new start replaces one still running.
TEST(Solver, ABackgroundSearchGivesTheSameAnswerOrNoneOnceCancelled) {
    const ShippedCatalogue shipped;
    const ShippedLevel& level = Named(shipped, "levels/world2/2-8.txt");
    const SolveResult whole = Solve(level.save, *level.setting);
    BackgroundSolve search;
    EXPECT_FALSE(search.Running());
    EXPECT_FALSE(search.Done());
    search.Start(Position::Start(level.save, *level.setting), RuleOf(*level.setting), {});
    search.Wait();
    ASSERT_TRUE(search.Done());
    EXPECT_EQ(search.Result().moves, whole.moves);
    EXPECT_EQ(search.Result().states, whole.states);
    search.Cancel();
    EXPECT_FALSE(search.Done());
    EXPECT_FALSE(search.Running());
    search.Start(Position::Start(level.save, *level.setting), RuleOf(*level.setting), {});
    search.Start(Position::Start(level.save, *level.setting), RuleOf(*level.setting), {});
    search.Wait();
    EXPECT_EQ(search.Result().moves, whole.moves);
}

TEST(Solver, StepsToTheSameAnswerAndCancels) {
    const ShippedCatalogue shipped;
    const ShippedLevel& level = Named(shipped, "levels/world2/2-8.txt");
    const SolveResult whole = Solve(level.save, *level.setting);

    Solver stepped(Position::Start(level.save, *level.setting), RuleOf(*level.setting));
    int steps = 0;
    while (!stepped.Step(5)) {
        ++steps;
        EXPECT_EQ(stepped.Result().outcome, SolveOutcome::Searching);
    }
    EXPECT_GT(steps, 10);
    EXPECT_EQ(stepped.Result().outcome, SolveOutcome::Solved);
    EXPECT_EQ(stepped.Result().moves, whole.moves);
    EXPECT_EQ(stepped.Result().states, whole.states);
    EXPECT_EQ(stepped.Result().played, whole.played);
    EXPECT_TRUE(stepped.Step(5));  // ended: nothing more to do

    Solver cancelled(Position::Start(level.save, *level.setting), RuleOf(*level.setting));
    EXPECT_FALSE(cancelled.Step(5));
    cancelled.Cancel();
    EXPECT_TRUE(cancelled.Done());
    EXPECT_EQ(cancelled.Result().outcome, SolveOutcome::Cancelled);
    EXPECT_TRUE(cancelled.Step(5));
    cancelled.Cancel();  // once ended it stays as it ended
    EXPECT_EQ(cancelled.Result().outcome, SolveOutcome::Cancelled);
}

// A small random level of the world: ground everywhere (a river tile of any current on a third
// of the cells where the world has a river), the start and end point, plants of every stage,
// blocks, stairs, traps, and three random cards.
LevelSave RandomLevel(const Framework::WorldSetting& world, std::uint64_t seed) {
    Generator::Rng rng(seed);
    const TurnRule rule = RuleOf(world);
    LevelSave save;
    const int side = rng.Between(4, 5);
    save.MapSize = {side, side};
    std::vector<Int2> cells;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            cells.push_back({x, y});
            save.TilePos.push_back({x, y});
            save.TileID.push_back(rule.river && rng.Percent(33) ? rng.Between(4, 7) : rng.Below(4));
        }
    for (std::size_t i = cells.size(); i > 1; --i)
        std::swap(cells[i - 1], cells[static_cast<std::size_t>(rng.Below(static_cast<int>(i)))]);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int roll = rng.Below(100);
        const int id = i < 2 ? static_cast<int>(i) : roll < 50 ? 2 : roll < 58 ? 3 : roll < 68 ? 4 : roll < 73 ? 5 : -1;
        if (id < 0) continue;
        save.LeveLObjID.push_back(id);
        save.LevelObjStage.push_back(id == 2 ? rng.Below(3) : id == 4 ? rng.Below(2) : 0);
        save.LeveLObjPos.push_back(cells[i]);
    }
    for (int c = 0; c < 3; ++c) {
        Rune::RuneCardRecord card;
        for (auto& type : card.RuneTypes) type = static_cast<Rune::RuneType>(rng.Percent(45) ? rng.Between(1, 2) : 0);
        card.RuneTypes[4] = static_cast<Rune::RuneType>(rng.Between(1, 2));
        save.RuneCards.push_back(card);
    }
    return save;
}

// The search that looks for the win first (the hint's and the editor's) finds the same moves as
// the whole search, keeping no more positions (the shipped levels: above), on random levels of
// every world, in the hand's order too.
TEST(Solver, FindingTheWinFirstGivesTheSameMovesOnRandomLevels) {
    const ShippedCatalogue shipped;
    SolveOptions whole;
    whole.limits.maxStates = 5'000;
    SolveOptions inOrder = whole;
    inOrder.inOrder = true;
    std::map<SolveOutcome, int> outcomes;
    for (const auto& world : shipped.catalogue.worldSettings.Settings()) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(world.WorldName() + " seed " + std::to_string(seed));
            const LevelSave save = RandomLevel(world, seed);
            for (SolveOptions options : {whole, inOrder}) {
                const SolveResult a = Solve(save, world, options);
                options.findWinFirst = true;
                const SolveResult b = Solve(save, world, options);
                ++outcomes[a.outcome];
                if (a.outcome == SolveOutcome::GaveUp) continue;
                EXPECT_EQ(b.outcome, a.outcome);
                EXPECT_EQ(b.moves, a.moves);
                EXPECT_EQ(b.firstMoveWins, a.firstMoveWins);
                EXPECT_LE(b.states, a.states);
            }
        }
    }
    // Both answers are met often.
    EXPECT_GE(outcomes[SolveOutcome::Solved], 40);
    EXPECT_GE(outcomes[SolveOutcome::NoSolution], 40);
}

TEST(Solver, HintsLeadToAWinFromTheStartAndFromAWrongCard) {
    const ShippedCatalogue shipped;
    for (const std::string path : {"levels/world1/1-10.txt", "levels/world2/2-8.txt", "levels/world3/3-9.txt"}) {
        SCOPED_TRACE(path);
        const ShippedLevel& level = Named(shipped, path);
        const TurnRule rule = RuleOf(*level.setting);
        // From the start, then from a position one card in that the stored solution does not take.
        Position start = Position::Start(level.save, *level.setting);
        Position wrong = start;
        GameEndStatus status = GameEndStatus::None;
        const CardMove first = level.solution.front();
        for (const CardMove other : {CardMove{first.card, (first.angle + 90) % 360, first.point},
                                     CardMove{first.card, (first.angle + 180) % 360, first.point}})
            if (PlayMove(wrong, other, rule, status) && status == GameEndStatus::None) break;
        ASSERT_NE(wrong.used, start.used) << "no wrong first card was found";
        for (Position position : {start, wrong}) {
            status = GameEndStatus::None;
            while (status == GameEndStatus::None) {
                const Hint hint = NextHint(position, rule);
                if (hint.outcome == SolveOutcome::NoSolution && position.used != start.used) break;
                ASSERT_EQ(hint.outcome, SolveOutcome::Solved);
                ASSERT_TRUE(PlayMove(position, *hint.move, rule, status)) << hint.move->Text();
            }
            EXPECT_TRUE(status == GameEndStatus::Win || status == GameEndStatus::None);
        }
    }
    // No hint where nothing wins.
    const Framework::WorldSetting& world = *shipped.levels.front().setting;
    const Hint none = NextHint(Position::Start(Fixture(world, "walled.txt"), world), RuleOf(world));
    EXPECT_EQ(none.outcome, SolveOutcome::NoSolution);
    EXPECT_FALSE(none.move.has_value());
}

}  // namespace
}  // namespace Fennick::Level
