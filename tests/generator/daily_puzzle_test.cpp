// The daily puzzle: a day's level is the same whenever it is made (the date is its only seed), is
// won by its stored solution in the fewest cards the solver finds, and the week's plan grows
// from Monday to Sunday.
#include "generator/daily_puzzle.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "game_data/catalogue.h"
#include "game_data/level_save.h"
#include "generator/level_generator.h"
#include "solver/position.h"
#include "solver/solver.h"
#include "tests/support/shipped_catalogue.h"

namespace Fennick::Generator {
namespace {

TEST(DailyPuzzle, TheCalendarKnowsItsWeekdays) {
    EXPECT_EQ((CalendarDate{1970, 1, 1}).DaysSinceEpoch(), 0);
    EXPECT_EQ((CalendarDate{2027, 1, 3}).Weekday(), 6);   // a Sunday
    EXPECT_EQ((CalendarDate{2027, 1, 4}).Weekday(), 0);   // a Monday
    EXPECT_EQ((CalendarDate{2028, 2, 29}).Weekday(), 1);  // a leap day, a Tuesday
    EXPECT_EQ((CalendarDate{2028, 3, 1}).DaysSinceEpoch() - (CalendarDate{2028, 2, 28}).DaysSinceEpoch(), 2);
    for (const CalendarDate date : {CalendarDate{1970, 1, 1}, CalendarDate{2027, 1, 3}, CalendarDate{2028, 2, 29},
                                    CalendarDate{2028, 3, 1}, CalendarDate{2100, 12, 31}})
        EXPECT_EQ(CalendarDate::FromDaysSinceEpoch(date.DaysSinceEpoch()), date) << date.Number();
}

TEST(DailyPuzzle, TheWeekGrowsFromMondayToSundayAndTheWorldsTakeTurns) {
    int cards = 0;
    int below = 0;  // where the day before's range of the measure ended
    std::set<int> worlds;
    for (int day = 4; day <= 10; ++day) {  // 2027-01-04 is a Monday
        const DailyPlan plan = PlanOf({2027, 1, day}, 3);
        EXPECT_GE(plan.cards, cards) << day;
        EXPECT_EQ(plan.minDifficulty, below) << day;
        EXPECT_GT(plan.maxDifficulty, plan.minDifficulty) << day;
        cards = plan.cards;
        below = plan.maxDifficulty;
        worlds.insert(plan.world);
    }
    EXPECT_EQ(PlanOf({2027, 1, 4}, 3).cards, 2);
    EXPECT_EQ(cards, 4);
    EXPECT_EQ(below, std::numeric_limits<int>::max());  // Sunday has no ceiling
    EXPECT_EQ(worlds.size(), 3u);
}

Framework::Catalogue Shipped() {
    Framework::Catalogue catalogue;
    std::string error;
    EXPECT_TRUE(Testing::LoadShippedCatalogue(catalogue, error)) << error;
    return catalogue;
}

TEST(DailyPuzzle, ADaysLevelIsTheSameEachTimeAndWonByItsStoredSolution) {
    const Framework::Catalogue catalogue = Shipped();
    ASSERT_FALSE(catalogue.worldSettings.Settings().empty());

    const CalendarDate monday{2027, 1, 4};
    const auto first = MakeDailyPuzzle(catalogue.worldSettings, monday);
    const auto again = MakeDailyPuzzle(catalogue.worldSettings, monday);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(Level::WriteLevelSave(first->level), Level::WriteLevelSave(again->level));
    EXPECT_EQ(first->world, PlanOf(monday, 3).world);

    const auto& world = catalogue.worldSettings.Settings().at(static_cast<std::size_t>(first->world));
    const Level::SolveResult shortest = Level::Solve(first->level, world);
    ASSERT_EQ(shortest.outcome, Level::SolveOutcome::Solved);
    EXPECT_EQ(shortest.moves.size(), first->solution.size());
    Level::Position position = Level::Position::Start(first->level, world);
    Level::GameEndStatus status = Level::GameEndStatus::None;
    for (const Level::CardMove& move : first->solution)
        ASSERT_TRUE(Level::PlayMove(position, move, Level::RuleOf(world), status));
    EXPECT_EQ(status, Level::GameEndStatus::Win);

    const auto tuesday = MakeDailyPuzzle(catalogue.worldSettings, {2027, 1, 5});
    ASSERT_TRUE(tuesday);
    EXPECT_NE(Level::WriteLevelSave(tuesday->level), Level::WriteLevelSave(first->level));
}

// A day's candidates that never reach its range of the measure still give a level of the day's
// cards: the closest they gave, the one a range starting at its own measure finds first, and none of
// them comes closer; from above the same, the easiest they gave.
TEST(DailyPuzzle, ARangeTheCandidatesMissGivesTheClosestLevelOfItsCards) {
    const Framework::Catalogue catalogue = Shipped();
    ASSERT_FALSE(catalogue.worldSettings.Settings().empty());
    const auto& world = catalogue.worldSettings.Settings().front();
    GenerateOptions options;
    options.cards = 2;
    options.size = {5, 5};
    options.seed = 20270104;
    options.maxAttempts = 200;
    struct Case {
        int min;
        int max;
        const char* what;
    };
    for (const Case& c : {Case{1000, std::numeric_limits<int>::max(), "above all"}, Case{0, 1, "below all"}}) {
        SCOPED_TRACE(c.what);
        options.minDifficulty = c.min;
        options.maxDifficulty = c.max;
        options.closestIfShort = false;
        EXPECT_TRUE(GenerateLevels(world, options).empty());
        options.closestIfShort = true;
        const auto closest = GenerateLevels(world, options);
        ASSERT_EQ(closest.size(), 1u);
        EXPECT_EQ(closest[0].solution.size(), 2u);
        const int score = closest[0].difficulty.Score();

        // None came closer: a range just beyond it from the side of the asked one finds nothing.
        options.closestIfShort = false;
        const bool askedAbove = c.min > score;
        options.minDifficulty = askedAbove ? score + 1 : 0;
        options.maxDifficulty = askedAbove ? std::numeric_limits<int>::max() : score;
        EXPECT_TRUE(GenerateLevels(world, options).empty());
        options.minDifficulty = score;
        options.maxDifficulty = score + 1;
        const auto first = GenerateLevels(world, options);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].difficulty.Score(), score);
        EXPECT_EQ(first[0].save.LeveLObjPos, closest[0].save.LeveLObjPos);
        EXPECT_EQ(first[0].save.LevelObjStage, closest[0].save.LevelObjStage);
        EXPECT_EQ(first[0].save.TileID, closest[0].save.TileID);
    }
}

}  // namespace
}  // namespace Fennick::Generator
