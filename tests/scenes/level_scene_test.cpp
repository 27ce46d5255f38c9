// The level scene played as a player plays it: real cards dragged and tapped through pointer
// events on the shipped content, the game manager entering the level, the walk, the end menus,
// undo, restart and the keys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "framework/localize_text.h"
#include "generator/daily_puzzle.h"
#include "level_fixture.h"
#include "level_play/hint_ghost.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "scenes/card_lift.h"
#include "scenes/level_scene.h"
#include "scenes/level_templates.h"

namespace Fennick::Scenes::Testing {
namespace {

using Level::GameEndStatus;
using Platform::Key;

// World 1: start, two seedlings, end; stairs and traps as drawn.
const std::vector<std::string> Row = {"....", "S00E", "...."};

// The expected counts are read from the loaded record instead of being written here, so the
// shipped level may gain objects, decorations or cards without breaking this test. The start cell
// is the exception: it is fixed at (0, 1).
TEST(LevelScene, BuildsEveryPartTheLevelNeedsAndShowsTheCatalogueLevel) {
    GameLevel g;
    g.Enter(0, 0);
    EXPECT_TRUE(g.manager->Initialized());
    const auto& save = g.manager->Save();
    // The outer size of the tile table is the number of map rows, hence the comparison with
    // MapSize.y and not with the number of tiles.
    EXPECT_EQ(g.manager->TileMapEditor()->TileId().size(), static_cast<std::size_t>(save.MapSize.y));
    EXPECT_EQ(g.Objects().size(), save.LeveLObjID.size());
    EXPECT_EQ(g.manager->Refs().backgroundObjRoot->ChildCount(), save.BackgroundObjID.size());
    EXPECT_EQ(g.hand->Cards().size(), save.RuneCards.size());
    EXPECT_EQ(g.CharacterCell(), (Int2{0, 1}));
    EXPECT_NE(g.manager->Refs().backgroundSpriteRenderer->GetSprite(), nullptr);
    EXPECT_TRUE(g.manager->Refs().bgmAudioSource->IsPlaying());
    EXPECT_EQ(g.ui->Refs().levelNameText->Value(), g.Game().GetLocalizationText("level_1_1"));
    EXPECT_EQ(g.ui->Refs().topGradient->GetColor(), g.manager->WorldSetting()->WorldColor());
    EXPECT_FALSE(g.WinShown());
    EXPECT_FALSE(g.LoseShown());
    // The interface went to the game manager's root; the map lies above the hand.
    EXPECT_NE(g.ui->Owner().Parent(), nullptr);
    // Row y of the map lies at world height -y, so the lower edge of a map three rows high is at
    // -3.
    const float mapBottom = g.ScreenOf(Vec3{0, -static_cast<float>(save.MapSize.y), 0}).y;
    // ScreenOf gives the centre of the card and screen y grows downwards, so half a face is
    // subtracted to reach the upper edge.
    const float cardTop = g.ScreenOf(g.Card(0).Owner()).y - CardLayout::FaceSize / 2;
    EXPECT_LT(mapBottom, cardTop);
}

// Top and bottom screen rows (y down) of an interface object.
std::pair<float, float> Rows(const Platform::GameObject& o) {
    // The cast is there because RequireRectTransform takes a mutable object; only the corners are
    // read.
    const auto corners = Platform::RequireRectTransform(const_cast<Platform::GameObject&>(o)).ScreenCorners();
    // Taking the minimum and maximum over the corners keeps this free of any assumption about
    // their order.
    float top = corners[0].y, bottom = corners[0].y;
    for (const Vec2& c : corners) {
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return {top, bottom};
}

// The shipped content is copied to a directory of its own, one level file in the copy is cut
// short, and the game is run on that copy. The process id in the directory name keeps test
// processes running side by side apart.
TEST(LevelScene, ADamagedLevelFileLeadsBackToTheMenuWithAMessageAndNoEndMenu) {
    namespace fs = std::filesystem;
    const fs::path content = fs::temp_directory_path() / ("rg-damaged-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left; the plain recursive copy
    // below fails on files that already exist.
    fs::remove_all(content);
    fs::copy(RUNEGROVE_CONTENT_DIR, content, fs::copy_options::recursive);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game reads it. The text breaks off inside the first object, which makes it
    // invalid JSON.
    std::ofstream(content / "levels/world1/1-2.txt", std::ios::binary | std::ios::trunc) << R"({"MapSize":{"x":4,)";
    {
        // The game lives in an inner scope so that it is gone before its content directory is
        // deleted.
        GameLevel g(content.string());
        Platform::LogCapture log;
        g.app.Step();
        ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
        // Indices count from zero: world 0, level 1 is the file 1-2 damaged above.
        g.Game().LoadLevel(0, 1);
        ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
        // Fatal, because the message is then read by index. Exactly one error also means that the
        // refusal is not reported a second time further up.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("levels/world1/1-2.txt: not valid JSON"), std::string::npos) << log.Errors()[0];
        // The menu, with nothing of the level left: no level manager, no end menu anywhere.
        EXPECT_EQ(g.Game().ActiveScenes(), (std::vector<std::string>{g.Game().GameSetting().MenuSceneName()}));
        EXPECT_EQ(g.engine.Scenes().FindFirst<Level::LevelManager>(), nullptr);
        EXPECT_EQ(g.engine.Scenes().FindFirst<UI::LevelUI>(), nullptr);
        EXPECT_FLOAT_EQ(g.Game().Refs().loadingMenu->Alpha(), 0.0f);
        // A short message says why, then goes.
        const Platform::CanvasGroup& notice = *g.Game().Refs().notice;
        // At 60 frames a second this looks half a second after loading has ended, and the second
        // look comes at 4.5 s. The notice must be fully visible at the first and fully faded at
        // the second.
        g.app.StepFrames(30);
        EXPECT_FLOAT_EQ(notice.Alpha(), 1.0f);
        EXPECT_EQ(g.Game().Refs().noticeText->Owner().GetComponent<Platform::Text>()->Value(),
                  g.Game().GetLocalizationText("level_refused"));
        g.app.StepFrames(240);
        EXPECT_FLOAT_EQ(notice.Alpha(), 0.0f);
    }
    fs::remove_all(content);
}

// The safe area is set before the level is entered. Text, buttons and cards have to stay inside
// it, while the two gradients still reach the physical edges of the display.
TEST(LevelScene, KeepsItsControlsInsideTheSafeAreaAndTheBarsAtTheEdges) {
    GameLevel g;
    // A notch of 90 pixels on top, a gesture bar of 60 below.
    g.app.Backend().SetSafeArea({0, 60, 540, 1080 - 60 - 90});
    g.Enter(0, 0);
    const auto name = Rows(g.ui->Refs().levelNameText->Owner());
    const auto restart = Rows(g.ui->Refs().restart->Owner());
    const auto card = Rows(g.Card(0).Owner());
    EXPECT_GE(name.first, 90.0f);
    EXPECT_LE(restart.second, 1080.0f - 60.0f);
    EXPECT_LE(card.second, restart.first);
    EXPECT_FLOAT_EQ(Rows(g.ui->Refs().topGradient->Owner()).first, 0.0f);
    EXPECT_FLOAT_EQ(Rows(g.ui->Refs().bottomGradient->Owner()).second, 1080.0f);
}

TEST(LevelScene, TheMapLiesBetweenTheTopBarAndTheHandAtEverySizeTheEditorMakes) {
    struct Screen {
        const char* name;
        float notch, gestureBar;  // cut-outs at the top and the bottom
    };
    for (const Screen screen :
         {Screen{"no cut-outs", 0, 0}, Screen{"a tall notch", 120, 0}, Screen{"a notch and a gesture bar", 90, 60}}) {
        for (const Int2 size : {Int2{3, 3}, Int2{7, 3}, Int2{7, 7}}) {
            SCOPED_TRACE(std::string(screen.name) + ", " + std::to_string(size.x) + " x " + std::to_string(size.y));
            GameLevel g;
            if (screen.notch > 0 || screen.gestureBar > 0)
                g.app.Backend().SetSafeArea({0, screen.gestureBar, 540, 1080 - screen.notch - screen.gestureBar});
            std::vector<std::string> rows(static_cast<std::size_t>(size.y),
                                          std::string(static_cast<std::size_t>(size.x), '.'));
            rows.front().front() = 'S';
            rows.back().back() = 'E';
            g.TestPlay(0, DrawLevel(rows, {"....+...."}));
            g.app.StepFrames(1);
            const Vec2 topLeft = g.ScreenOf({0, 0, 0});
            const Vec2 bottomRight = g.ScreenOf({static_cast<float>(size.x), -static_cast<float>(size.y), 0});
            // The top bar's band of the safe area, the level's name and menu button in it.
            const float barBottom = screen.notch + LevelLayout::TopBarHeight;
            const float handTop = Rows(*g.hand->Refs().content).first;
            EXPECT_GE(topLeft.y, barBottom);
            EXPECT_LE(bottomRight.y, handTop);
            EXPECT_GE(topLeft.x, 0.0f);
            EXPECT_LE(bottomRight.x, 540.0f);
            // Where it fits there, it stays in the middle of the screen, as the shipped levels show it.
            if (screen.notch == 0 && screen.gestureBar == 0) {
                EXPECT_NEAR((topLeft.y + bottomRight.y) / 2, 540.0f, 0.01f);
            }
            // Still square cells a finger can aim at.
            EXPECT_NEAR(bottomRight.x - topLeft.x, (bottomRight.y - topLeft.y) * size.x / size.y, 0.01f);
            EXPECT_GE((bottomRight.y - topLeft.y) / static_cast<float>(size.y), 44.0f);
        }
    }
}

TEST(LevelScene, AWinOpensTheWinMenuOnlyOnceTheWalkHasEndedAndOnlyOnce) {
    GameLevel g;
    g.Enter(0, 0);
    // The shipped 1-1: a card of two positive cells grows both seedlings.
    g.Drag(0, {1.5f, -1.5f});
    EXPECT_TRUE(g.Card(0).Used());
    int walkingFrames = 0;
    bool menuDuringWalk = false;
    for (int i = 0; i < 60 * 20 && (g.manager->IsAnimating() || g.character->IsAnimating() ||
                                    g.manager->PendingGameEndStatus() != GameEndStatus::None);
         ++i) {
        if (g.character->IsAnimating()) {
            ++walkingFrames;
            menuDuringWalk = menuDuringWalk || g.ui->Refs().winMenu->Owner().ActiveSelf();
        }
        g.app.Step();
    }
    EXPECT_GT(walkingFrames, 30);
    EXPECT_FALSE(menuDuringWalk);
    EXPECT_EQ(g.CharacterCell(), (Int2{3, 1}));
    g.app.StepFrames(120);
    EXPECT_TRUE(g.WinShown());
    EXPECT_TRUE(g.ui->Refs().winMenu->Interactable());
    EXPECT_EQ(g.Played("win_menu.ogg"), 1);
    EXPECT_EQ(g.Played("jump.ogg"), 1);
    EXPECT_EQ(g.Played("lose.ogg"), 0);
    EXPECT_TRUE(g.Game().IsLevelComplete(0, 0));
    // Won in one card, as its stored shortest win: the star is lit.
    const auto& refs = g.ui->Refs();
    EXPECT_TRUE(refs.winCardsText->Owner().ActiveInHierarchy());
    EXPECT_EQ(refs.winCardsText->Value(), g.Game().GetLocalizationText("level_win_fewest"));
    EXPECT_EQ(refs.winStar->GetSprite(), refs.fewestStarSprite);

    // Next, through the menu's own button: the following level of the world.
    const Platform::GameObject* next = g.ui->Refs().winMenu->Owner().Find("Panel/Next");
    ASSERT_NE(next, nullptr);
    g.Tap(GameLevel::ScreenOf(*next));
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    EXPECT_EQ(g.Game().CurLevelIndex(), 1);
    g.Bind();
    // The shipped levels have titles in the language tables.
    EXPECT_EQ(g.ui->Refs().levelNameText->Value(), g.Game().GetLocalizationText("level_1_2"));
    EXPECT_NE(g.ui->Refs().levelNameText->Value(), "Key not found");
}

// The win menu measures the win against the level's stored shortest one.
TEST(LevelScene, TheWinMenuSaysHowManyCardsWonAndTheFewestThatCan) {
    GameLevel g;
    g.Enter(0, 0);
    const auto& refs = g.ui->Refs();
    struct Case {
        int played;
        std::optional<int> fewest;
        std::string text;  // empty: no line, no star
        const Platform::Sprite* star;
    };
    const std::string more = g.Game().GetLocalizationText("level_win_cards");
    auto filled = [&more](int a, int b) {
        std::string t = more;
        t.replace(t.find("{0}"), 3, std::to_string(a));
        t.replace(t.find("{1}"), 3, std::to_string(b));
        return t;
    };
    const Case cases[] = {
        {3, 2, filled(3, 2), refs.moreStarSprite},
        {2, 2, g.Game().GetLocalizationText("level_win_fewest"), refs.fewestStarSprite},
        {2, std::nullopt, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        g.ui->SetWinCards(c.played, c.fewest);
        EXPECT_EQ(refs.winCardsText->Owner().ActiveSelf(), !c.text.empty());
        EXPECT_EQ(refs.winStar->Owner().ActiveSelf(), !c.text.empty());
        if (c.text.empty()) continue;
        EXPECT_EQ(refs.winCardsText->Value(), c.text);
        EXPECT_EQ(refs.winStar->GetSprite(), c.star);
    }
}

// A daily puzzle's win panel says the days won in a row that its win makes, under the cards
// against its fewest; a second win the same day keeps the count; a catalogue level has no such line.
TEST(LevelScene, ADailyPuzzlesWinPanelSaysTheDaysWonInARow) {
    GameLevel g;
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    const int today = static_cast<int>(Generator::LocalToday().DaysSinceEpoch());
    struct Case {
        int day;
        const char* language;
        const char* streak;
    };
    const Case cases[] = {
        {today - 1, "English", "1 day in a row"},
        {today, "English", "2 days in a row"},
        {today, "Japanese", "2日連続"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day - today) + " " + c.language);
        g.Game().ToggleLanguage(c.language);
        g.Game().LoadPlayerLevel({0, "2027-01-04", DrawLevel({"S0E"}, {"....+...."}), c.day, 1});
        ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
        g.Bind();
        g.Drag(0, Cell(1, 0));
        ASSERT_TRUE(g.app.StepUntil([&g] { return g.WinShown(); }, 60 * 60));
        const auto& refs = g.ui->Refs();
        EXPECT_TRUE(refs.winStreakText->Owner().ActiveInHierarchy());
        EXPECT_EQ(refs.winStreakText->Value(), c.streak);
        EXPECT_EQ(refs.winCardsText->Value(), g.Game().GetLocalizationText("level_win_fewest"));
    }
    g.Enter(0, 0);
    g.Drag(0, {1.5f, -1.5f});
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.WinShown(); }, 60 * 60));
    EXPECT_FALSE(g.ui->Refs().winStreakText->Owner().ActiveInHierarchy());
}

// The other levels are marked complete without being played. OnCurLevelComplete works on the
// current level, so each of them has to be entered first.
TEST(LevelScene, TheWinThatCompletesAWorldLeavesOnlyNextUnderItsOwnTitle) {
    GameLevel g;
    // Every other level of the third world is done: winning its first completes the world.
    const auto levels = static_cast<int>(g.Game().WorldSettings().Settings().at(2).Levels().size());
    // Starts at 1 to leave level 0 open for the real win below.
    for (int level = 1; level < levels; ++level) {
        g.Enter(2, level);
        g.Game().OnCurLevelComplete();
    }
    // Makes sure that the win to come is the one that completes the world.
    EXPECT_FALSE(g.Game().IsWorldComplete(2));
    g.Enter(2, 0);
    g.Drag(0, Cell(2, 0));  // the shipped 3-1: the plant above the overgrown one grows and blasts it down
    const Platform::GameObject& panel = *g.ui->Refs().winMenu->Owner().Find("Panel");
    // The title and the button are looked up before the win, so that they can be read in the very
    // frame in which the menu first shows.
    const auto& title = *panel.Find("Title")->GetComponent<Framework::LocalizeText>();
    const auto& nextRect = *panel.Find("Next")->GetComponent<Platform::RectTransform>();
    // From the first frame the menu is drawn, not one frame later.
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.WinShown(); }, 60 * 60));
    EXPECT_EQ(title.Key(), "level_win_world_complete");
    EXPECT_EQ(nextRect.AnchoredPosition().x, 0.0f);
    // The same state is checked again a second later, so a layout that is right at first and then
    // replaced would be noticed.
    g.app.StepFrames(60);
    ASSERT_TRUE(g.WinShown());
    EXPECT_TRUE(g.Game().ShowWorldVideoOnNextLoad());
    EXPECT_FALSE(g.ui->Refs().winMenuButton->ActiveSelf());
    EXPECT_FALSE(g.ui->Refs().winRestartButton->ActiveSelf());
    EXPECT_EQ(panel.Find("Title")->GetComponent<Framework::LocalizeText>()->Key(), "level_win_world_complete");
    const Platform::GameObject& next = *panel.Find("Next");
    // With the other two buttons hidden, Next stands in the middle of the display, which is 540
    // pixels wide.
    EXPECT_NEAR(GameLevel::ScreenOf(next).x, 270.0f, 1.0f);
}

