// A player's way through the menu with a finger only: the starting video skipped, the carousel
// dragged to the next world and back, the first world's list scrolled, its third level won, and
// back through the win menu to the same list, scrolled as it was, one more level done. And the
// win that completes a world: back in the menu its story plays at once, ends on its still, and
// the story screen closes onto the carousel with the menu music.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_play/character.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "menu/player_levels_screen.h"
#include "menu/story_animation.h"
#include "menu/story_video.h"
#include "menu_fixture.h"
#include "platform/game_object.h"
#include "platform/media/video_player.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "scenes/story_screen.h"

namespace Fennick::Scenes::Testing {
namespace {

std::string SecondAndThirdLevelsDone() {
    Platform::HeadlessApp reader(RUNEGROVE_CONTENT_DIR);
    std::string error;
    auto catalogue = LoadGameCatalogue(reader.GetEngine(), error);
    const auto& levels = catalogue->worldSettings.Settings().at(0).Levels();
    const std::string a = std::to_string(levels.at(0).Uid()), b = std::to_string(levels.at(1).Uid()),
                      c = std::to_string(levels.at(2).Uid());
    return "{\"_completedLevels\":[" + b + "," + c + "],\"_unlockedLevels\":[" + a + "," + b + "," + c +
           "],\"_completedWorlds\":[],\"_unlockedWorlds\":[0],\"_language\":1}";
}

// The first world with every level done but the first, the second world open.
std::string AllButTheFirstLevelDone() {
    Platform::HeadlessApp reader(RUNEGROVE_CONTENT_DIR);
    std::string error;
    auto catalogue = LoadGameCatalogue(reader.GetEngine(), error);
    std::string done, open;
    const auto& levels = catalogue->worldSettings.Settings().at(0).Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string uid = std::to_string(levels[i].Uid());
        open += (i ? "," : "") + uid;
        if (i != 0) done += (done.empty() ? "" : ",") + uid;
    }
    return "{\"_completedLevels\":[" + done + "],\"_unlockedLevels\":[" + open +
           "],\"_completedWorlds\":[],\"_unlockedWorlds\":[0,1],\"_language\":1}";
}

// Level 1 of the first world won with its stored solution: its one card onto the map.
void WinTheFirstLevel(MenuGame& g) {
    g.Tap(MenuGame::ScreenOf(g.list->LevelOptions().at(0)->Owner()));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.Settle());
    auto* level = g.engine.Scenes().FindFirst<Level::LevelManager>();
    ASSERT_NE(level, nullptr);
    const Vec3 drop = g.Game().MainCamera()->WorldToScreenPoint({2.0f, -1.5f, 0});
    const auto& card = *level->Refs().runeCardManager->Cards().at(0);
    Fennick::Testing::Drag(g.app, MenuGame::ScreenOf(card.Owner()), {drop.x, drop.y});
    auto* levelUI = level->Refs().levelUI;
    ASSERT_TRUE(g.app.StepUntil([levelUI] { return levelUI->Refs().winMenu->Interactable(); }, 60 * 30));
    g.Tap(MenuGame::ScreenOf(*levelUI->Refs().winMenuButton));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.Settle());
    g.Bind();
}

