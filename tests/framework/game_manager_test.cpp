// The game manager in the headless backend: start-up, scene flows behind the loading screen,
// the save file it writes, and the language switch.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "framework/scene_controllers.h"
#include "game_fixture.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/failing_file_system.h"

namespace Fennick::Framework {
namespace {

using Platform::GameObject;
using Platform::Scene;
using Testing::Calls;
using Testing::ChineseFont;
using Testing::Game;
using Testing::LatinFont;
using Testing::TwoWorlds;

// Start-up is looked at in two stages: one frame in, the display request is already made while the
// loading flag is still up, and after SettleLoading the menu has been initialised. Nothing is
// saved on the way, so the unlocks read at the end are defaults held in memory.
TEST(GameManager, StartUpRequestsTheDisplayAndOpensTheMenuWithTheStartingVideoWritingNothing) {
    Game g(TwoWorlds());
    g.Start();
    g.app->Step();
    EXPECT_TRUE(g.Manager().IsLoading());
    EXPECT_EQ(g.app->Backend().RequestedDisplay(), (Int2{540, 1080}));
    EXPECT_TRUE(g.app->Backend().RequestedWindowed());
    ASSERT_TRUE(g.SettleLoading());
    // The third value is the scroll position, 0 here and 0.25 once LoadLevel has left the menu.
    // The fourth is -1 because no world has been entered yet; after a level of world 0 it is 0.
    // The last is the world video flag.
    EXPECT_EQ(g.calls, (Calls{"Menu.Init(true, false, 0, -1, false)"}));
    EXPECT_EQ(g.Manager().ActiveScenes(), (std::vector<std::string>{"Menu"}));
    EXPECT_FLOAT_EQ(g.loading->Alpha(), 0.0f);
    EXPECT_FALSE(g.loading->BlocksRaycasts());
    // The menu's interface was handed over and fills the interface root.
    ASSERT_EQ(g.uiRoot->ChildCount(), 1u);
    EXPECT_EQ(g.uiRoot->Child(0).Name(), "MenuUI");
    EXPECT_FALSE(g.SaveExists());
    EXPECT_TRUE(g.Manager().IsLevelUnlock(0, 0));
    EXPECT_FALSE(g.Manager().IsLevelUnlock(0, 1));
    EXPECT_FALSE(g.Manager().IsWorldUnlock(1));
}

TEST(GameManager, ANoticeFadesInHoldsThreeSecondsAndFadesOut) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().ShowNotice("hint_none");
    // At a tenth of a second a frame: in by 0.2 s, held until 3.2 s, out by 3.5 s.
    const std::vector<std::pair<int, float>> alphaAt = {{2, 1.0f}, {31, 1.0f}, {36, 0.0f}};
    // The counter runs on across the table, so the entries step 2, then 29, then 5 frames. Frame
    // 31 is 3.1 s, one frame before the fade-out starts, and frame 36 is 3.6 s, one frame past its
    // end, which keeps the rounding of 0.1f from deciding the result.
    int frame = 0;
    for (const auto& [at, alpha] : alphaAt) {
        for (; frame < at; ++frame) g.app->Step(0.1f);
        SCOPED_TRACE(at);
        EXPECT_NEAR(g.noticeGroup->Alpha(), alpha, 1e-4f);
    }
}

TEST(GameManager, ALevelButtonPressedTwiceLoadsTheLevelOnce) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    // Drops the start-up's Menu.Init, so the list compared below holds just what the two presses
    // caused.
    g.calls.clear();
    g.Manager().LoadLevel(0, 0);
    g.Manager().LoadLevel(0, 1);  // same frame: the first flow has already set the loading flag
    ASSERT_TRUE(g.SettleLoading());
    // Init records the level's ID, while LoadLevel and CurLevelIndex count from 0 within the
    // world: index 0 is ID 1.
    EXPECT_EQ(g.calls, (Calls{"Level.Init(1)"}));
    EXPECT_EQ(g.Manager().CurLevelIndex(), 0);
    EXPECT_FLOAT_EQ(g.Manager().ScrollPos(), 0.25f);  // remembered from the menu it left
    EXPECT_EQ(g.Manager().ActiveScenes(), (std::vector<std::string>{"Level"}));
    EXPECT_EQ(g.uiRoot->ChildCount(), 0u) << "the menu's interface went with the menu";
}