TEST(LevelScene, ALossWalksIntoTheTrapThenOpensTheLoseMenu) {
    GameLevel g;
    // The fifth character of a card is its centre cell, so released over Cell(1, 1) the card grows
    // the seedling between the start and the trap. That opens the way to (2, 1), where the walk is
    // expected to end.
    g.TestPlay(0, DrawLevel({"....", "S0T.", "...E"}, {"....+...."}));
    g.Drag(0, Cell(1, 1));
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.CharacterCell(), (Int2{2, 1}));
    // Settle returns three frames after the result was delivered; the menu needs longer to open
    // and accept input.
    g.app.StepFrames(90);
    EXPECT_TRUE(g.LoseShown());
    EXPECT_FALSE(g.WinShown());
    EXPECT_TRUE(g.ui->Refs().loseMenu->Interactable());
    EXPECT_EQ(g.Played("lose.ogg"), 1);
    EXPECT_EQ(g.Played("lose_menu.ogg"), 1);
    EXPECT_FALSE(g.Game().IsLevelComplete(0, 0));

    // The lose menu's restart button: the map as it was, the card back in the hand.
    const Platform::GameObject* restart = g.ui->Refs().loseMenu->Owner().Find("Panel/Restart");
    ASSERT_NE(restart, nullptr);
    g.Tap(GameLevel::ScreenOf(*restart));
    EXPECT_FALSE(g.LoseShown());
    EXPECT_FALSE(g.Card(0).Used());
    // The start is entry 0 and the seedling entry 1, in reading order. The row means x 1, y 1, id
    // 2 for a plant and stage 0, so its growth has been taken back.
    EXPECT_EQ(g.Objects()[1], (std::vector<int>{1, 1, 2, 0}));
}

