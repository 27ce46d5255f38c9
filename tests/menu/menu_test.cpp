// The menu controller on the real menu scene: the three forms of Init, the starting video's
// timing, the switches and what they keep out, the stories, the settings and the note.
#include <gtest/gtest.h>

#include "framework/localize_text.h"
#include "menu_fixture.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "scenes/story_screen.h"
#include "scenes/ui_builder.h"

namespace Fennick::Scenes::Testing {
namespace {

// A story screen that only records what the menu asks of it.
struct StubStory : Platform::Component, Menu::StoryVideoBrowser {
    // One text per call, in call order, so a test compares the whole sequence at once and an extra
    // or missing call fails it as well. Open(0, true, player) is kept as "Open(0, play, player)";
    // a null player reads "none".
    std::vector<std::string> calls;
    void Open(int world, bool directlyPlay, Platform::VideoPlayer* player) override {
        calls.push_back("Open(" + std::to_string(world) + ", " + (directlyPlay ? "play" : "browse") + ", " +
                        (player != nullptr ? "player" : "none") + ")");
    }
    void Close() override { calls.push_back("Close"); }
};

// Builds the group and the stub on one new object under the parent, which is then where
// FindFirst<StubStory> meets it. The callback handed to the builder is dropped, so the stub never
// closes itself: a test has to call CloseStoryVideo on the menu.
MenuStoryScreenBuilder StubStoryScreen() {
    return [](Platform::GameObject& parent, std::function<void()>) {
        Platform::GameObject& screen = UiObject(parent, "Stories", RectSpec::Fill());
        return MenuStoryScreen{&screen.AddComponent<Platform::CanvasGroup>(), &screen.AddComponent<StubStory>()};
    };
}

// The first world's levels as uids, and a save with the first n done.
std::string SaveWithLevelsDone(const Framework::Catalogue& catalogue, int n, bool worldDone = false) {
    // Expects n from 0 to 10. Uids are read with at(), so a world with too few levels throws here
    // instead of giving a wrong save.
    const auto& levels = catalogue.worldSettings.Settings().at(0).Levels();
    std::string done, open;
    for (int i = 0; i < n; ++i) done += (i ? "," : "") + std::to_string(levels.at(static_cast<std::size_t>(i)).Uid());
    // The open levels are the won ones plus the next: n = 3 lists levels 0, 1, 2 and then 3. With
    // n = 0 there is no leading comma, just level 0. From n = 10 on the index stays at 9, so for n
    // = 10 the tenth uid is simply listed twice.
    open = done + (n > 0 ? "," : "") + std::to_string(levels.at(static_cast<std::size_t>(n < 10 ? n : 9)).Uid());
    // Only world 0 is ever open in this save, even with worldDone set. A test that needs the
    // second world open writes its own save.
    return "{\"_completedLevels\":[" + done + "],\"_unlockedLevels\":[" + open + "],\"_completedWorlds\":[" +
           (worldDone ? "0" : "") + "],\"_unlockedWorlds\":[0],\"_language\":1}";
}

// The app lives only for the load; the shared pointer carries the catalogue past it. A failed load
// is recorded with EXPECT because the ASSERT macros cannot be used in a function that returns a
// value, so the caller then gets null.
std::shared_ptr<Framework::Catalogue> Shipped() {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    std::string error;
    auto catalogue = LoadGameCatalogue(app.GetEngine(), error);
    EXPECT_NE(catalogue, nullptr) << error;
    return catalogue;
}

// Clips are compared by pointer, so the tests tell which of the menu's own clips is set, not
// whether two clips sound alike.
const Platform::AudioClip* MusicClip(const MenuGame& g) { return g.menu->Refs().audioSource->Clip(); }

TEST(Menu, AtLaunchOnlyTheStartingVideoShowsWithItsSoundTrackAndSkipShowsEnterAfterATenthOfASecond) {
    MenuGame g;
    const auto& refs = g.menu->Refs();
    EXPECT_TRUE(MenuGame::Shown(*refs.videoGroup));
    EXPECT_TRUE(MenuGame::Hidden(g.carousel->CanvasGroup()));
    EXPECT_TRUE(MenuGame::Hidden(g.list->CanvasGroup()));
    EXPECT_TRUE(MenuGame::Hidden(*refs.settingMenuGroup));
    EXPECT_TRUE(refs.skipVideoButton->ActiveSelf());
    EXPECT_FALSE(refs.enterButton->ActiveSelf());
    EXPECT_EQ(MusicClip(g), refs.animationAudioClip);
    EXPECT_TRUE(refs.audioSource->IsPlaying());
    ASSERT_NE(refs.startingVideo, nullptr);
    EXPECT_EQ(refs.videoPlayer->Clip(), refs.startingVideo);
    EXPECT_TRUE(refs.videoPlayer->IsPlaying());

    g.Tap("StartingVideo/SafeArea/Skip");
    EXPECT_EQ(MusicClip(g), refs.menuBgmAudioClip);
    EXPECT_FALSE(refs.skipVideoButton->ActiveSelf());
    // The tenth of a second is bracketed: at 80 ms the enter button must still be off, at 80 + 40
    // = 120 ms it must be on. The music, in contrast, has changed right after the tap.
    g.Ms(80);
    EXPECT_FALSE(refs.enterButton->ActiveSelf());
    g.Ms(40);
    EXPECT_TRUE(refs.enterButton->ActiveSelf());
    EXPECT_FALSE(refs.videoRawImage->Owner().ActiveSelf());
    // Faded out, the video holds no decoder any more.
    EXPECT_FALSE(refs.videoPlayer->IsPlaying());
    // Counted at the device, since a player that merely stopped could still hold its decoder open.
    EXPECT_EQ(g.app.Backend().HeadlessVideoDevice().OpenCount(), 0);

    // Enter: the button's click, half a second, then the switch.
    g.Tap("StartingVideo/SafeArea/Enter");
    // 450 ms falls just short of the half second, so the carousel must not be visible yet. Another
    // 600 ms, 1050 in all, gets past the delay and the switch.
    g.Ms(450);
    // Either form will do, since what counts is that nothing of the carousel can be seen: fully
    // hidden, or already set up for the switch but still at alpha 0.
    EXPECT_TRUE(MenuGame::Hidden(g.carousel->CanvasGroup()) || g.carousel->CanvasGroup().Alpha() == 0.0f);
    g.Ms(600);
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    EXPECT_FALSE(refs.videoPlayer->IsPlaying());
    EXPECT_FALSE(refs.videoGroup->Interactable());
}

TEST(Menu, TheStartingVideosEndShowsTheEnterButtonAsSkipDoes) {
    MenuGame::Options options;
    options.startingVideoLength = 0.5f;
    MenuGame g(options);
    // The clip ends by itself after 500 ms, which leaves 200 ms for the tenth of a second before
    // the enter button shows. Nothing is tapped in this test.
    g.Ms(700);
    EXPECT_TRUE(g.menu->Refs().enterButton->ActiveSelf());
    EXPECT_EQ(MusicClip(g), g.menu->Refs().menuBgmAudioClip);
    EXPECT_EQ(g.app.Backend().HeadlessVideoDevice().OpenCount(), 0);
}

// The one video player also plays the stories: once the carousel is entered, the end of another clip
// must not run the starting video's end (music from its start, the enter button back).
TEST(Menu, AfterEnteringTheCarouselTheEndOfAnotherClipIsNotTakenForTheStartingVideos) {
    MenuGame g;
    const auto& refs = g.menu->Refs();
    g.Tap("StartingVideo/SafeArea/Skip");
    g.Ms(200);
    g.Tap("StartingVideo/SafeArea/Enter");
    g.Ms(1200);
    ASSERT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    // The music is silenced first so that it can serve as evidence: if the starting video's end
    // ran again, it would be playing at the check below.
    g.menu->StopMenuBgm();
    // The starting clip itself stands in for the other clip. This is the hardest case, as
    // comparing clips could not tell the two apart; only having left the title screen can.
    refs.videoPlayer->SetClip(refs.startingVideo);
    refs.videoPlayer->Play();
    // Long enough for the clip to run out, which the first check after it confirms. Without that
    // the test would pass without ever reaching the clip's end.
    g.Ms(8500);
    EXPECT_FALSE(refs.videoPlayer->IsPlaying());
    EXPECT_FALSE(refs.audioSource->IsPlaying());
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
}

// Continue, the title screen's default choice, names and opens the first level not yet won of the
// furthest open world.
TEST(Menu, ContinueOpensTheFirstLevelNotYetWonOfTheFurthestOpenWorld) {
    const auto catalogue = Shipped();
    std::string worldOneDone;  // every level of the first world won, the second world open
    {
        std::string done;
        for (const auto& level : catalogue->worldSettings.Settings().at(0).Levels())
            done += (done.empty() ? "" : ",") + std::to_string(level.Uid());
        const auto& second = catalogue->worldSettings.Settings().at(1).Levels().at(0);
        // The won levels are repeated among the open ones, followed by the second world's first
        // level, so the first one open and not won is world 1, level 0.
        worldOneDone = "{\"_completedLevels\":[" + done + "],\"_unlockedLevels\":[" + done + "," +
                       std::to_string(second.Uid()) +
                       "],\"_completedWorlds\":[0],\"_unlockedWorlds\":[0,1],\"_language\":1}";
    }
    struct Case {
        const char* what;
        std::string save;
        // Both count from 0, while the title keys and the label on the button count from 1: world
        // 0, level 3 goes with "level_1_4" and a label that begins "1-4".
        int world, level;
        const char* title;
    };
    const Case cases[] = {
        {"a fresh save", "", 0, 0, "level_1_1"},
        {"three wins", SaveWithLevelsDone(*catalogue, 3), 0, 3, "level_1_4"},
        {"the first world won, the second open", worldOneDone, 1, 0, "level_2_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuGame::Options options;
        options.save = c.save;
        MenuGame g(options);
        g.Tap("StartingVideo/SafeArea/Skip");
        g.Ms(200);
        const auto& refs = g.menu->Refs();
        ASSERT_TRUE(refs.continueButton->ActiveInHierarchy());
        EXPECT_EQ(refs.continueLevelName->Value(), std::to_string(c.world + 1) + "-" + std::to_string(c.level + 1) +
                                                       "  " + g.Game().GetLocalizationText(c.title));
        g.Tap("StartingVideo/SafeArea/Continue");
        // The load need not begin within the tap, so its start is awaited first. Settle is called
        // only once there is a load to wait for.
        ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
        ASSERT_TRUE(g.Settle());
        EXPECT_EQ(g.Game().CurWorldIndex(), c.world);
        EXPECT_EQ(g.Game().CurLevelIndex(), c.level);
        EXPECT_NE(g.engine.Scenes().FindFirst<Framework::LevelController>(), nullptr);
    }
}

// The starting video plays at the first launch; afterwards the game opens on the title screen,
// where Enter continues, unless the player asks for the video in the settings or its story entry.
TEST(Menu, TheStartingVideoPlaysAtTheFirstLaunchOnlyUnlessChosenAndTheStoriesHoldIt) {
    MenuGame::Options options;
    // The real story screen, not the stub: the last part of the test taps the opening's entry
    // inside it.
    options.story = MenuStoryScreenOf();
    MenuGame g(options);
    const auto& refs = g.menu->Refs();
    // Loading the menu replaces its scene, so Bind has to follow before g.menu is used, and
    // references taken from the old menu must not be used after a call. A failed ASSERT in here
    // leaves only the lambda, not the test.
    auto launch = [&g] {
        g.Game().LoadMenu();
        ASSERT_TRUE(g.Settle());
        g.Bind();
        g.Ms(400);                                // the menu's own opening switch
        g.menu->Init(true, false, 0, -1, false);  // as at launch
        g.app.Step();
    };
    // Goes past the title screen by the menu's own call, then waits as long as the tests do after
    // a tap on Enter, so that the carousel's buttons can be tapped.
    auto toTheWorlds = [&g] {
        g.menu->EnterWorldSelection();
        g.Ms(1200);
    };
    ASSERT_TRUE(refs.videoPlayer->IsPlaying());
    // Starting the video does not yet mark it as seen. The flag is false while it plays and is
    // found set only after Skip.
    EXPECT_FALSE(g.Game().GetPlayerSettings().StartingVideoSeen());
    g.Tap("StartingVideo/SafeArea/Skip");
    g.Ms(200);
    EXPECT_TRUE(g.Game().GetPlayerSettings().StartingVideoSeen());

    launch();
    // A fresh reference to the reloaded menu's parts; refs belonged to the menu before it.
    const auto& again = g.menu->Refs();
    EXPECT_TRUE(MenuGame::Shown(*again.videoGroup));
    EXPECT_FALSE(again.videoPlayer->IsPlaying());
    EXPECT_FALSE(again.skipVideoButton->ActiveSelf());
    EXPECT_TRUE(again.continueButton->ActiveSelf());
    EXPECT_EQ(MusicClip(g), again.menuBgmAudioClip);
    // Only the key's release is sent, with no press before it, and that is enough to continue.
    // Nothing has been won, so it leads to level 0.
    g.app.Backend().ReleaseKey(Platform::Key::Enter);
    g.app.Step();
    ASSERT_TRUE(g.Settle());
    EXPECT_NE(g.engine.Scenes().FindFirst<Framework::LevelController>(), nullptr);
    EXPECT_EQ(g.Game().CurLevelIndex(), 0);

    // Chosen in the settings: at every launch.
    launch();
    toTheWorlds();
    g.Tap("SafeArea/WorldSelector/Settings");
    g.Tap("SafeArea/Settings/Board/StartingVideo");
    EXPECT_TRUE(g.Game().GetPlayerSettings().StartingVideoAtLaunch());
    launch();
    EXPECT_TRUE(g.menu->Refs().videoPlayer->IsPlaying());
    EXPECT_EQ(g.menu->Refs().videoPlayer->Clip(), g.menu->Refs().startingVideo);

    // And from the stories, whatever the setting.
    g.Tap("StartingVideo/SafeArea/Skip");
    g.Ms(200);
    toTheWorlds();
    g.Tap("SafeArea/WorldSelector/Settings");
    // The same button as before works as a toggle: the first tap turned the setting on, this one
    // turns it off. The next launch therefore has no video of its own, and the playback checked at
    // the end can only come from the story entry.
    g.Tap("SafeArea/Settings/Board/StartingVideo");
    EXPECT_FALSE(g.Game().GetPlayerSettings().StartingVideoAtLaunch());
    launch();
    toTheWorlds();
    g.Tap("SafeArea/WorldSelector/Stories");
    g.Tap("Story/OpeningArea/Opening");
    EXPECT_TRUE(MenuGame::Shown(*g.menu->Refs().videoGroup));
    EXPECT_TRUE(g.menu->Refs().videoPlayer->IsPlaying());
    EXPECT_TRUE(g.menu->Refs().skipVideoButton->ActiveSelf());
}

// The win that opens the next world says so, with the world's name.
TEST(Menu, TheWinThatOpensTheNextWorldSaysSo) {
    const auto catalogue = Shipped();
    MenuGame::Options options;
    // Nine wins leave the tenth level, index 9, open and not won, and world 1 locked. Winning that
    // level is what opens the world.
    options.save = SaveWithLevelsDone(*catalogue, 9);
    MenuGame g(options);
    ASSERT_FALSE(g.Game().IsWorldUnlock(1));
    g.Game().LoadLevel(0, 9);
    ASSERT_TRUE(g.Settle());
    g.Game().OnCurLevelComplete();
    EXPECT_TRUE(g.Game().IsWorldUnlock(1));
    std::string expected = g.Game().GetLocalizationText("notice_world_opened");
    // Fills the placeholder the way the game is expected to. If the text had no "{0}", find would
    // give npos and replace would throw, so a text that lost it fails the test.
    expected.replace(expected.find("{0}"), 3, g.Game().GetLocalizationText("world_2_name"));
    EXPECT_EQ(g.Game().Refs().noticeText->Owner().GetComponent<Platform::Text>()->Value(), expected);
    // A later win opens nothing new and says nothing of it.
    g.Game().ShowNotice("hint_none");
    g.Game().LoadLevel(0, 10);
    ASSERT_TRUE(g.Settle());
    g.Game().OnCurLevelComplete();
    // The key set by ShowNotice before the load acts as a marker: any notice from this win would
    // have replaced it.
    EXPECT_EQ(g.Game().Refs().noticeText->Key(), "hint_none");
}

TEST(Menu, BackFromALevelTheWorldsListOpensAtTheKeptScrollPositionAfterTheSwitchCutToWholeMilliseconds) {
    MenuLayout layout;
    layout.levelColumns = 2;  // five rows: the list scrolls
    // 333.3 ms cut to 333: at 332 the list must still refuse input, and one millisecond later it
    // must accept it. Rounding up to 334 would fail the second check.
    layout.switchDuration = 0.3333f;
    MenuGame g(layout);
    g.menu->Init(false, true, 0.4f, 0, false);
    EXPECT_TRUE(g.menu->IsAnimating());
    g.Ms(332);
    EXPECT_FALSE(g.list->CanvasGroup().Interactable());
    g.Ms(1);
    EXPECT_TRUE(g.list->CanvasGroup().Interactable() && g.list->CanvasGroup().BlocksRaycasts());
    EXPECT_FALSE(g.carousel->CanvasGroup().Interactable() || g.carousel->CanvasGroup().BlocksRaycasts());
    EXPECT_FALSE(g.menu->IsAnimating());
    g.Ms(1);
    EXPECT_TRUE(MenuGame::Shown(g.list->CanvasGroup()));
    EXPECT_TRUE(MenuGame::Hidden(g.carousel->CanvasGroup()));
    g.app.StepFrames(2);
    EXPECT_FLOAT_EQ(g.list->scrollPos(), 0.4f);
    EXPECT_FLOAT_EQ(g.menu->CurLevelSelectorScrollPos(), 0.4f);
    EXPECT_EQ(MusicClip(g), g.menu->Refs().menuBgmAudioClip);
    EXPECT_FALSE(g.menu->Refs().videoPlayer->IsPlaying());
}

TEST(Menu, OtherLoadsOpenTheCarouselAndALockedWorldsListIsNotOpened) {
    struct Case {
        bool openList;
        int world;
        int shown;  // world on the carousel
    };
    // On a fresh save: no world given shows world 0; world 1 is locked, so its list stays shut but
    // the carousel still stands on it; index 7 falls back to world 0.
    for (const Case& c : {Case{false, -1, 0}, Case{true, 1, 1}, Case{true, 7, 0}}) {
        SCOPED_TRACE(c.world);
        MenuGame g;
        g.menu->Init(false, c.openList, 0, c.world, false);
        g.Ms(300);
        EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
        EXPECT_TRUE(MenuGame::Hidden(g.list->CanvasGroup()));
        EXPECT_EQ(g.carousel->CurWorldIndex(), c.shown);
    }
}

TEST(Menu, RightAfterAWorldsFirstCompletionItsStoryPlaysWhenTheMenuHasAStoryScreenOtherwiseItsList) {
    auto catalogue = Shipped();
    const std::string save = SaveWithLevelsDone(*catalogue, 10, true);
    for (const bool withStories : {true, false}) {
        SCOPED_TRACE(withStories);
        MenuGame g({{}, save, catalogue, withStories ? StubStoryScreen() : MenuStoryScreenBuilder{}});
        // The list is asked for too, so this also checks the order: with a story screen the story
        // takes precedence and opens within the call, and without one the list opens after the
        // usual switch.
        g.menu->Init(false, true, 0, 0, true);
        if (withStories) {
            auto* story = g.engine.Scenes().FindFirst<StubStory>();
            ASSERT_NE(story, nullptr);
            EXPECT_EQ(story->calls, (std::vector<std::string>{"Open(0, play, player)"}));
            EXPECT_TRUE(MenuGame::Shown(*g.menu->Refs().storyGroup));
            EXPECT_TRUE(MenuGame::Hidden(g.carousel->CanvasGroup()));
            EXPECT_FALSE(g.menu->Refs().audioSource->IsPlaying());
            EXPECT_TRUE(g.UI("SafeArea/WorldSelector/Stories").ActiveSelf());
        } else {
            g.Ms(300);
            EXPECT_TRUE(MenuGame::Shown(g.list->CanvasGroup()));
            EXPECT_FALSE(g.UI("SafeArea/WorldSelector/Stories").ActiveSelf());
        }
    }
}

TEST(Menu, TheStoryBrowserOpensOverTheCarouselAndClosesBackToItWithTheMusic) {
    MenuGame g({{}, "", nullptr, StubStoryScreen()});
    g.menu->Init(false, false, 0, -1, false);
    g.Ms(300);
    g.Tap("SafeArea/WorldSelector/Stories");
    auto* story = g.engine.Scenes().FindFirst<StubStory>();
    EXPECT_TRUE(MenuGame::Shown(*g.menu->Refs().storyGroup));
    EXPECT_TRUE(MenuGame::Hidden(g.carousel->CanvasGroup()));
    EXPECT_FALSE(g.menu->Refs().audioSource->IsPlaying());
    // Called directly because the stub never uses its closing callback. The recorded "browse" also
    // sets this way in apart from the one after a completion, which asks for "play".
    g.menu->CloseStoryVideo();
    EXPECT_EQ(story->calls, (std::vector<std::string>{"Open(0, browse, player)", "Close"}));
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    EXPECT_TRUE(MenuGame::Hidden(*g.menu->Refs().storyGroup));
    EXPECT_TRUE(g.menu->Refs().audioSource->IsPlaying());
}

TEST(Menu, AWorldStoryThatCannotBePlayedIsLoggedOnceAndTheMenuComesBack) {
    MenuGame g({{}, "", nullptr, StubStoryScreen()});
    g.menu->Init(false, false, 0, -1, false);
    g.Ms(300);
    const std::string clip =
        Platform::Storage::Join(RUNEGROVE_CONTENT_DIR, g.Game().WorldSettings().Settings()[0].StoryVideo());
    g.app.Backend().HeadlessVideoDevice().SetUnreadable(clip);
    // Captures only from here on, after the menu is up, so that the count covers the two attempts
    // alone.
    Platform::LogCapture log;
    g.menu->TryPlayStoryVideo();
    g.menu->TryPlayStoryVideo();
    EXPECT_FALSE(g.menu->IsPlayingStoryVideo());
    EXPECT_TRUE(MenuGame::Hidden(*g.menu->Refs().storyGroup));
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    std::size_t mentions = 0;
    // Each entry adds 0 or 1, so it counts the messages that name the clip, not how often the path
    // occurs in them.
    for (const std::string& e : log.Errors()) mentions += e.find(clip) != std::string::npos;
    EXPECT_EQ(mentions, 1u);
}

TEST(Menu, ALockedWorldCannotBeEnteredAndDragsAreKeptOutDuringASwitchAndOffTheCarousel) {
    MenuGame g;
    g.menu->Init(false, false, 0, -1, false);
    // During the switch to the carousel: the drag moves nothing.
    g.menu->OnWorldSelectorDrag(0.3f);
    EXPECT_FLOAT_EQ(g.PictureX(g.carousel->CurPoolIndex()), 0);
    // The opening switch has to be over first; otherwise the refusal below could be due to the
    // switch and not to the lock.
    g.Ms(300);
    g.carousel->SetWorldIdx(1);  // locked on a fresh save
    g.menu->ConfirmWorld(false, 0);
    // Checked with no time passed, so that it shows no switch was started, not that one has
    // already finished.
    EXPECT_FALSE(g.menu->IsAnimating());
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
    EXPECT_TRUE(MenuGame::Hidden(g.list->CanvasGroup()));
    // With the settings panel up the carousel is not interactable: drags go nowhere.
    g.carousel->SetWorldIdx(0);
    g.menu->OpenSettingMenu();
    g.menu->OnWorldSelectorDrag(0.3f);
    EXPECT_FLOAT_EQ(g.PictureX(g.carousel->CurPoolIndex()), 0);
    g.menu->CloseSettingMenu();
    g.menu->OnWorldSelectorDrag(0.3f);
    // A drag to 0.3 moves the picture left by 0.3 of the mask's width, for example -300 at a width
    // of 1000. It also shows the two refused drags left nothing behind, as a sum would give more
    // than 0.3.
    EXPECT_FLOAT_EQ(g.PictureX(g.carousel->CurPoolIndex()), -0.3f * g.carousel->Refs().worldImageMask->Size().x);
}

TEST(Menu, SettingsForwardToTheGameAndTheResetPageAsksFirst) {
    MenuGame g;
    g.menu->Init(false, false, 0, -1, false);
    g.Ms(300);
    g.Tap("SafeArea/WorldSelector/Settings");
    EXPECT_TRUE(MenuGame::Shown(*g.menu->Refs().settingMenuGroup));
    EXPECT_TRUE(MenuGame::Hidden(g.carousel->CanvasGroup()));
    g.Tap("SafeArea/Settings/Board/Korean");
    EXPECT_EQ(g.Game().Language(), Framework::Language::Korean);
    // Both unlocks ask first, like Reset: No changes nothing and writes nothing.
    for (const std::string button : {"UnlockAll", "UnlockEverything"}) {
        // Each page is named after its button, so "UnlockAll" leads to "UnlockAllPage"; renaming
        // one without the other breaks the paths here.
        const std::string page = "SafeArea/Settings/" + button + "Page";
        g.Tap("SafeArea/Settings/Board/" + button);
        EXPECT_TRUE(g.UI(page).ActiveSelf()) << page;
        EXPECT_FALSE(g.Game().IsWorldUnlock(2)) << page;
        g.Tap(page + "/Board/No");
        EXPECT_FALSE(g.UI(page).ActiveSelf()) << page;
    }
    EXPECT_FALSE(g.Game().IsWorldUnlock(2));
    g.Tap("SafeArea/Settings/Board/UnlockAll");
    g.Tap("SafeArea/Settings/UnlockAllPage/Board/Yes");
    EXPECT_FALSE(g.menu->Refs().unlockAllPage->ActiveSelf());
    EXPECT_TRUE(g.Game().IsWorldUnlock(2));
    EXPECT_TRUE(g.Game().IsLevelUnlock(2, 5));
    EXPECT_EQ(g.Game().Refs().noticeText->Key(), "notice_levels_unlocked");  // the panel itself stays the same
    // UnlockAll opens worlds and levels without counting them as won. UnlockEverything, further
    // down, is the one that also completes them.
    EXPECT_FALSE(g.Game().IsWorldComplete(0));
    g.Tap("SafeArea/Settings/Board/Team");
    EXPECT_TRUE(g.menu->Refs().teamsPage->ActiveSelf());
    g.Tap("SafeArea/Settings/TeamsPage/Board/Close");
    EXPECT_FALSE(g.menu->Refs().teamsPage->ActiveSelf());
    g.Tap("SafeArea/Settings/Board/Reset");
    g.Tap("SafeArea/Settings/ResetPage/Board/No");
    EXPECT_TRUE(g.Game().IsWorldUnlock(2));
    g.Tap("SafeArea/Settings/Board/Reset");
    g.Tap("SafeArea/Settings/ResetPage/Board/Yes");
    EXPECT_FALSE(g.Game().IsWorldUnlock(2));
    // The reset takes back progress only; the language chosen above outlives it.
    EXPECT_EQ(g.Game().Language(), Framework::Language::Korean);
    EXPECT_FALSE(g.menu->Refs().resetPage->ActiveSelf());
    EXPECT_EQ(g.Game().Refs().noticeText->Key(), "notice_progress_reset");
    g.Tap("SafeArea/Settings/Board/UnlockEverything");
    EXPECT_FALSE(g.Game().IsWorldComplete(2));
    g.Tap("SafeArea/Settings/UnlockEverythingPage/Board/Yes");
    EXPECT_TRUE(g.Game().IsWorldComplete(2));
    EXPECT_EQ(g.Game().Refs().noticeText->Key(), "notice_everything_unlocked");
    g.Tap("SafeArea/Settings/Board/Close");
    EXPECT_TRUE(MenuGame::Shown(g.carousel->CanvasGroup()));
}

TEST(Menu, WithoutAnAddressInTheGamesSettingsThereIsNoLinkButtonAndNothingOpens) {
    MenuGame g;
    EXPECT_EQ(g.UI("SafeArea/Settings/Board").Find("Link"), nullptr);
    // Called past the missing button, so the address check in the call itself is tested as well.
    g.menu->OpenFacebookLink();
    EXPECT_TRUE(g.app.Backend().OpenedUrls().empty());
}

// The game registers its editor scene, so the button shows; the menu hides it without one.
TEST(Menu, TheEditorButtonOpensTheEditorOnTheWorldShownLockedOrNot) {
    MenuGame g;
    g.Game().LoadMenu();  // the return form: it opens on the first world's list
    ASSERT_TRUE(g.Settle());
    g.Bind();
    g.Ms(300);
    g.Tap("SafeArea/LevelSelector/Back");  // it opened on the first world's list
    g.Ms(300);
    ASSERT_TRUE(g.UI("SafeArea/WorldSelector/Editor").ActiveSelf());
    // World 2 is locked on this save, which shows that the editor, unlike ConfirmWorld, does not
    // ask for an open world.
    g.carousel->SetWorldIdx(2);
    g.Tap("SafeArea/WorldSelector/Editor");
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Game().CurWorldIndex(), 2);
    EXPECT_EQ(g.Game().ActiveScenes(), (std::vector<std::string>{g.Game().GameSetting().LevelEditorSceneName()}));
    ASSERT_NE(g.engine.Scenes().FindFirst<Framework::EditorController>(), nullptr);
}

// A picture that is not there: one message, and the carousel goes on without it.
TEST(Menu, AMissingWorldPictureIsLoggedOnceAndTheCarouselStillWorks) {
    // Kept alive for the whole test, unlike the app inside Shipped, because its storage is read
    // again below for the world files.
    Platform::HeadlessApp reader(RUNEGROVE_CONTENT_DIR);
    std::string error;
    auto catalogue = LoadGameCatalogue(reader.GetEngine(), error);
    ASSERT_NE(catalogue, nullptr) << error;
    auto broken = std::make_shared<Framework::Catalogue>();
    broken->gameSetting = catalogue->gameSetting;
    for (int w = 0; w < 2; ++w) {
        const std::string file = "catalogue/worlds/world" + std::to_string(w + 1) + ".json";
        std::string text = *reader.GetStorage().ReadText(Platform::Storage::Join(RUNEGROVE_CONTENT_DIR, file));
        const std::string picture = "art/ui/menu/world_w" + std::to_string(w + 1) + ".svg";
        // Both worlds get the same missing path, so a single message has to cover two worlds as
        // well as repeated visits.
        text.replace(text.find(picture), picture.size(), "art/ui/menu/gone.svg");
        Framework::WorldSetting world;
        ASSERT_TRUE(Framework::CatalogueReader::ReadWorldSetting(text, file, nullptr, world, error)) << error;
        Framework::CatalogueReader::AddWorld(broken->worldSettings, std::move(world));
    }
    // Set up before the game, so that errors logged while the menu is being built count too.
    Platform::LogCapture log;
    MenuGame g({{},
                R"({"_completedLevels":[],"_unlockedLevels":[],"_completedWorlds":[],"_unlockedWorlds":[0,1],)"
                R"("_language":1})",
                broken,
                {}});
    g.menu->Init(false, false, 0, -1, false);
    // Three trips from world 0 to world 1 and back, each move given 700 ms to finish, so the
    // missing picture is called for again and again and the carousel must end on world 0.
    for (int i = 0; i < 3; ++i) {
        g.menu->SelectNextWorld();
        g.Ms(700);
        g.menu->SelectPrevWorld();
        g.Ms(700);
    }
    EXPECT_EQ(g.carousel->CurWorldIndex(), 0);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"resources: missing file art/ui/menu/gone.svg"}));
    g.menu->ConfirmWorld(false, 0);
    g.Ms(300);
    EXPECT_TRUE(MenuGame::Shown(g.list->CanvasGroup()));
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