// The daily puzzle, made when asked for and played as a player's level: its win counts one day of
// the streak in the save, a second win the same day nothing, and it opens or completes nothing.
TEST(GameManager, ADailyPuzzlesWinAddsADayToTheStreakAndNothingElse) {
    Game g({{true, false, 9, 1, {{1, true}, {2}}}});
    int made = 0;
    float loadingShown = 0;
    // The maker runs inside the loading flow, so it samples the screen's alpha itself; after
    // SettleLoading the screen has already faded. It captures by reference, so the two locals must
    // live as long as it can be called.
    g.dailyPuzzle = [&made, &loadingShown, &g]() -> std::optional<PlayerLevel> {
        ++made;
        loadingShown = g.loading->Alpha();
        PlayerLevel daily;
        daily.title = "2027-01-04";
        daily.level.MapSize = {3, 1};
        // The save keeps this number as _dailyLastWon, and it is what makes the second win below
        // count as the same day's.
        daily.dailyDay = 20822;
        return daily;
    };
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().PlayDailyPuzzle();
    ASSERT_TRUE(g.SettleLoading());
    ASSERT_NE(g.Manager().CurPlayerLevel(), nullptr);
    EXPECT_EQ(g.Manager().CurPlayerLevel()->title, "2027-01-04");
    EXPECT_FLOAT_EQ(loadingShown, 1.0f) << "made behind the loading screen, not before it showed";
    g.Manager().OnCurLevelComplete();
    g.Manager().OnCurLevelComplete();
    EXPECT_EQ(g.Manager().DailyStreak(), 1);
    EXPECT_EQ(made, 1);
    // Unlike a win in one of the player's own levels, a daily win does write the save. The 1 in
    // _unlockedLevels is the default, not a result of the win.
    EXPECT_EQ(g.SaveText(),
              R"({"_completedLevels":[],"_unlockedLevels":[1],"_completedWorlds":[],"_unlockedWorlds":[0],)"
              R"("_language":0,"_dailyStreak":1,"_dailyLastWon":20822})");
    EXPECT_FALSE(g.Manager().IsLevelUnlock(0, 1));
}