TEST(MenuScenario, AWorldsFirstCompletionPlaysItsStoryAtOnceAndTheStoryScreenClosesOntoTheCarousel) {
    MenuGame::Options options;
    options.save = AllButTheFirstLevelDone();
    options.story = MenuStoryScreenOf();
    MenuGame g(options);
    const auto& world = g.Game().WorldSettings().Settings().at(0);
    g.app.Backend().HeadlessVideoDevice().SetLength(Platform::Storage::Join(RUNEGROVE_CONTENT_DIR, world.StoryVideo()),
                                                    3.0f);
    g.Tap("StartingVideo/SafeArea/Skip");
    g.Ms(200);
    g.Tap("StartingVideo/SafeArea/Enter");
    g.Ms(1000);
    g.Tap(MenuGame::ScreenOf(g.UI("SafeArea/WorldSelector/Pictures")));
    g.Ms(400);
    ASSERT_TRUE(MenuGame::Shown(g.list->CanvasGroup()));
    WinTheFirstLevel(g);
    ASSERT_TRUE(g.Game().IsWorldComplete(0));

    // Back in the menu the story plays over the screen, without the menu music.
    auto& stories = *g.engine.Scenes().FindFirst<Menu::StoryVideo>();
    const auto& refs = g.menu->Refs();
    EXPECT_TRUE(MenuGame::Shown(*refs.storyGroup));
    EXPECT_TRUE(MenuGame::Hidden(g.carousel->CanvasGroup()));
    EXPECT_TRUE(stories.IsPlaying());
    EXPECT_FALSE(refs.audioSource->IsPlaying());
    ASSERT_TRUE(g.app.StepUntil([&refs] { return refs.videoPlayer->IsPlaying(); }, 120));
    EXPECT_EQ(refs.videoPlayer->Clip()->path, world.StoryVideo());
    g.app.StepFrames(2);
    EXPECT_TRUE(stories.StoryAnimations().at(0)->IsShowingVideo());

    // Its end: the still picture again, the screen still open on the first world.
    ASSERT_TRUE(g.app.StepUntil([&stories] { return !stories.IsPlaying(); }, 60 * 5));
    EXPECT_FALSE(stories.StoryAnimations().at(0)->IsShowingVideo());
    EXPECT_EQ(stories.CurWorldIndex(), 0);
    EXPECT_TRUE(MenuGame::Shown(*refs.storyGroup));

    // Closed: the carousel with the menu music, on the chapter that is open next, and no video held.
    g.Tap("Story/Buttons/Close");
    EXPECT_TRUE(MenuGame::Hidden(*refs.storyGroup));
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    EXPECT_EQ(g.carousel->CurWorldIndex(), 1);
    EXPECT_TRUE(refs.audioSource->IsPlaying());
    EXPECT_EQ(refs.audioSource->Clip(), refs.menuBgmAudioClip);
    EXPECT_TRUE(stories.StoryAnimations().empty());
    EXPECT_EQ(g.app.Backend().HeadlessVideoDevice().OpenCount(), 0);
}

// X and Escape step back one screen in the stories too: a story that plays stops and the list
// stays, as at a story's own end; the next step leaves the stories.
TEST(MenuScenario, ClosingAStoryThatPlaysGoesBackToTheStoriesAndThenToTheCarousel) {
    MenuGame::Options options;
    options.story = MenuStoryScreenOf();
    MenuGame g(options);
    g.Game().UnlockEverything();
    g.menu->Init(false, false, 0, -1, false);
    g.Ms(400);
    const auto& refs = g.menu->Refs();
    auto& stories = *g.engine.Scenes().FindFirst<Menu::StoryVideo>();
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "X");
        g.Tap("SafeArea/WorldSelector/Stories");
        ASSERT_TRUE(MenuGame::Shown(*refs.storyGroup));
        g.Tap(MenuGame::ScreenOf(stories.StoryAnimations().at(0)->Owner()));
        ASSERT_TRUE(g.app.StepUntil([&refs] { return refs.videoPlayer->IsPlaying(); }, 120));
        const auto back = [&g, byKey] {
            if (byKey) {
                g.app.Backend().ReleaseKey(Platform::Key::Escape);
                g.app.Step();
            } else {
                g.Tap("Story/Buttons/Close");
            }
        };
        back();
        EXPECT_TRUE(MenuGame::Shown(*refs.storyGroup));
        EXPECT_FALSE(stories.IsPlaying());
        EXPECT_FALSE(refs.videoPlayer->IsPlaying());
        EXPECT_EQ(stories.StoryAnimations().size(), 3u);
        back();
        EXPECT_TRUE(MenuGame::Hidden(*refs.storyGroup));
        EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    }
}