// What a player wants after walking into a trap is the last card back: the lose menu offers it
// beside restart, and the footer's undo, out of reach behind the menu, does not look ready.
TEST(LevelScene, TheLoseMenusUndoTakesBackTheLosingCardAndTheFoxComesBack) {
    GameLevel g;
    g.TestPlay(0, DrawLevel({"....", "S0T.", "...E"}, {"....+...."}));
    const auto before = g.Objects();
    const Int2 start = g.CharacterCell();
    g.Drag(0, Cell(1, 1));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.LoseShown() && g.ui->Refs().loseMenu->Interactable(); }, 60 * 20));
    auto* footerUndo = g.engine.Scenes().FindFirst<Platform::RepeatButton>();
    ASSERT_NE(footerUndo, nullptr);
    EXPECT_FALSE(footerUndo->Interactable());
    const Platform::GameObject* undo = g.ui->Refs().loseMenu->Owner().Find("Panel/Undo");
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->GetComponent<Platform::Button>()->Interactable());
    g.Tap(GameLevel::ScreenOf(*undo));
    EXPECT_FALSE(g.LoseShown());
    EXPECT_FALSE(g.Card(0).Used());
    EXPECT_EQ(g.Objects(), before);
    EXPECT_EQ(g.CharacterCell(), start);
    g.app.StepFrames(2);
    EXPECT_FALSE(footerUndo->Interactable());  // nothing left to take back
    // Played again elsewhere, the card goes on as any card.
    g.Drag(0, Cell(1, 0));
    EXPECT_TRUE(g.Card(0).Used());
    g.app.StepFrames(2);
    EXPECT_TRUE(footerUndo->Interactable());
}