// Without a puzzle (no world the generator can work in) the loading screen goes and the menu stays.
TEST(GameManager, NoDailyPuzzleLeavesTheMenuAsItWas) {
    Game g(TwoWorlds());
    g.dailyPuzzle = []() -> std::optional<PlayerLevel> { return std::nullopt; };
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.calls.clear();
    g.Manager().PlayDailyPuzzle();
    ASSERT_TRUE(g.SettleLoading());
    // Not even a Menu.Init: the menu is kept as it stands, not unloaded and opened again.
    EXPECT_TRUE(g.calls.empty());
    EXPECT_EQ(g.Manager().ActiveScenes(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(g.Manager().CurPlayerLevel(), nullptr);
    EXPECT_FLOAT_EQ(g.loading->Alpha(), 0.0f);
}

// The world is complete when its last missing level is won, wherever that level stands in the
// list. That win raises the video flag; while it is up, LoadNextLevel goes to the menu instead of
// the following level, and the menu's Init receives it.
TEST(GameManager, NextAfterTheWorldsLastMissingLevelGoesToTheMenuWithTheVideoFlag) {
    Game g({{true, false, 9, 1, {{1, true}, {2, true}, {3, true}}}});
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    // Levels 1 and 3 are won; winning level 2 completes the world although level 3 follows.
    for (int level : {0, 2, 1}) {
        g.Manager().LoadLevel(0, level);
        ASSERT_TRUE(g.SettleLoading());
        g.Manager().OnCurLevelComplete();
    }
    EXPECT_TRUE(g.Manager().ShowWorldVideoOnNextLoad());
    g.calls.clear();
    g.Manager().LoadNextLevel();
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(g.calls, (Calls{"Menu.Init(false, true, 0.25, 0, true)"}));
    // The story plays once: back from any other screen before the next win, the menu opens the list.
    g.calls.clear();
    g.Manager().LoadLevel(0, 0);
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().LoadMenu();
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(g.calls, (Calls{"Level.Init(1)", "Menu.Init(false, true, 0.25, 0, false)"}));

    // Without the flag, next loads the following level, and after the last level the menu.
    g.Manager().LoadLevel(0, 1);
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().OnCurLevelComplete();  // repeated win: clears the flag, writes nothing
    EXPECT_FALSE(g.Manager().ShowWorldVideoOnNextLoad());
    g.calls.clear();
    g.Manager().LoadNextLevel();
    ASSERT_TRUE(g.SettleLoading());
    // Continues from level 3, which the call before made current. Index 2 is the last of the
    // world, so the menu follows.
    g.Manager().LoadNextLevel();
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(g.calls, (Calls{"Level.Init(3)", "Menu.Init(false, true, 0.25, 0, false)"}));
}

// The whole text is compared after each change, so a key that is lost, moved or altered by the
// wrong call shows at once. The level lists hold IDs, the world lists hold indices from 0.
TEST(GameManager, TheSaveFileIsWrittenWholeAfterEachChangeAndOnlyThen) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().LoadLevel(0, 0);
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().OnCurLevelComplete();
    EXPECT_EQ(
        g.SaveText(),
        R"({"_completedLevels":[1],"_unlockedLevels":[1,2],"_completedWorlds":[],"_unlockedWorlds":[0],"_language":0})");
    g.Manager().ToggleLanguage("English");
    EXPECT_EQ(
        g.SaveText(),
        R"({"_completedLevels":[1],"_unlockedLevels":[1,2],"_completedWorlds":[],"_unlockedWorlds":[0],"_language":1})");
    // Opens levels and worlds without completing them: _completedLevels keeps its single 1.
    g.Manager().UnlockAllLevel();
    EXPECT_EQ(
        g.SaveText(),
        R"({"_completedLevels":[1],"_unlockedLevels":[1,2,3,21,22],"_completedWorlds":[],"_unlockedWorlds":[0,1],"_language":1})");
    g.Manager().ResetGame();  // progress back to the defaults, the language kept
    EXPECT_EQ(
        g.SaveText(),
        R"({"_completedLevels":[],"_unlockedLevels":[1],"_completedWorlds":[],"_unlockedWorlds":[0],"_language":1})");
    g.Manager().UnlockEverything();
    EXPECT_EQ(
        g.SaveText(),
        R"({"_completedLevels":[1,2,3,21,22],"_unlockedLevels":[1,2,3,21,22],"_completedWorlds":[0,1],"_unlockedWorlds":[0,1],"_language":1})");

    // A new run reads it back.
    g.Start();
    // One frame is enough: the save has been read by then, whether or not the menu has finished
    // loading.
    g.app->Step();
    EXPECT_EQ(g.Manager().Language(), Language::English);
    EXPECT_TRUE(g.Manager().IsWorldComplete(1));
}

// The JSON stops inside a list. The manager moves the file to a numbered name, warns once and goes
// on with the defaults in memory, so the old text stays on disk and no new save is written yet.
TEST(GameManager, AnUnreadableSaveIsKeptAsideAndANewSaveIsUsed) {
    Game g(TwoWorlds());
    std::filesystem::create_directories(g.saves);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Start reads it.
    std::ofstream(g.saves / "Save.txt") << "{\"_completedLevels\":[1,";
    Platform::LogCapture log;
    g.Start();
    g.app->Step();
    EXPECT_TRUE(g.Manager().PlayerSave().CompletedLevels().empty());
    EXPECT_EQ(g.Manager().PlayerSave().UnlockedLevels(), (std::vector<int>{1}));
    EXPECT_FALSE(g.SaveExists());
    std::ifstream aside(g.saves / "Save.txt.unreadable-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{\"_completedLevels\":[1,");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("kept as"), std::string::npos);
}

