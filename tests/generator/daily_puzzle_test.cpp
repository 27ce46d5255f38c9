// The daily puzzle: a day's level is the same whenever it is made (the date is its only seed), is
// won by its stored solution in the fewest cards the solver finds, and the week's plan grows
// from Monday to Sunday.
#include "generator/daily_puzzle.h"

#include <gtest/gtest.h>

#include <set>

#include "game_data/catalogue.h"
#include "game_data/level_save.h"
#include "platform/file_system.h"
#include "platform/storage.h"
#include "solver/position.h"
#include "solver/solver.h"
#include "world_rules/world_rules.h"

namespace Fennick::Generator {
namespace {

TEST(DailyPuzzle, TheCalendarKnowsItsWeekdays) {
    EXPECT_EQ((CalendarDate{1970, 1, 1}).DaysSinceEpoch(), 0);
    EXPECT_EQ((CalendarDate{2027, 1, 3}).Weekday(), 6);   // a Sunday
    EXPECT_EQ((CalendarDate{2027, 1, 4}).Weekday(), 0);   // a Monday
    EXPECT_EQ((CalendarDate{2028, 2, 29}).Weekday(), 1);  // a leap day, a Tuesday
    EXPECT_EQ((CalendarDate{2028, 3, 1}).DaysSinceEpoch() - (CalendarDate{2028, 2, 28}).DaysSinceEpoch(), 2);
}

TEST(DailyPuzzle, TheWeekGrowsFromMondayToSundayAndTheWorldsTakeTurns) {
    int cards = 0;
    int least = -1;
    std::set<int> worlds;
    for (int day = 4; day <= 10; ++day) {  // 2027-01-04 is a Monday
        const DailyPlan plan = PlanOf({2027, 1, day}, 3);
        EXPECT_GE(plan.cards, cards) << day;
        EXPECT_GT(plan.minDifficulty, least) << day;
        cards = plan.cards;
        least = plan.minDifficulty;
        worlds.insert(plan.world);
    }
    EXPECT_EQ(PlanOf({2027, 1, 4}, 3).cards, 2);
    EXPECT_EQ(cards, 4);
    EXPECT_EQ(worlds.size(), 3u);
}

TEST(DailyPuzzle, ADaysLevelIsTheSameEachTimeAndWonByItsStoredSolution) {
    Platform::OsFileSystem files;
    Platform::Storage storage(files, RUNEGROVE_CONTENT_DIR, RUNEGROVE_CONTENT_DIR);
    Framework::WorldRuleRegistry rules;
    Level::RegisterWorldRules(rules);
    Framework::Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(Framework::LoadCatalogue(storage, &rules, catalogue, error)) << error;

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

}  // namespace
}  // namespace Fennick::Generator