// Both cards go to the plant at (1, 1). The one at (2, 1) stays a seedling, so the way to the end
// at (3, 1) remains shut and the hand runs out without a win or a loss.
TEST(LevelScene, TheLastCardWithoutAResultHighlightsRestartAndAnUndoTakesItBack) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(Row, {"....+....", "....+...."}));
    g.Drag(0, Cell(1, 1));
    ASSERT_TRUE(g.Settle());
    EXPECT_FALSE(g.RestartHinted());  // a card is left
    g.Drag(1, Cell(1, 1));            // the same seedling again: overgrown, still no way
    ASSERT_TRUE(g.Settle());
    EXPECT_TRUE(g.RestartHinted());
    // The highlighted button uses another sprite, and its rectangle has to take over that sprite's
    // size.
    EXPECT_EQ(g.ui->Refs().restartRect->Size(), g.ui->Refs().hintRestartSprite->PixelSize());
    EXPECT_FALSE(g.WinShown());
    EXPECT_FALSE(g.LoseShown());
    // One undo gives back the last card alone: card 1 returns and card 0 stays played.
    g.Release(Key::Z);
    EXPECT_FALSE(g.RestartHinted());
    EXPECT_FALSE(g.Card(1).Used());
    EXPECT_TRUE(g.Card(0).Used());
}

TEST(LevelScene, UndoTwiceRestoresTheMapAndBothCards) {
    GameLevel g;
    g.TestPlay(0, DrawLevel({"....", "S00.", "...E"}, {"....+....", "....-...."}));
    const auto start = g.Objects();
    g.Drag(0, Cell(1, 1));
    ASSERT_TRUE(g.Settle());
    g.Drag(1, Cell(2, 1));  // shrinks the second seedling away
    ASSERT_TRUE(g.Settle());
    // Without this the comparison after the undos would also pass if the cards had changed
    // nothing.
    EXPECT_NE(g.Objects(), start);
    // Each played card leaves one snapshot, and each undo uses one up.
    EXPECT_EQ(g.manager->SnapshotCount(), 2u);
    g.Release(Key::Z);
    g.Release(Key::Z);
    g.Release(Key::Z);  // nothing left to undo
    EXPECT_EQ(g.Objects(), start);
    EXPECT_FALSE(g.Card(0).Used());
    EXPECT_FALSE(g.Card(1).Used());
    // Both playable again.
    g.Drag(1, Cell(1, 1));
    EXPECT_TRUE(g.Card(1).Used());
}

// A new game is built for each of the two ways, so the second run owes nothing to the first.
TEST(LevelScene, RestartByKeyAndByTheFooterButtonRebuildsTheLevel) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "footer button" : "key R");
        GameLevel g;
        g.Enter(0, 0);
        const auto start = g.Objects();
        const std::size_t decorations = g.manager->Refs().backgroundObjRoot->ChildCount();
        // A card that misses the seedlings' row: played, no result.
        g.Drag(0, Cell(1, 0));
        ASSERT_TRUE(g.Settle());
        // Shows that there is something to restart; a card that had gone back to the hand would
        // make the checks below pass by themselves.
        ASSERT_TRUE(g.Card(0).Used());
        if (byButton)
            g.Tap(GameLevel::ScreenOf(g.ui->Refs().restart->Owner()));
        else
            g.Release(Key::R);
        g.app.Step();
        EXPECT_EQ(g.Objects(), start);
        EXPECT_FALSE(g.Card(0).Used());
        // The count is zero although an undo right after a restart can still bring the position
        // back; AnUndoRightAfterARestartBringsThePositionBack covers that.
        EXPECT_EQ(g.manager->SnapshotCount(), 0u);
        EXPECT_EQ(g.CharacterCell(), (Int2{0, 1}));
        // A rebuild that added the decorations again without removing the old ones would raise
        // this number.
        EXPECT_EQ(g.manager->Refs().backgroundObjRoot->ChildCount(), decorations);
        EXPECT_FALSE(g.RestartHinted());
    }
}