TEST(GameManager, AWriteThatFailsLeavesTheOldSaveAndTheGameGoesOn) {
    // Declared before g so that it is destroyed after it: the game is given a pointer to it.
    Fennick::Testing::FailingFileSystem files;
    Game g(TwoWorlds());
    g.files = &files;
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().ToggleLanguage("English");
    const std::string before = g.SaveText();
    // The save is put in place by a rename, so a failure at that step leaves the old file whole.
    // Writing straight into Save.txt would have changed it by then.
    files.failRename = true;
    Platform::LogCapture log;
    g.Manager().UnlockAllLevel();
    EXPECT_EQ(g.SaveText(), before);
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_TRUE(g.Manager().IsWorldUnlock(1)) << "progress is kept in memory";
}

TEST(GameManager, ToggleLanguageSwitchesEveryLabelOnlyForAnExactName) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    GameObject& menuUI = g.uiRoot->Child(0);
    // These pointers stay usable through the toggles because a language switch updates the labels
    // in place and does not rebuild the menu.
    auto* title = menuUI.Find("Title")->GetComponent<Platform::Text>();
    auto* hidden = menuUI.Find("HiddenPanel")->GetComponent<Platform::Text>();
    EXPECT_EQ(title->Value(), "符文林");
    EXPECT_EQ(title->Font(), ChineseFont);

    g.Manager().ToggleLanguage("english");
    EXPECT_EQ(title->Value(), "符文林");
    EXPECT_FALSE(g.SaveExists());

    g.Manager().ToggleLanguage("English");
    EXPECT_EQ(title->Value(), "Runegrove");
    EXPECT_EQ(title->Font(), LatinFont);
    EXPECT_EQ(hidden->Value(), "Play") << "hidden labels switch too";
    EXPECT_TRUE(g.SaveExists());

    // A label given its text directly keeps it, and only takes the new font.
    auto* localized = menuUI.Find("Title")->GetComponent<LocalizeText>();
    // SetText detaches the label from its key. With the key still in use, the switch to Chinese
    // below would bring back the menu's title.
    localized->SetText("Level 7");
    g.Manager().ToggleLanguage("Chinese");
    EXPECT_EQ(title->Value(), "Level 7");
    EXPECT_EQ(title->Font(), ChineseFont);
    EXPECT_EQ(g.Manager().GetLocalizationText("Missing"), "Key not found");
}

TEST(GameManager, AFailedFlowStillLiftsTheLoadingScreenAndGoesBackToTheMenu) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.calls.clear();
    // Registering the name again replaces the fixture's Level scene with one that has no level
    // manager, so the flow fails once the scene is there.
    g.app->GetEngine().Scenes().Register("Level", [](Scene& s) { s.CreateRoot("NoController"); });
    Platform::LogCapture log;
    g.Manager().LoadLevel(0, 0);
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"game: loading 'Level' failed: the scene has no level manager"}));
    ASSERT_TRUE(g.SettleLoading());  // the menu flow it started
    // No Level.Init was recorded. The 0.25 and the 0 show that the scroll position and the world
    // were stored before the flow failed.
    EXPECT_EQ(g.calls, (Calls{"Menu.Init(false, true, 0.25, 0, false)"}));
    EXPECT_FLOAT_EQ(g.loading->Alpha(), 0.0f);
    EXPECT_FALSE(g.loading->BlocksRaycasts());
}

TEST(GameManager, EscapeQuitsWithoutSaving) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    // A release with no press before it is enough to quit; the manager sees it in the next frame.
    g.app->Backend().ReleaseKey(Platform::Key::Escape);
    g.app->Step();
    EXPECT_TRUE(g.app->GetEngine().QuitRequested());
    EXPECT_FALSE(g.SaveExists());
}

}  // namespace
}  // namespace Fennick::Framework