// The opening chosen in the stories steps back to them, whether it is skipped, left by Escape or
// seen to its end, as a story does; a story played there afterwards ends on the stories too.
TEST(MenuScenario, TheOpeningWatchedFromTheStoriesGoesBackToThem) {
    MenuGame::Options options;
    options.story = MenuStoryScreenOf();
    MenuGame g(options);
    g.Game().UnlockEverything();
    g.menu->Init(false, false, 0, -1, false);
    g.Ms(400);
    const auto& refs = g.menu->Refs();
    auto& stories = *g.engine.Scenes().FindFirst<Menu::StoryVideo>();
    g.Tap("SafeArea/WorldSelector/Stories");
    ASSERT_TRUE(MenuGame::Shown(*refs.storyGroup));
    for (const char* way : {"Skip", "Escape", "its end"}) {
        SCOPED_TRACE(way);
        g.Tap("Story/OpeningArea/Opening");
        ASSERT_TRUE(refs.videoPlayer->IsPlaying());
        ASSERT_EQ(refs.videoPlayer->Clip(), refs.startingVideo);
        if (way == std::string("Skip")) {
            g.Tap("StartingVideo/SafeArea/Skip");
        } else if (way == std::string("Escape")) {
            g.app.Backend().ReleaseKey(Platform::Key::Escape);
            g.app.Step();
        } else {
            ASSERT_TRUE(g.app.StepUntil([&refs] { return !refs.videoPlayer->IsPlaying(); }, 60 * 15));
        }
        g.Ms(300);
        EXPECT_TRUE(MenuGame::Shown(*refs.storyGroup));
        EXPECT_TRUE(MenuGame::Hidden(*refs.videoGroup));
        EXPECT_FALSE(refs.continueButton->ActiveInHierarchy());
        EXPECT_FALSE(refs.videoPlayer->IsPlaying());
        EXPECT_EQ(stories.StoryAnimations().size(), 3u);
    }
    g.Tap(MenuGame::ScreenOf(stories.StoryAnimations().at(0)->Owner()));
    ASSERT_TRUE(g.app.StepUntil([&refs] { return refs.videoPlayer->IsPlaying(); }, 120));
    ASSERT_TRUE(g.app.StepUntil([&stories] { return !stories.IsPlaying(); }, 60 * 15));
    g.Ms(300);
    EXPECT_TRUE(MenuGame::Shown(*refs.storyGroup));
    EXPECT_TRUE(MenuGame::Hidden(*refs.videoGroup));
    g.Tap("Story/Buttons/Close");
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
}

TEST(MenuScenario, FromLaunchToAWonLevelAndBackToTheSameListByTouchAlone) {
    MenuGame::Options options;
    options.layout.levelColumns = 2;  // five rows of buttons: the list scrolls
    options.save = SecondAndThirdLevelsDone();
    MenuGame g(options);
    const auto& refs = g.menu->Refs();

    // The starting video, skipped; then into the worlds.
    ASSERT_TRUE(MenuGame::Shown(*refs.videoGroup));
    g.Tap("StartingVideo/SafeArea/Skip");
    g.Ms(200);
    g.Tap("StartingVideo/SafeArea/Enter");
    g.Ms(1000);
    ASSERT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));

    // A drag to the left over the picture: the next world, locked; a drag back: the first.
    const Vec2 picture = MenuGame::ScreenOf(g.UI("SafeArea/WorldSelector/Pictures"));
    Fennick::Testing::Drag(g.app, picture + Vec2{150, 0}, picture - Vec2{150, 0});
    g.Ms(800);
    ASSERT_EQ(g.carousel->CurWorldIndex(), 1);
    EXPECT_TRUE(g.carousel->Refs()
                    .worldImages[static_cast<std::size_t>(g.carousel->CurPoolIndex())]
                    ->Refs()
                    .localizeTextRoot->ActiveSelf());
    g.Tap(picture);  // a locked world does not open
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    Fennick::Testing::Drag(g.app, picture - Vec2{150, 0}, picture + Vec2{150, 0});
    g.Ms(800);
    ASSERT_EQ(g.carousel->CurWorldIndex(), 0);
    // The click that ends a drag opens nothing.
    EXPECT_TRUE(MenuGame::Hidden(g.list->CanvasGroup()));

    // The first world's list, scrolled down a little.
    g.Tap(picture);
    g.Ms(400);
    ASSERT_TRUE(MenuGame::Shown(g.list->CanvasGroup()));
    EXPECT_EQ(g.list->Refs().completenessText->Value(), "2 / 15");
    const Vec2 listCentre = MenuGame::ScreenOf(g.UI("SafeArea/LevelSelector/Board/Levels"));
    Fennick::Testing::Drag(g.app, listCentre + Vec2{0, 40}, listCentre - Vec2{0, 20});
    g.app.StepFrames(2);
    const float scroll = g.list->scrollPos();
    EXPECT_GT(scroll, 0.05f);
    EXPECT_LT(scroll, 0.95f);

    // Level 1: its one card onto the map (its stored solution), the walk, the win.
    g.Tap(MenuGame::ScreenOf(g.list->LevelOptions().at(0)->Owner()));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.Settle());
    auto* level = g.engine.Scenes().FindFirst<Level::LevelManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(g.Game().CurLevelIndex(), 0);
    const Vec3 drop = g.Game().MainCamera()->WorldToScreenPoint({2.0f, -1.5f, 0});
    const auto& card = *level->Refs().runeCardManager->Cards().at(0);
    Fennick::Testing::Drag(g.app, MenuGame::ScreenOf(card.Owner()), {drop.x, drop.y});
    auto* levelUI = level->Refs().levelUI;
    ASSERT_TRUE(g.app.StepUntil([levelUI] { return levelUI->Refs().winMenu->Interactable(); }, 60 * 30));
    EXPECT_TRUE(g.Game().IsLevelComplete(0, 0));

    // "Menu" on the win menu: the same list, scrolled as it was, one more level done.
    g.Tap(MenuGame::ScreenOf(*levelUI->Refs().winMenuButton));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.Settle());
    g.Bind();
    g.Ms(400);
    EXPECT_TRUE(MenuGame::Shown(g.list->CanvasGroup()));
    EXPECT_TRUE(MenuGame::Hidden(*g.menu->Refs().videoGroup));
    EXPECT_EQ(g.carousel->CurWorldIndex(), 0);
    EXPECT_FLOAT_EQ(g.list->scrollPos(), scroll);
    EXPECT_EQ(g.list->Refs().completenessText->Value(), "3 / 15");
}