TEST(LevelScene, RAndZAreIgnoredWhileTheCharacterWalks) {
    GameLevel g;
    g.Enter(0, 0);
    g.Drag(0, {1.5f, -1.5f});
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.character->IsAnimating(); }, 600));
    // Taken after the growth and before the keys, so either a restart or an undo would show as a
    // difference.
    const auto grown = g.Objects();
    g.Release(Key::R);
    g.Release(Key::Z);
    EXPECT_TRUE(g.character->IsAnimating());
    EXPECT_EQ(g.Objects(), grown);
    EXPECT_TRUE(g.Card(0).Used());
    // The snapshot of the played card is still there: the ignored undo has not used it up.
    EXPECT_EQ(g.manager->SnapshotCount(), 1u);
    ASSERT_TRUE(g.Settle());
    g.app.StepFrames(60);
    EXPECT_TRUE(g.WinShown());
}

// The fixed hint and the pages are handed over separately and live under separate roots, which is
// why closing the pages must leave the hint visible.
TEST(LevelScene, TheTutorialPagesTurnAndCloseThroughTheirButtonsAndTheFixedHintStays) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(Row, {"....+...."}), "tutorial/stairs", {"tutorial/drag", "tutorial/turn"});
    const auto& refs = g.ui->Refs();
    ASSERT_EQ(refs.staticTutorialContentRoot->ChildCount(), 1u);
    const Platform::GameObject& hint = refs.staticTutorialContentRoot->Child(0);
    EXPECT_TRUE(hint.ActiveInHierarchy());
    EXPECT_EQ(hint.GetComponentInChildren<Framework::LocalizeText>()->Key(), "tutorial_stairs");
    const auto& pages = g.ui->TutorialContents();
    ASSERT_EQ(pages.size(), 2u);
    auto visible = [](const Platform::GameObject* o) { return o->ActiveInHierarchy(); };
    struct Expect {
        bool page0, page1, prev, next, close;
    };
    auto check = [&](const Expect& e) {
        EXPECT_EQ(visible(pages[0]), e.page0);
        EXPECT_EQ(visible(pages[1]), e.page1);
        EXPECT_EQ(refs.prevTutorialButton->ActiveSelf(), e.prev);
        EXPECT_EQ(refs.nextTutorialButton->ActiveSelf(), e.next);
        EXPECT_EQ(refs.closeTutorialButton->ActiveSelf(), e.close);
    };
    // The first page offers only next, the last one previous and close. With two pages, closing is
    // therefore possible only after turning once.
    check({true, false, false, true, false});
    g.Tap(GameLevel::ScreenOf(*refs.nextTutorialButton));
    check({false, true, true, false, true});
    g.Tap(GameLevel::ScreenOf(*refs.prevTutorialButton));
    check({true, false, false, true, false});
    g.Tap(GameLevel::ScreenOf(*refs.nextTutorialButton));
    g.Tap(GameLevel::ScreenOf(*refs.closeTutorialButton));
    EXPECT_EQ(refs.tutorialCanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(refs.prevTutorialButton->ActiveSelf() || refs.nextTutorialButton->ActiveSelf() ||
                 refs.closeTutorialButton->ActiveSelf());
    EXPECT_TRUE(hint.ActiveInHierarchy());
    // The tutorial does not keep the cards from being played.
    g.Drag(0, Cell(1, 1));
    EXPECT_TRUE(g.Card(0).Used());
}

// The shipped 1-1 is won with one card: its last pages, and the rule on them, are still read after it.
TEST(LevelScene, TheTutorialCountsItsPagesAndStaysReadableOverTheWinMenu) {
    GameLevel g;
    g.Enter(0, 0);
    const auto& refs = g.ui->Refs();
    ASSERT_EQ(g.ui->TutorialContents().size(), 3u);
    const Platform::GameObject& pill = *refs.tutorialPageCount->Owner().Parent();
    EXPECT_TRUE(pill.ActiveInHierarchy());
    EXPECT_EQ(refs.tutorialPageCount->Value(), "1 / 3");
    g.Drag(0, {1.5f, -1.5f});
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.WinShown() && g.ui->Refs().winMenu->Interactable(); }, 60 * 20));
    // The count is drawn between the box and the menu's ribbon, never over the ribbon's title.
    auto rows = [](const Platform::GameObject& o) {
        const auto c = Platform::RequireRectTransform(const_cast<Platform::GameObject&>(o)).ScreenCorners();
        return std::pair{std::min({c[0].y, c[1].y, c[2].y, c[3].y}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
    };
    for (const Platform::CanvasGroup* menu : {refs.winMenu, refs.loseMenu}) {
        const Platform::GameObject* title = menu->Owner().Find("Panel/Title");
        ASSERT_NE(title, nullptr);
        const auto [pillTop, pillBottom] = rows(pill);
        const auto [titleTop, titleBottom] = rows(*title);
        EXPECT_TRUE(pillBottom + 4 <= titleTop || titleBottom + 4 <= pillTop)
            << "count " << pillTop << ".." << pillBottom << ", ribbon " << titleTop - 4 << ".." << titleBottom + 4;
    }
    for (const char* shown : {"2 / 3", "3 / 3"}) {
        g.Tap(GameLevel::ScreenOf(*refs.nextTutorialButton));
        EXPECT_EQ(refs.tutorialPageCount->Value(), shown);
    }
    EXPECT_EQ(g.ui->CurTutorialContent(), 2);
    EXPECT_TRUE(g.ui->TutorialContents()[2]->ActiveInHierarchy());
    g.Tap(GameLevel::ScreenOf(*refs.closeTutorialButton));
    EXPECT_FALSE(pill.ActiveInHierarchy());
    // The win menu was never covered for good: its buttons still answer.
    EXPECT_TRUE(g.WinShown());
    EXPECT_EQ(g.Game().CurLevelIndex(), 0);
}

TEST(LevelScene, ALiftedCardLetsThePreviewShowThroughAndATapTurnsIt) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(Row, {"++......."}));
    const Platform::GameObject* face = g.Card(0).Owner().Find("Face");
    ASSERT_NE(face, nullptr);
    g.Tap(GameLevel::ScreenOf(g.Card(0).Owner()));
    // One tap is a quarter turn.
    EXPECT_EQ(g.Card(0).CurAngle(), 90);
    const Vec2 from = GameLevel::ScreenOf(g.Card(0).Owner());
    // The pointer is driven step by step because Drag would also release it, and the state to
    // check exists only while the card is held.
    g.app.Backend().PointerDown(from);
    g.app.Step();
    g.app.Backend().PointerMove(g.ScreenOf(Cell(1, 1)));
    g.app.StepFrames(2);
    const auto* preview = g.manager->Refs().runeCardManager->Refs().indicator;
    EXPECT_TRUE(preview->IsShowing());
    EXPECT_FALSE(face->ActiveSelf());
    // While lifted, the face is hidden and the cells are drawn translucent, so the preview on the
    // map can be seen through the card.
    EXPECT_FLOAT_EQ(g.Card(0).ActiveCells()[0]->GetColor().a, CardLift::LiftedCellAlpha);
    g.app.Backend().PointerUp(g.ScreenOf(Cell(1, 1)));
    g.app.StepFrames(2);
    EXPECT_TRUE(face->ActiveSelf());
    EXPECT_FALSE(preview->IsShowing());
}

