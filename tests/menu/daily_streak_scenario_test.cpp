// The daily puzzle's streak on the real menu scene: a save's streak won today or yesterday is on the
// carousel beside the Daily puzzle button, in the player's language; a streak with a missed day is not;
// a won puzzle goes back to the carousel with its streak one day longer.
#include <gtest/gtest.h>

#include "generator/daily_puzzle.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "menu/level_selector.h"
#include "menu/menu.h"
#include "menu/player_levels_screen.h"
#include "menu/world_selector.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/pointer.h"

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

// Back from a won daily puzzle through its win panel's Menu button: the carousel it was started from,
// its tag one day longer; not My levels, where a player's own levels go back to.
TEST(DailyStreakScenario, AWonDailyPuzzleGoesBackToTheCarouselWithTheLongerStreak) {
    GameEditor g(std::string(), false);
    const long today = Generator::LocalToday().DaysSinceEpoch();
    WriteFile(g.userPath + "/Save.txt",
              R"({"_completedLevels":[],"_unlockedLevels":[],"_completedWorlds":[],"_unlockedWorlds":[0],)"
              R"("_language":1,"_dailyStreak":2,"_dailyLastWon":)" +
                  std::to_string(today - 1) + "}");
    ASSERT_TRUE(Scenes::StartGame(g.engine));
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.engine.Scenes().FindFirst<Menu::Menu>()->SwitchToWorldSelector();
    g.app.StepFrames(60);
    g.Game().LoadPlayerLevel(
        {0, "2027-01-04", Scenes::Testing::DrawLevel({"S0E"}, {"....+...."}), static_cast<int>(today), 1});
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    auto* level = g.engine.Scenes().FindFirst<Level::LevelManager>();
    ASSERT_NE(level, nullptr);
    g.app.StepFrames(10);
    const auto& card = *level->Refs().runeCardManager->Cards().at(0);
    Fennick::Testing::Drag(g.app, GameEditor::ScreenOf(card.Owner()), g.ScreenOf(Scenes::Testing::Cell(1, 0)));
    auto* levelUI = level->Refs().levelUI;
    ASSERT_TRUE(g.app.StepUntil([levelUI] { return levelUI->Refs().winMenu->Interactable(); }, 60 * 30));
    g.Tap(GameEditor::ScreenOf(*levelUI->Refs().winMenuButton));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.app.StepFrames(60);

    Menu::Menu* menu = g.engine.Scenes().FindFirst<Menu::Menu>();
    ASSERT_NE(menu, nullptr);
    const auto* myLevels = g.engine.Scenes().FindFirst<Menu::PlayerLevelsScreen>();
    EXPECT_TRUE(myLevels == nullptr || !myLevels->IsOpen());
    EXPECT_EQ(menu->Refs().levelSelector->CanvasGroup().Alpha(), 0.0f);
    EXPECT_TRUE(menu->Refs().worldSelector->CanvasGroup().Interactable());
    const Platform::Text* days = menu->Refs().dailyStreak;
    ASSERT_NE(days, nullptr);
    EXPECT_TRUE(days->Owner().ActiveInHierarchy());
    EXPECT_EQ(days->Value(), "3 days in a row");
}

}  // namespace
}  // namespace Fennick::Editing::Testing
