// The level manager with real cards dragged through pointer events: the turn in its order, the
// walk and the end menu shown once after it, undo, restart, the keys refused while walking, the
// restart hint, and the level read from its catalogue entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_play/level_camera.h"
#include "level_scene_fixture.h"
#include "platform/render/camera.h"
#include "platform/scene_wiring.h"

namespace Fennick::Level {
namespace {

using Testing::DrawnLevel;
using Testing::Grow;
using Testing::LevelScene;
using Key = Platform::Key;
using Objects = std::vector<std::array<int, 4>>;

// Plays levels in a headless scene through card drags and key releases, and checks the map, the
// fox, the hand and the menus after given numbers of frames. LevelScene supplies the scene: Start
// sets up a drawn level and steps one frame, Play drags a card over a cell, and StepUntil waits
// for a state up to a limit. A turn passes from the manager's own animation to the fox's walk and
// then to the end menu, so the tests watch both IsAnimating flags. Completed looks a level's uid
// up in the player's save, which a win changes and a loss does not.
bool Completed(const LevelScene& f, int uid) {
    const auto& done = f.Game().PlayerSave().CompletedLevels();
    return std::find(done.begin(), done.end(), uid) != done.end();
}

TEST(LevelManager, AWinningCardRunsTheRuleThenTheWalkAndOpensTheWinMenuOnceAfterIt) {
    for (const bool completesWorld : {false, true}) {
        SCOPED_TRACE(completesWorld);
        LevelScene f(completesWorld);
        // A closed stair between the start and the end; the card grows the plant below it.
        f.Start(DrawnLevel({"S/E", ".0."}, {Grow(), Grow()}));
        EXPECT_EQ(f.character->Owner().WorldPosition(), (Vec3{0.5f, -0.5f, 0.0f}));

        // The card's one rune is in its middle cell, so the drop on (1, 1) raises the plant there
        // from stage 0 to 1 and leaves its neighbours alone.
        f.Play(0, {1, 1});
        EXPECT_TRUE(f.CardAt(0).Used());
        EXPECT_EQ(f.manager->SnapshotCount(), 1u);
        EXPECT_EQ(f.manager->ObjMapEditor()->GetObjByMapCoord({1, 1})->Stage(), 1);
        // The stair opens: while it moves nothing may be played.
        EXPECT_TRUE(f.manager->IsAnimating());
        EXPECT_FALSE(f.Idle());
        ASSERT_TRUE(f.app.StepUntil([&] { return f.character->IsAnimating(); }, 120));
        EXPECT_FALSE(f.manager->IsAnimating());
        EXPECT_EQ(f.manager->ObjMapEditor()->GetObjByMapCoord({1, 0})->Stage(), 1);

        // Walking: no menu, nothing recorded yet.
        ASSERT_TRUE(f.app.StepUntil([&] { return !f.character->IsAnimating(); }, 600));
        EXPECT_EQ(f.character->Owner().WorldPosition(), (Vec3{2.5f, -0.5f, 0.0f}));
        EXPECT_FALSE(f.WinMenuShown());
        EXPECT_FALSE(Completed(f, 11));
        // The fox stopped in the frame just run. The manager records the level and opens the menu
        // in the next one, which is why both checks above still expect false.
        f.app.Step();
        EXPECT_TRUE(f.WinMenuShown());
        EXPECT_TRUE(Completed(f, 11));
        // Read after the level was recorded: winning the only level completes the world.
        EXPECT_EQ(f.ui->Refs().winMenuButton->ActiveSelf(), !completesWorld);
        f.app.StepFrames(120);
        // Still 1 after 120 more frames: the menu opens when the walk ends and not again on the
        // idle frames after it.
        EXPECT_EQ(f.MenuSounds("win_menu"), 1);
        EXPECT_FALSE(f.LoseMenuShown());
    }
}

TEST(LevelManager, ALosingCardWalksIntoTheTrapAndOpensTheLoseMenu) {
    LevelScene f;
    f.Start(DrawnLevel({"S0E", ".T."}, {Grow()}));
    f.Play(0, {1, 0});
    ASSERT_TRUE(f.app.StepUntil([&] { return f.LoseMenuShown(); }, 600));
    // The grown plant at (1, 0) touches both the end at (2, 0) and the trap at (1, 1), and the
    // trap decides. Its centre is x + 0.5 = 1.5 and -(y + 0.5) = -1.5.
    EXPECT_EQ(f.character->Owner().WorldPosition(), (Vec3{1.5f, -1.5f, 0.0f}));
    EXPECT_FALSE(f.WinMenuShown());
    EXPECT_FALSE(Completed(f, 11));
    f.app.StepFrames(60);
    EXPECT_EQ(f.MenuSounds("lose_menu"), 1);
}

TEST(LevelManager, TheRestartHintComesWithTheLastCardWithoutAResultAndAnUndoTakesItBack) {
    LevelScene f;
    f.Start(DrawnLevel({"S00E"}, {Grow(), Grow()}));
    const Objects before = f.Objects();
    f.Play(0, {1, 0});
    ASSERT_TRUE(f.SettleUntilIdle());
    EXPECT_FALSE(f.RestartHinted());  // a card is left
    const Objects afterFirst = f.Objects();
    f.Play(1, {1, 0});  // grows the first plant again: still no route
    ASSERT_TRUE(f.SettleUntilIdle());
    EXPECT_FALSE(f.character->IsAnimating());
    EXPECT_TRUE(f.RestartHinted());
    EXPECT_EQ(f.ui->Refs().restartRect->LocalScale(), (Vec3{1.1f, 1.1f, 1.1f}));

    // One press takes back one card: this one restores the map as the first card left it, the next
    // one the opening map.
    f.Release(Key::Z);
    EXPECT_FALSE(f.RestartHinted());
    EXPECT_FALSE(f.CardAt(1).Used());
    EXPECT_EQ(f.Objects(), afterFirst);
    f.Release(Key::Z);
    EXPECT_EQ(f.Objects(), before);
    EXPECT_FALSE(f.CardAt(0).Used());
    EXPECT_EQ(f.manager->SnapshotCount(), 0u);
    f.Release(Key::Z);  // nothing left to undo
    EXPECT_EQ(f.Objects(), before);

    // Both cards play again.
    f.Play(1, {1, 0});
    // The cards go in the opposite order to before and on different plants, so both plants reach
    // stage 1 and the row opens.
    f.Play(0, {2, 0});
    ASSERT_TRUE(f.app.StepUntil([&] { return f.WinMenuShown(); }, 600));
}

TEST(LevelManager, RestartBringsBackTheMapCardsDecorationsAndTheFoxOnTheStart) {
    LevelScene f;
    f.Start(DrawnLevel({"S00E", "...."}, {Grow(), Grow(), Grow()}));
    const Objects before = f.Objects();
    f.Play(0, {1, 0});
    f.SettleUntilIdle();
    f.Play(1, {2, 0});
    ASSERT_TRUE(f.app.StepUntil([&] { return f.WinMenuShown(); }, 600));
    EXPECT_EQ(f.character->Owner().WorldPosition(), (Vec3{3.5f, -0.5f, 0.0f}));

    f.Release(Key::R);
    EXPECT_EQ(f.Objects(), before);
    EXPECT_EQ(f.manager->SnapshotCount(), 0u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(f.CardAt(i).Used());
    // DrawnLevel gives one decoration; a count of 2 would mean the restart built the new one
    // beside the old.
    EXPECT_EQ(f.manager->Refs().backgroundObjRoot->ChildCount(), 1u);
    EXPECT_EQ(f.character->Owner().WorldPosition(), (Vec3{0.5f, -0.5f, 0.0f}));
    EXPECT_FALSE(f.WinMenuShown());
    EXPECT_EQ(f.manager->ObjMapEditor()->MapSize(), (Int2{4, 2}));
    EXPECT_EQ(f.mapSize.Value(), (Vec2{4, 2}));
    // The level plays again from the start.
    f.Play(2, {1, 0});
    // Only the first plant has grown. The one at (2, 0) is back at stage 0 and keeps the route
    // closed, so the fox must stay.
    f.SettleUntilIdle();
    EXPECT_FALSE(f.character->IsAnimating());
}

TEST(LevelManager, RestartAndUndoAreRefusedWhileTheFoxWalks) {
    LevelScene f;
    f.Start(DrawnLevel({"S0...E"}, {Grow()}));
    // An open lane after the plant: a long walk.
    f.manager->ObjMapEditor()->Place(Int2{2, 0}, Testing::PlantId, 1);
    // These plants are placed already at stage 1, so (1, 0) is the one closed cell and the card
    // opens a walk of five cells, long enough to press keys during it.
    f.manager->ObjMapEditor()->Place(Int2{3, 0}, Testing::PlantId, 1);
    f.manager->ObjMapEditor()->Place(Int2{4, 0}, Testing::PlantId, 1);
    f.Play(0, {1, 0});
    ASSERT_TRUE(f.app.StepUntil([&] { return f.character->IsAnimating(); }, 120));
    const Objects walking = f.Objects();
    // Past the jump, on the way.
    ASSERT_TRUE(f.app.StepUntil([&] { return f.character->Owner().WorldPosition().x > 2.0f; }, 300));
    f.Release(Key::Z);
    f.Release(Key::R);
    EXPECT_TRUE(f.character->IsAnimating());
    EXPECT_EQ(f.Objects(), walking);
    // An undo would have dropped the count to 0, and a restart would have put the fox back at x =
    // 0.5.
    EXPECT_EQ(f.manager->SnapshotCount(), 1u);
    EXPECT_TRUE(f.CardAt(0).Used());
    EXPECT_GT(f.character->Owner().WorldPosition().x, 2.0f);
    ASSERT_TRUE(f.app.StepUntil([&] { return f.WinMenuShown(); }, 600));
}

TEST(LevelManager, AMapWithARouteAlreadyIsEvaluatedOnlyOnSOrAfterACard) {
    LevelScene f;
    f.Start(DrawnLevel({"SE"}, {}));
    f.app.StepFrames(30);
    EXPECT_FALSE(f.character->IsAnimating());
    EXPECT_FALSE(f.WinMenuShown());
    f.Release(Key::S);
    EXPECT_TRUE(f.character->IsAnimating());
    ASSERT_TRUE(f.app.StepUntil([&] { return f.WinMenuShown(); }, 600));
}

TEST(LevelManager, TheFirstInitReadsTheLevelFileAndSetsUpTheScene) {
    LevelScene f;
    const auto& world = f.World();
    f.manager->Init(world, world.Levels().at(0));
    f.app.Step();
    ASSERT_TRUE(f.manager->Initialized());
    EXPECT_EQ(f.manager->MapSize(), (Int2{4, 3}));
    EXPECT_EQ(f.ui->Refs().levelNameText->Value(), "1-1");
    // Indexed [y][x]: on the 4 x 3 map this is the last column of the last row.
    EXPECT_EQ(f.manager->TileMapEditor()->TileId()[2][3], 1);
    EXPECT_EQ(f.character->Owner().WorldPosition(), (Vec3{0.5f, -1.5f, 0.0f}));
    // Background and camera both sit on the map's centre, (4 / 2, -3 / 2) = (2, -1.5), as world y
    // falls while map y grows.
    EXPECT_EQ(f.manager->Refs().background->WorldPosition(), (Vec3{2.0f, -1.5f, 0.0f}));
    EXPECT_EQ(f.manager->Refs().backgroundSpriteRenderer->GetSprite()->path, "art/backgrounds/w1.svg");
    EXPECT_EQ(f.camera->Position(), (Vec3{2.0f, -1.5f, -10.0f}));
    EXPECT_EQ(f.camera->OrthographicSize(), 5.0f);
    EXPECT_EQ(f.hand->Cards().size(), 1u);
    const auto* music = f.manager->Refs().bgmAudioSource;
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->Clip()->name, "world1_meadow");
    EXPECT_EQ(f.mapSize.Value(), (Vec2{4, 3}));
}

TEST(LevelManager, TheWorldsRuleAnswersTheTurnTheBaseRuleAtOnceTheStairRuleOnTheNextFrame) {
    for (const bool stairRule : {true, false}) {
        SCOPED_TRACE(stairRule);
        LevelScene f;
        Framework::WorldSetting noRule;
        std::string error;
        ASSERT_TRUE(
            Framework::CatalogueReader::ReadWorldSetting(Testing::PlayWorldText, "w.json", nullptr, noRule, error));
        const auto save = DrawnLevel({"S0E"}, {Grow()});
        // Init is called directly because Start would pass f.World() in both rounds.
        f.manager->Init(stairRule ? f.World() : noRule, save, "", nullptr, {});
        f.app.Step();
        f.Play(0, {1, 0});  // the release comes in the last frame's pointer phase
        // No step may come before these two checks. With the stair rule the manager is still busy
        // and the fox waits; with the other world the walk began in the release frame. One frame
        // later both rounds look the same.
        EXPECT_EQ(f.character->IsAnimating(), !stairRule);
        EXPECT_EQ(f.manager->IsAnimating(), stairRule);
        f.app.Step();
        EXPECT_TRUE(f.character->IsAnimating());
        EXPECT_FALSE(f.manager->IsAnimating());
    }
}

TEST(LevelManager, NextGoesThroughTheGameManagerToTheFollowingLevelAndTheMenuWaitsForTheWalk) {
    // The second false leaves the level scene unloaded, so f.manager is null until the game
    // manager's load builds the scene and Bind sets the pointers.
    LevelScene f(false, false);
    f.Game().LoadLevel(0, 0);
    ASSERT_TRUE(f.SettleLoading());
    ASSERT_TRUE(f.manager->Initialized());
    EXPECT_EQ(f.ui->Refs().levelNameText->Value(), "1-1");
    f.Play(0, {1, 1});  // the card's two cells grow both plants of the row
    ASSERT_TRUE(f.app.StepUntil([&] { return f.character->IsAnimating(); }, 120));
    // Asked for during the walk, so it must be ignored: no load starts and the fox goes on to the
    // win menu.
    f.manager->ReturnToMenu();
    EXPECT_FALSE(f.Game().IsLoading());
    ASSERT_TRUE(f.app.StepUntil([&] { return f.WinMenuShown(); }, 600));

    f.manager->LoadNextLevel();
    EXPECT_FALSE(f.WinMenuShown());
    ASSERT_TRUE(f.SettleLoading());
    // Bind has run again, so f.manager and f.ui now point into the new scene; a pointer kept from
    // before LoadNextLevel would belong to the old one.
    EXPECT_EQ(f.levelScenesBuilt, 2);  // a new level scene, not the first one set up again
    EXPECT_EQ(f.Game().CurLevelIndex(), 1);
    EXPECT_EQ(f.ui->Refs().levelNameText->Value(), "1-2");
    EXPECT_TRUE(f.manager->Initialized());
}

TEST(InGameCamera, ResetPositionCentresItsCameraOverTheMapBehindTheOffset) {
    Platform::HeadlessApp app;
    app.GetEngine().Scenes().Register("C", [](Platform::Scene& s) {
        Platform::GameObject& cam = s.CreateRoot("Camera");
        cam.AddComponent<Platform::Camera>();
        cam.AddComponent<InGameCamera>(Vec3{1, 2, 3});
    });
    auto& scene = app.GetEngine().Scenes().LoadNow("C");
    auto* camera = scene.FindFirst<InGameCamera>();
    ASSERT_NE(camera->Cam(), nullptr);
    camera->ResetPosition({6, 4});
    // A 6 x 4 map has its centre at (3, -2), and the offset's x of 1 and y of 2 move that to (4,
    // 0).
    EXPECT_EQ(camera->Cam()->Position(), (Vec3{4, 0, -12}));
}

// A scene wired wrongly fails at once and names the reference; the level stays unset.
TEST(LevelManager, AScenesMissingReferenceFailsAtOnceNamingIt) {
    LevelScene f;
    // A copy, so clearing a reference here leaves the working manager's own set whole.
    LevelManager::SceneRefs refs = f.manager->Refs();
    refs.levelObjRoot = nullptr;
    Platform::GameObject& holder = f.manager->Owner().CreateChild("Wrongly wired");
    auto& wrong = holder.AddComponent<LevelManager>(refs);
    try {
        wrong.Init(f.World(), DrawnLevel({"S0E"}, {Grow()}), "", nullptr, {});
        // Reached only when Init returns. An exception of another type passes the handler below,
        // and gtest reports it as a failure.
        ADD_FAILURE() << "no failure";
    } catch (const Platform::SceneWiringError& e) {
        EXPECT_NE(std::string(e.what()).find("LevelManager::SceneRefs::levelObjRoot"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(wrong.Initialized());
}

}  // namespace
}  // namespace Fennick::Level