// The counts run from the start of the game and are not reset, so each expected number includes
// the sounds of the steps before it.
TEST(LevelScene, TurningLiftingAndEveryButtonAreHeard) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(Row, {"++.......", "....+...."}), "", {"tutorial/drag", "tutorial/turn"});
    const auto& refs = g.ui->Refs();
    g.Tap(GameLevel::ScreenOf(g.Card(0).Owner()));
    EXPECT_EQ(g.Played("card_turn.ogg"), 1);
    EXPECT_EQ(g.Played("card_pick.ogg"), 0);
    // A drag that lifts the card and puts it back unplayed still lifted it once, and turns nothing.
    g.Drag(0, {1.5f, 3.0f});
    EXPECT_FALSE(g.Card(0).Used());
    EXPECT_EQ(g.Played("card_pick.ogg"), 1);
    EXPECT_EQ(g.Played("card_turn.ogg"), 1);
    // The centre cell lands on the empty row above the seedlings: the card is played, but no end
    // menu comes up to cover the buttons tapped next.
    g.Drag(1, Cell(1, 0));
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Played("card_pick.ogg"), 2);
    EXPECT_EQ(g.Played("click.ogg"), 0);
    g.Tap(GameLevel::ScreenOf(*refs.nextTutorialButton));
    g.Tap(GameLevel::ScreenOf(*refs.closeTutorialButton));
    g.Tap(GameLevel::ScreenOf(refs.restart->Owner()));
    // Next, close and restart make three clicks; the zero before them shows that handling cards
    // does not count as one.
    EXPECT_EQ(g.Played("click.ogg"), 3);
}

}  // namespace
}  // namespace Fennick::Scenes::Testing

namespace Fennick::Scenes::Testing {
namespace {

using Platform::Key;

// A level of three single-cell cards: each grows or shrinks one plant, none wins alone.
const std::vector<std::string> ThreePlants = {"......", "S000.E", "......"};
// Cards 0 and 1 grow and card 2 shrinks, each through its centre cell, so the cell a card is
// released over names the plant it changes.
const std::vector<std::string> ThreeCards = {"....+....", "....+....", "....-...."};

// An undo is compared right away, but after a redo the test waits with Settle, since the card is
// played anew and its rule has to run to the end.
TEST(LevelAids, RedoReplaysTheUndoneCardAndANewCardClearsIt) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(ThreePlants, ThreeCards));
    g.Drag(0, Cell(1, 1));
    ASSERT_TRUE(g.Settle());
    g.Drag(1, Cell(2, 1));
    ASSERT_TRUE(g.Settle());
    const auto played = g.Objects();
    g.Release(Key::Z);
    EXPECT_NE(g.Objects(), played);
    EXPECT_TRUE(g.manager->CanRedo());
    g.Release(Key::Y);
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Objects(), played);
    EXPECT_TRUE(g.Card(1).Used());
    EXPECT_FALSE(g.manager->CanRedo());
    // Ctrl+Shift+Z redoes too; a card played after an undo leaves nothing to redo.
    g.Release(Key::Z);
    // Sent through the backend directly because Release of the fixture passes no modifiers; Z
    // without them would undo.
    g.app.Backend().ReleaseKey(Key::Z, Platform::Ctrl | Platform::Shift);
    g.app.Step();
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Objects(), played);
    g.Release(Key::Z);
    g.Drag(2, Cell(3, 1));
    ASSERT_TRUE(g.Settle());
    EXPECT_FALSE(g.manager->CanRedo());
    // With nothing to redo, Y must leave everything alone, so card 1, undone before card 2 was
    // played, stays in the hand.
    g.Release(Key::Y);
    ASSERT_TRUE(g.Settle());
    EXPECT_FALSE(g.Card(1).Used());
}

TEST(LevelAids, RedoBringsBackEveryUndoneCardInTurn) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(ThreePlants, ThreeCards));
    g.Drag(0, Cell(1, 1));
    ASSERT_TRUE(g.Settle());
    const auto first = g.Objects();
    g.Drag(1, Cell(2, 1));
    ASSERT_TRUE(g.Settle());
    const auto both = g.Objects();
    g.Release(Key::Z);
    g.Release(Key::Z);
    EXPECT_FALSE(g.Card(0).Used());
    // The first redo leaves the second to do.
    g.Release(Key::Y);
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Objects(), first);
    EXPECT_TRUE(g.manager->CanRedo());
    g.Release(Key::Y);
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Objects(), both);
    EXPECT_TRUE(g.Card(1).Used());
    EXPECT_FALSE(g.manager->CanRedo());
}