namespace Fennick::Framework {
namespace {

// RegisterUI moves a root out of its scene and records one root per scene name, and UnloadScene
// destroys the root it finds in that record. A second root for the same name is moved with an
// error logged, but gets no entry and is not stretched.
TEST(GameManager, ASecondInterfaceForOneSceneIsMovedButNotRecordedAndUnloadDropsTheFirst) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    Platform::LogCapture log;
    Platform::Scene& menu = *g.app->GetEngine().Scenes().Find("Menu");
    GameObject& second = menu.CreateRoot("SecondUI");
    second.AddComponent<Platform::RectTransform>().SetSizeDelta({10, 10});
    g.Manager().RegisterUI(second, "Menu");
    EXPECT_EQ(
        log.Errors(),
        (std::vector<std::string>{"game: scene 'Menu' already registered an interface; the second is not recorded"}));
    EXPECT_EQ(&second.GetScene(), &g.app->GetEngine().Scenes().At(0));
    EXPECT_EQ(second.GetComponent<Platform::RectTransform>()->SizeDelta(), (Vec2{10, 10})) << "not made to fill";

    // A name that is not loaded unloads nothing and still drops the root registered under it.
    GameObject& ghost = menu.CreateRoot("GhostUI");
    ghost.AddComponent<Platform::RectTransform>();
    g.Manager().RegisterUI(ghost, "Ghost");
    // The weak handle turns false when the object is destroyed; the plain reference could not be
    // used to ask after that.
    Platform::Weak<GameObject> ghostHandle(&ghost);
    g.app->GetEngine().Tasks().Start(g.Manager().UnloadScene("Ghost"));
    g.app->StepFrames(2);
    EXPECT_FALSE(ghostHandle);
    EXPECT_EQ(g.Manager().ActiveScenes(), (std::vector<std::string>{"Menu"}));
    EXPECT_NE(g.app->GetEngine().Scenes().Find("Menu"), nullptr);

    // A loaded one is unloaded and its root destroyed with it.
    Platform::Weak<GameObject> first(&g.uiRoot->Child(0));
    // The menu's root sits under the interface root, outside the menu's scene, so unloading the
    // scene alone would leave it behind.
    g.app->GetEngine().Tasks().Start(g.Manager().UnloadScene("Menu"));
    g.app->StepFrames(2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(g.Manager().ActiveScenes().empty());
    EXPECT_EQ(g.app->GetEngine().Scenes().Find("Menu"), nullptr);
}

}  // namespace
}  // namespace Fennick::Framework

namespace Fennick::Framework {
namespace {

// LoadSceneAsync adds a scene beside the open ones, whereas LoadLevel leaves Level as the one
// active scene. That lets the editor stay open under a test run and be there again when Level is
// unloaded.
TEST(GameManager, TheEditorTestPlaysBesideItselfAndItsBackButtonOpensTheEditedWorld) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.calls.clear();
    g.Manager().LoadEditor(1);
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(g.calls, (Calls{"Editor.Init(world1.json)"}));

    g.app->GetEngine().Tasks().Start(g.Manager().LoadSceneAsync("Level"));
    // The flag is up as soon as the task is started, before a frame has passed, which is why the
    // next request is dropped.
    EXPECT_TRUE(g.Manager().IsLoading());
    g.app->GetEngine().Tasks().Start(g.Manager().LoadSceneAsync("Menu"));  // ignored while loading
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(g.Manager().ActiveScenes(), (std::vector<std::string>{"LevelEditor", "Level"}));

    g.app->GetEngine().Tasks().Start(g.Manager().UnloadScene("Level"));
    g.app->StepFrames(2);
    EXPECT_EQ(g.Manager().ActiveScenes(), (std::vector<std::string>{"LevelEditor"}));

    g.calls.clear();
    g.Manager().LoadMenu();
    ASSERT_TRUE(g.SettleLoading());
    // The fourth value is 1, the world the editor had open. The third is still 0, as no level was
    // loaded from the menu to store a scroll position.
    EXPECT_EQ(g.calls, (Calls{"Menu.Init(false, true, 0, 1, false)"}));
}

}  // namespace
}  // namespace Fennick::Framework