// On a touch screen the level's header is the way out: its button opens the world's list again.
TEST(MenuScenario, TheLevelsHeaderButtonLeadsBackToTheWorldsList) {
    MenuGame g;
    // The list at its start, the top, where the first level is.
    g.menu->Init(false, true, 0, 0, false);
    g.Ms(400);
    g.Tap(MenuGame::ScreenOf(g.list->LevelOptions().at(0)->Owner()));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.Settle());
    auto* level = g.engine.Scenes().FindFirst<Level::LevelManager>();
    ASSERT_NE(level, nullptr);
    Platform::GameObject* back = level->Refs().levelUI->Owner().Find("SafeArea/BackToMenu");
    ASSERT_NE(back, nullptr);
    g.Tap(MenuGame::ScreenOf(*back));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.Settle());
    g.Bind();
    g.Ms(400);
    EXPECT_EQ(g.engine.Scenes().FindFirst<Level::LevelManager>(), nullptr);
    EXPECT_TRUE(MenuGame::Shown(g.list->CanvasGroup()));
    EXPECT_EQ(g.list->Refs().completenessText->Value(), "0 / 15");
}

// Escape steps back one screen at a time and never loses a level by one press: the level goes
// to its list, the list to the carousel, the carousel asks before quitting; the window's close
// button in a level goes back to the list too.
TEST(MenuScenario, EscapeStepsBackOneScreenAndTheCarouselAsksBeforeQuitting) {
    MenuGame g;
    auto escape = [&g] {
        g.app.Backend().ReleaseKey(Platform::Key::Escape);
        g.app.Step();
    };
    auto enterTheFirstLevel = [&g] {
        g.Tap(MenuGame::ScreenOf(g.list->LevelOptions().at(0)->Owner()));
        ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
        ASSERT_TRUE(g.Settle());
        ASSERT_NE(g.engine.Scenes().FindFirst<Level::LevelManager>(), nullptr);
    };
    auto backInTheList = [&g] {
        ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
        ASSERT_TRUE(g.Settle());
        g.Bind();
        g.Ms(400);
        EXPECT_EQ(g.engine.Scenes().FindFirst<Level::LevelManager>(), nullptr);
        EXPECT_TRUE(MenuGame::Shown(g.list->CanvasGroup()));
    };
    g.menu->Init(false, true, 0, 0, false);
    g.Ms(400);
    enterTheFirstLevel();
    escape();
    backInTheList();
    enterTheFirstLevel();
    g.app.Backend().RequestQuit();
    g.app.Step();
    EXPECT_FALSE(g.engine.QuitRequested());
    backInTheList();

    escape();
    g.Ms(400);
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    const Platform::GameObject& question = *g.menu->Refs().quitPage;
    escape();
    EXPECT_TRUE(question.ActiveSelf());
    EXPECT_FALSE(g.engine.QuitRequested());
    g.Tap("QuitPage/Board/No");
    EXPECT_FALSE(question.ActiveSelf());
    EXPECT_FALSE(g.engine.QuitRequested());
    escape();
    g.Tap("QuitPage/Board/Yes");
    EXPECT_TRUE(g.engine.QuitRequested());
}