TEST(LevelAids, AnUndoRightAfterARestartBringsThePositionBack) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(ThreePlants, ThreeCards));
    const auto start = g.Objects();
    g.Drag(0, Cell(1, 1));
    ASSERT_TRUE(g.Settle());
    g.Drag(2, Cell(2, 1));
    ASSERT_TRUE(g.Settle());
    const auto played = g.Objects();
    g.Release(Key::R);
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Objects(), start);
    g.Release(Key::Z);
    EXPECT_EQ(g.Objects(), played);
    EXPECT_TRUE(g.Card(0).Used());
    EXPECT_FALSE(g.Card(1).Used());
    EXPECT_TRUE(g.Card(2).Used());
    // And the cards before it undo one by one as before.
    g.Release(Key::Z);
    g.Release(Key::Z);
    EXPECT_EQ(g.Objects(), start);
    EXPECT_FALSE(g.manager->CanUndo());
    // A hand spent without a result, brought back by the undo: restart is hinted again.
    for (int card = 0; card < 3; ++card) {
        g.Drag(card, Cell(1 + card, 1));
        ASSERT_TRUE(g.Settle());
    }
    EXPECT_TRUE(g.RestartHinted());
    g.Release(Key::R);
    ASSERT_TRUE(g.Settle());
    EXPECT_FALSE(g.RestartHinted());
    g.Release(Key::Z);
    EXPECT_TRUE(g.RestartHinted());
}

// The hold is measured in frames of 1/60 s, the frame of the press included: 1 + 20 frames are
// 0.35 s, 6 more make 0.45 s and 9 more 0.6 s. The first repeat falls between the first two, the
// second repeat before the last.
TEST(LevelAids, TheUndoButtonRepeatsWhileHeldAfterAFirstDelay) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(ThreePlants, ThreeCards));
    for (int card = 0; card < 3; ++card) {
        g.Drag(card, Cell(1 + card, 1));
        ASSERT_TRUE(g.Settle());
    }
    ASSERT_EQ(g.manager->SnapshotCount(), 3u);
    auto* undo = g.engine.Scenes().FindFirst<Platform::RepeatButton>();
    ASSERT_NE(undo, nullptr);
    // The search above returns the first repeating button of the scenes, so the name confirms that
    // it is the right one.
    EXPECT_EQ(undo->Owner().Name(), "Undo");
    const Vec2 at = GameLevel::ScreenOf(undo->Owner());
    g.app.Backend().PointerDown(at);
    g.app.Step();
    EXPECT_EQ(g.manager->SnapshotCount(), 2u);  // at once
    g.app.StepFrames(20);                       // 0.35 s held
    EXPECT_EQ(g.manager->SnapshotCount(), 2u);
    g.app.StepFrames(6);  // past 0.4 s
    EXPECT_EQ(g.manager->SnapshotCount(), 1u);
    g.app.StepFrames(9);  // 0.15 s later
    EXPECT_EQ(g.manager->SnapshotCount(), 0u);
    g.app.Backend().PointerUp(at);
    g.app.Step();
}

TEST(LevelAids, TheUndoAndRedoButtonsAreGreyedWhileTheyHaveNothingToDo) {
    GameLevel g;
    g.TestPlay(0, DrawLevel(ThreePlants, ThreeCards));
    auto* undo = g.engine.Scenes().FindFirst<Platform::RepeatButton>();
    Platform::Button* redo = nullptr;
    for (Platform::Button* b : g.engine.Scenes().FindAll<Platform::Button>())
        if (b->Owner().Name() == "Redo") redo = b;
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    g.app.Step();
    EXPECT_FALSE(undo->IsInteractable()) << "nothing played yet";
    EXPECT_FALSE(redo->IsInteractable());
    g.Drag(0, Cell(1, 1));
    ASSERT_TRUE(g.Settle());
    EXPECT_TRUE(undo->IsInteractable());
    EXPECT_FALSE(redo->IsInteractable());
    g.Tap(GameLevel::ScreenOf(undo->Owner()));
    g.app.Step();
    EXPECT_FALSE(g.Card(0).Used());
    EXPECT_FALSE(undo->IsInteractable());
    EXPECT_TRUE(redo->IsInteractable());
    g.Tap(GameLevel::ScreenOf(redo->Owner()));
    ASSERT_TRUE(g.Settle());
    EXPECT_TRUE(g.Card(0).Used());
    EXPECT_TRUE(undo->IsInteractable());
    EXPECT_FALSE(redo->IsInteractable());
}

TEST(LevelAids, TheHintShowsTheNextCardOfAShortestSolutionAndFollowingItWins) {
    GameLevel g;
    // Both seedlings must grow: the second card covers both once turned a quarter.
    g.TestPlay(0, DrawLevel({"....", "S00E", "...."}, {"....+....", ".+..+...."}));
    const auto start = g.Objects();
    for (int hints = 0; hints < 3 && !g.WinShown(); ++hints) {
        g.Release(Key::H);
        g.manager->WaitForHint();
        ASSERT_TRUE(g.app.StepUntil([&g] { return !g.manager->HintSearching(); }, 120));
        ASSERT_TRUE(g.manager->LastHint().has_value());
        const Level::CardMove hint = *g.manager->LastHint();
        EXPECT_TRUE(g.hand->Refs().indicator->IsShowing());
        EXPECT_EQ(g.Objects(), start) << "a hint plays nothing";
        // Followed as a player would: the named card turned by taps, then released on the place.
        Level::Rune::RuneCard& card = g.Card(hint.card);
        for (int taps = 0; taps < 4 && card.CurAngle() != hint.angle; ++taps) g.Tap(GameLevel::ScreenOf(card.Owner()));
        g.Drag(hint.card, Vec3{hint.point.x, hint.point.y, 0});
        ASSERT_TRUE(g.Settle());
    }
    EXPECT_TRUE(g.WinShown());
    EXPECT_EQ(g.manager->SnapshotCount(), 1u) << "the shortest way is one card";
}

