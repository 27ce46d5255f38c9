// The daily puzzle's streak on the real menu scene: a save's streak won today or yesterday is on the
// carousel beside the Daily puzzle button, in the player's language; a streak with a missed day is not.
#include <gtest/gtest.h>

#include "generator/daily_puzzle.h"
#include "menu/menu.h"
#include "platform/ui/text.h"
#include "tests/editor/editor_fixture.h"

namespace Fennick::Editing::Testing {
namespace {

struct StreakCase {
    int streak;
    int lastWonDaysAgo;
    const char* english;  // empty: no streak shown
    const char* korean;
};

TEST(DailyStreakScenario, TheCarouselShowsALivingStreakAndNoneOnceADayWasMissed) {
    const StreakCase cases[] = {
        {3, 0, "3 days in a row", "3일 연속"},
        {1, 1, "1 day in a row", "1일 연속"},
        {3, 2, "", ""},
    };
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.streak) + " won " + std::to_string(c.lastWonDaysAgo) + " days ago");
        GameEditor g(std::string(), false);
        const long today = Generator::LocalToday().DaysSinceEpoch();
        WriteFile(g.userPath + "/Save.txt",
                  R"({"_completedLevels":[],"_unlockedLevels":[],"_completedWorlds":[],"_unlockedWorlds":[0],)"
                  R"("_language":1,"_dailyStreak":)" +
                      std::to_string(c.streak) + R"(,"_dailyLastWon":)" + std::to_string(today - c.lastWonDaysAgo) +
                      "}");
        ASSERT_TRUE(Scenes::StartGame(g.engine));
        g.app.Step();
        ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
        Menu::Menu* menu = g.engine.Scenes().FindFirst<Menu::Menu>();
        ASSERT_NE(menu, nullptr);
        menu->SwitchToWorldSelector();
        g.app.StepFrames(60);
        const Platform::Text* days = menu->Refs().dailyStreak;
        ASSERT_NE(days, nullptr);
        const auto shown = [days] { return days->Owner().ActiveInHierarchy() ? days->Value() : std::string(); };
        EXPECT_EQ(shown(), c.english);
        menu->ToggleLanguage("Korean");
        g.app.StepFrames(2);
        EXPECT_EQ(shown(), c.korean);
    }
}

}  // namespace
}  // namespace Fennick::Editing::Testing