// A quit from the system (a signal, a logout) is not held in a level as the close button is.
TEST(MenuScenario, AQuitFromTheSystemEndsTheGameInALevelToo) {
    MenuGame g;
    g.menu->Init(false, true, 0, 0, false);
    g.Ms(400);
    g.Tap(MenuGame::ScreenOf(g.list->LevelOptions().at(0)->Owner()));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.Settle());
    ASSERT_NE(g.engine.Scenes().FindFirst<Level::LevelManager>(), nullptr);
    g.app.Backend().ForceQuit();
    g.app.Step();
    EXPECT_TRUE(g.engine.QuitRequested());
}

TEST(MenuScenario, EscapeTwiceOnTheCarouselQuits) {
    MenuGame g;
    g.menu->Init(false, false, 0, -1, false);
    g.Ms(400);
    for (bool quits : {false, true}) {
        g.app.Backend().ReleaseKey(Platform::Key::Escape);
        g.app.Step();
        EXPECT_EQ(g.engine.QuitRequested(), quits);
    }
}

// A tap on a locked level says how it opens and opens nothing.
TEST(MenuScenario, ATapOnALockedLevelSaysHowItOpens) {
    MenuGame g;
    g.menu->Init(false, true, 0, 0, false);
    g.Ms(400);
    ASSERT_FALSE(g.Game().IsLevelUnlock(0, 5));
    g.Tap(MenuGame::ScreenOf(g.list->LevelOptions().at(5)->Owner()));
    g.app.Step();
    EXPECT_FALSE(g.Game().IsLoading());
    EXPECT_EQ(g.Game().Refs().noticeText->Key(), "level_locked");
    EXPECT_GT(g.Game().Refs().notice->Alpha(), 0.0f);
    // A challenge after the world's levels opens with the world's completion, and says so.
    const auto& levels = g.Game().WorldSettings().Settings().at(0).Levels();
    const auto challenge = std::find_if(levels.begin(), levels.end(), [](const auto& l) { return l.Challenge(); });
    ASSERT_NE(challenge, levels.end());
    g.list->LevelOptions().at(static_cast<std::size_t>(challenge - levels.begin()))->OnClick();
    EXPECT_EQ(g.Game().Refs().noticeText->Key(), "level_locked_challenge");
}

// My levels steps back as the other screens: its paste page first, then the screen.
TEST(MenuScenario, EscapeClosesThePastePageThenMyLevels) {
    MenuGame g;
    g.menu->Init(false, false, 0, -1, false);
    g.Ms(400);
    Menu::PlayerLevelsScreen* screen = g.menu->Refs().playerLevels;
    ASSERT_NE(screen, nullptr);
    g.menu->OpenPlayerLevels();
    screen->OpenPaste();
    ASSERT_TRUE(screen->Refs().pastePage->ActiveSelf());
    g.app.Backend().ReleaseKey(Platform::Key::Escape);
    g.app.Step();
    EXPECT_FALSE(screen->Refs().pastePage->ActiveSelf());
    EXPECT_TRUE(screen->IsOpen());
    g.app.Backend().ReleaseKey(Platform::Key::Escape);
    g.app.Step();
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    EXPECT_FALSE(g.menu->Refs().quitPage->ActiveSelf());
}

// The pages of the settings close one by one, then the panel; Enter answers the quit question.
TEST(MenuScenario, EscapeClosesTheSettingsPagesThenThePanelAndEnterQuits) {
    MenuGame g;
    g.menu->Init(false, false, 0, -1, false);
    g.Ms(400);
    g.Tap("SafeArea/WorldSelector/Settings");
    g.Tap("SafeArea/Settings/Board/Reset");
    const auto& refs = g.menu->Refs();
    g.app.Backend().ReleaseKey(Platform::Key::Escape);
    g.app.Step();
    EXPECT_FALSE(refs.resetPage->ActiveSelf());
    EXPECT_TRUE(MenuGame::Shown(*refs.settingMenuGroup));
    g.app.Backend().ReleaseKey(Platform::Key::Escape);
    g.app.Step();
    EXPECT_TRUE(MenuGame::Hidden(*refs.settingMenuGroup));
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    g.app.Backend().ReleaseKey(Platform::Key::Escape);
    g.app.Step();
    ASSERT_TRUE(refs.quitPage->ActiveSelf());
    g.app.Backend().ReleaseKey(Platform::Key::Enter);
    g.app.Step();
    EXPECT_TRUE(g.engine.QuitRequested());
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