// The lit cells alone do not say which card or which turn: a copy of the card turns to the hint's
// angle and travels over the place, at the map's cell size, then goes back and is gone.
TEST(LevelAids, TheHintsCardTurnsAndTravelsToItsPlaceThenGoesBack) {
    GameLevel g;
    g.TestPlay(0, DrawLevel({"....", "S00E", "...."}, {"....+....", ".+..+...."}));
    g.Release(Key::H);
    g.manager->WaitForHint();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.manager->HintSearching(); }, 120));
    ASSERT_TRUE(g.manager->LastHint().has_value());
    const Level::CardMove hint = *g.manager->LastHint();
    Level::Rune::RuneCard& card = g.Card(hint.card);
    const Vec2 home = GameLevel::ScreenOf(card.Owner());
    const float turn = static_cast<float>(((hint.angle - card.CurAngle()) % 360 + 360) % 360);
    ASSERT_GT(turn, 0.0f) << "the level's one-card win needs the card turned";
    const Vec3 placeOnScreen = g.Game().MainCamera()->WorldToScreenPoint({hint.point.x, hint.point.y, 0});
    const Vec2 place{placeOnScreen.x, placeOnScreen.y};
    bool turned = false, there = false;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        auto* ghost = g.engine.Scenes().FindFirst<Level::HintGhost>();
        if (ghost == nullptr) break;
        EXPECT_FALSE(ghost->Owner().GetComponent<Platform::CanvasGroup>()->BlocksRaycasts());
        turned = turned || ghost->Turn() == turn;
        const Vec2 at = GameLevel::ScreenOf(ghost->Owner());
        if ((at - place).Magnitude() < 2.0f && ghost->Owner().LocalScale().x == card.DragScale()) {
            there = true;
            EXPECT_EQ(ghost->Turn(), turn);
        }
        g.app.Step();
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(there);
    EXPECT_EQ(g.engine.Scenes().FindFirst<Level::HintGhost>(), nullptr) << "gone after its way back";
    // The card itself never moved or turned.
    EXPECT_EQ(card.CurAngle(), 0);
    EXPECT_LT((GameLevel::ScreenOf(card.Owner()) - home).Magnitude(), 0.5f);
    EXPECT_FALSE(card.Used());
}

TEST(LevelAids, ALevelIsWonWithTheKeyboardAlone) {
    GameLevel g;
    g.TestPlay(0, DrawLevel({"....", "S00E", "...."}, {"....+....", ".+..+...."}));
    const auto start = g.Objects();
    // Lifted and put back: nothing played.
    g.Release(Key::Num1);
    EXPECT_TRUE(g.Card(0).IsDragging());
    EXPECT_TRUE(g.hand->Refs().indicator->IsShowing());
    g.Release(Key::Backspace);
    ASSERT_TRUE(g.Settle());
    EXPECT_FALSE(g.Card(0).Used());
    EXPECT_EQ(g.Objects(), start);
    // The second card turned a quarter lies across both seedlings.
    g.Release(Key::Num2);
    g.Release(Key::Space);
    EXPECT_EQ(g.Card(1).CurAngle(), 90);
    EXPECT_TRUE(g.Card(1).IsDragging());
    // The two steps are opposite, so the card is back over the column where it started when Enter
    // releases it. The test names no cell; the win depends on the place that lifting by key gives
    // the card.
    g.Release(Key::Left);
    g.Release(Key::Right);
    g.Release(Key::Enter);
    ASSERT_TRUE(g.Settle());
    EXPECT_TRUE(g.Card(1).Used());
    EXPECT_TRUE(g.WinShown());
}

TEST(LevelAids, TheArrowsMoveTheLiftedCardACellAtATimeAndStopAtTheMapsEdge) {
    GameLevel g;
    g.TestPlay(0, DrawLevel({"....", "S00E", "...."}, {"....+...."}));
    g.Release(Key::Num1);
    const Platform::GameObject& preview = g.hand->Refs().indicator->Owner();
    // Lifted over the middle cell (2, 1); each key then one cell, up to the edge and no further.
    const std::vector<std::pair<Key, Vec2>> steps = {
        {Key::Up, {2.5f, -0.5f}},    {Key::Up, {2.5f, -0.5f}},   {Key::Down, {2.5f, -1.5f}}, {Key::Down, {2.5f, -2.5f}},
        {Key::Down, {2.5f, -2.5f}},  {Key::Left, {1.5f, -2.5f}}, {Key::Left, {0.5f, -2.5f}}, {Key::Left, {0.5f, -2.5f}},
        {Key::Right, {1.5f, -2.5f}}, {Key::Up, {1.5f, -1.5f}},
    };
    EXPECT_EQ(preview.WorldPosition().x, 2.5f);
    EXPECT_EQ(preview.WorldPosition().y, -1.5f);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        g.Release(steps[i].first);
        EXPECT_EQ(preview.WorldPosition().x, steps[i].second.x);
        EXPECT_EQ(preview.WorldPosition().y, steps[i].second.y);
    }
    // Played where it stands: the first seedling grows.
    g.Release(Key::Enter);
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.manager->ObjMapEditor()->GetObjByMapCoord({1, 1})->Stage(), 1);
}

TEST(LevelAids, AHintWithNoWayToWinSaysSo) {
    GameLevel g;
    g.TestPlay(0, DrawLevel({"....", "S00E", "...."}, {"....-...."}));
    g.Release(Key::H);
    g.manager->WaitForHint();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.manager->HintSearching(); }, 120));
    EXPECT_FALSE(g.manager->LastHint().has_value());
    EXPECT_FALSE(g.hand->Refs().indicator->IsShowing());
    g.app.StepFrames(30);
    EXPECT_FLOAT_EQ(g.Game().Refs().notice->Alpha(), 1.0f);
    EXPECT_EQ(g.Game().Refs().noticeText->Owner().GetComponent<Platform::Text>()->Value(),
              g.Game().GetLocalizationText("hint_none"));
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
