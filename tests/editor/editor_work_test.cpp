// No designer loses work in the editor: test plays that end in the editor and record nothing,
// undo and redo of every edit, the question before unsaved changes are dropped, and the recovery
// file after a crash.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "editor/edit_history.h"
#include "editor_fixture.h"
#include "game_data/level_save.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "platform/scene.h"
#include "platform/ui/canvas_group.h"

namespace Fennick::Editing::Testing {
namespace {

using Scenes::Testing::Cell;

// These numbers are the entries PickObject takes in the object palette, and they come back as the
// third value of each row in Objects(), which reads x, y, id, stage.
constexpr int Start = 0;
constexpr int End = 1;
constexpr int Plant = 2;

// Needs a running test play of the level from PaintOneCardLevel: it drags the first card onto cell
// (1, 1), where the seedling stands, and that one move wins. TestLevel is dereferenced unchecked,
// so call StartTestPlay first.
void WinTestPlay(GameEditor& g) {
    Level::LevelManager& level = *TestLevel(g);
    const auto& card = *level.Refs().runeCardManager->Cards().at(0);
    Fennick::Testing::Drag(g.app, GameEditor::ScreenOf(card), g.ScreenOf(Cell(1, 1)));
    ASSERT_TRUE(g.app.StepUntil([&level] { return level.Refs().levelUI->Refs().winMenu->Alpha() > 0.99f; }, 60 * 20));
    g.app.StepFrames(60);  // the panel has popped in
}

TEST(EditorWork, TestPlayingTwiceLeavesNoLevelSceneAndTheCameraOverTheMap) {
    GameEditor g;
    g.Enter();
    PaintOneCardLevel(g);
    const auto painted = g.Objects();
    // What the editor's own scene draws in the world: its map, its guide, its background.
    const auto editorWorldDrawn = [&g] {
        std::vector<Platform::SpriteRenderer*> sprites;
        std::vector<Platform::TileSurface*> tiles;
        g.editor->Owner().GetScene().FindAll(sprites, false);
        g.editor->Owner().GetScene().FindAll(tiles, false);
        return sprites.size() + tiles.size();
    };
    ASSERT_GT(editorWorldDrawn(), 0u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        StartTestPlay(g);
        EXPECT_EQ(Level::WriteLevelSave(TestLevel(g)->Save()), Level::WriteLevelSave(*g.editor->GetLevelSave()));
        EXPECT_FALSE(g.Refs().drawerGameObject->ActiveSelf());
        EXPECT_FALSE(g.Refs().runeCardEditorGameObject->ActiveSelf());
        EXPECT_FALSE(g.Refs().previewGameObject->ActiveSelf());
        // Only the test level is seen on the map's cells: nothing of the editor's lies under or over it.
        EXPECT_EQ(editorWorldDrawn(), 0u);
        EXPECT_FALSE(g.Refs().levelObjRoot->ActiveInHierarchy());
        // The map ignores the pointer meanwhile.
        g.TapCell(0, 0);
        EXPECT_EQ(g.TileAt(0, 0), -1);
        StopTestPlay(g);
        ASSERT_TRUE(BackInEditor(g));
        EXPECT_FALSE(g.editor->IsInTestPlay());
        EXPECT_TRUE(g.Refs().drawerGameObject->ActiveSelf());
        EXPECT_TRUE(g.Refs().runeCardEditorGameObject->ActiveSelf());
        EXPECT_TRUE(g.Refs().previewGameObject->ActiveSelf());
        EXPECT_GT(editorWorldDrawn(), 0u);
        EXPECT_TRUE(g.Refs().levelObjRoot->ActiveInHierarchy());
        EXPECT_EQ(g.Objects(), painted);
        const Vec3 camera = Platform::Camera::Main(g.engine)->Position();
        EXPECT_FLOAT_EQ(camera.x, g.Refs().camOffset.x + 1.5f);
        EXPECT_FLOAT_EQ(camera.y, g.Refs().camOffset.y - 1.5f);
    }
}

TEST(EditorWork, ATestPlayNeedsAStartAndAnEndPoint) {
    GameEditor g;
    g.Enter();
    g.TapCell(0, 0);
    Platform::LogCapture log;
    g.Press("SafeArea/Top/Tools/TestPlay");
    EXPECT_TRUE(log.Contains("The map has no start point or end point"));
    EXPECT_FALSE(g.editor->IsInTestPlay());
    g.app.StepFrames(30);
    EXPECT_EQ(TestLevel(g), nullptr);
}

TEST(EditorWork, AWonTestPlayLeadsBackToTheEditorAndRecordsNothing) {
    // Each button gets a game and folders of its own, so a save file found later can only come
    // from that round.
    for (const char* button : {"Panel/Next", "Panel/Menu", "Panel/Restart"}) {
        SCOPED_TRACE(button);
        GameEditor g;
        g.Enter();
        PaintOneCardLevel(g);
        g.TypeName("trial");
        // Saving first clears the unsaved mark. If it is set at the end, the test play changed the
        // level.
        ASSERT_TRUE(g.editor->Save());
        const std::string saved = ReadFile(g.LevelPath("trial"));
        const std::string level = Level::WriteLevelSave(*g.editor->GetLevelSave());
        StartTestPlay(g);
        WinTestPlay(g);
        // Checked with the win menu up and no button pressed yet: the win itself must not create
        // the player's save or complete the level.
        EXPECT_FALSE(fs::exists(g.Game().SavePath()));
        EXPECT_FALSE(g.Game().IsLevelComplete(0, 0));
        Level::LevelManager& manager = *TestLevel(g);
        const Platform::GameObject* pressed = manager.Refs().levelUI->Refs().winMenu->Owner().Find(button);
        ASSERT_NE(pressed, nullptr);
        g.Tap(GameEditor::ScreenOf(*pressed));
        g.app.Step();
        // Next and Menu end the test play at once, although its scene may take longer to go; only
        // Restart keeps it running.
        EXPECT_EQ(g.editor->IsInTestPlay(), std::string(button) == "Panel/Restart");
        if (std::string(button) == "Panel/Restart") {
            // Restart plays the test again, still inside the editor's test play.
            g.app.StepFrames(30);
            ASSERT_NE(TestLevel(g), nullptr);
            // An unused card shows that the level really began again. The manager is looked up
            // afresh because the reference taken before the restart may no longer be valid.
            EXPECT_FALSE(TestLevel(g)->Refs().runeCardManager->Cards().at(0)->Used());
            WinTestPlay(g);
            const Platform::GameObject* next = TestLevel(g)->Refs().levelUI->Refs().winMenu->Owner().Find("Panel/Next");
            // Restart does not leave the test play, so this round wins again and goes out by Next;
            // the checks below then hold for all three buttons.
            g.Tap(GameEditor::ScreenOf(*next));
        }
        ASSERT_TRUE(BackInEditor(g));
        // The same pointer as before means the editor stayed loaded behind the test play and was
        // not rebuilt.
        EXPECT_EQ(g.engine.Scenes().FindFirst<LevelEditor>(), g.editor);
        EXPECT_FALSE(g.editor->IsInTestPlay());
        EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), level);
        EXPECT_EQ(ReadFile(g.LevelPath("trial")), saved);
        EXPECT_FALSE(fs::exists(g.Game().SavePath()));
        EXPECT_FALSE(g.editor->HasUnsavedChanges());
    }
}

TEST(EditorWork, UndoAndRedoGoThroughResizesAndSurviveATestPlay) {
    GameEditor g;
    g.Enter();
    g.Refs().xSlider->SetValue(1.0f);
    g.TapCell(6, 2);
    g.PickObject(Plant);
    g.TapCell(6, 2);
    g.TapCell(6, 2);                   // stage 1
    g.Refs().xSlider->SetValue(0.0f);  // 3 wide: the column and its plant go
    EXPECT_TRUE(g.Objects().empty());
    // Ctrl+Z brings the plant back at its stage, with its tile.
    g.app.Backend().ReleaseKey(Platform::Key::Z, Platform::Ctrl);
    g.app.Step();
    EXPECT_EQ(g.editor->MapSize().x, 7);
    EXPECT_FLOAT_EQ(g.Refs().xSlider->Value(), 1.0f);
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{6, 2, Plant, 1}}));
    EXPECT_EQ(g.TileAt(6, 2), 0);
    // Ctrl+Y and Ctrl+Shift+Z redo; the on-screen buttons do both too.
    g.app.Backend().ReleaseKey(Platform::Key::Y, Platform::Ctrl);
    g.app.Step();
    EXPECT_EQ(g.editor->MapSize().x, 3);
    EXPECT_TRUE(g.Objects().empty());
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(g.Objects().size(), 1u);
    g.app.Backend().ReleaseKey(Platform::Key::Z, Platform::Ctrl | Platform::Shift);
    g.app.Step();
    EXPECT_TRUE(g.Objects().empty());
    g.Press("SafeArea/Top/Tools/Undo");
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{6, 2, Plant, 0}}));
    g.Press("SafeArea/Top/Tools/Redo");
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{6, 2, Plant, 1}}));
    // A plain Z is the level's key, not the editor's.
    g.app.Backend().ReleaseKey(Platform::Key::Z);
    g.app.Step();
    EXPECT_EQ(g.Objects().size(), 1u);

    // Cards, decorations and the background are edits too, and a test play keeps the history.
    PaintOneCardLevel(g);
    ASSERT_EQ(g.Cards().size(), 1u);
    StartTestPlay(g);
    StopTestPlay(g);
    ASSERT_TRUE(BackInEditor(g));
    g.Press("SafeArea/Top/Tools/Undo");  // the card
    EXPECT_TRUE(g.Cards().empty());
    g.Press("SafeArea/Top/Tools/Redo");
    ASSERT_EQ(g.Cards().size(), 1u);
    EXPECT_EQ(g.Cards()[0]->Record().RuneTypes[4], Level::Rune::RuneType::Positive);
    g.PickDecoration(0);
    g.TapCell(1, 0);
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_TRUE(g.editor->BackgroundObjMapEditor().Ids().empty());
    EXPECT_TRUE(g.editor->CanUndo());
    EXPECT_TRUE(g.editor->CanRedo());
}

// Undo reaches back as far as the history's depth and no further; a new change after an undo
// drops what was left to redo.
TEST(EditorWork, UndoReachesBackItsDepthAndANewChangeAfterAnUndoDropsTheRedo) {
    GameEditor g;
    g.Enter();
    // One cell painted with two tiles in turn: each tap is one change, and the tile tells which.
    const std::size_t depth = Level::LevelEditor::EditHistory::Depth;
    const std::size_t changes = depth + 4;
    std::vector<int> tiles;  // the cell after each change
    for (std::size_t i = 0; i < changes; ++i) {
        const int tile = static_cast<int>(i % 2);
        g.PickTile(tile);
        g.TapCell(0, 0);
        ASSERT_EQ(g.TileAt(0, 0), tile);
        tiles.push_back(tile);
    }
    std::size_t undone = 0;
    while (g.editor->CanUndo() && undone <= depth) {
        g.Press("SafeArea/Top/Tools/Undo");
        ++undone;
    }
    EXPECT_EQ(undone, depth);
    EXPECT_EQ(g.TileAt(0, 0), tiles[changes - 1 - depth]);

    // Two steps forward again, then a change of another cell: nothing is left to redo.
    g.Press("SafeArea/Top/Tools/Redo");
    g.Press("SafeArea/Top/Tools/Redo");
    ASSERT_TRUE(g.editor->CanRedo());
    const int cell = tiles[changes - 1 - depth + 2];
    EXPECT_EQ(g.TileAt(0, 0), cell);
    g.PickTile(1);
    g.TapCell(1, 1);
    EXPECT_FALSE(g.editor->CanRedo());
    g.Press("SafeArea/Top/Tools/Redo");
    EXPECT_EQ(g.TileAt(0, 0), cell);
    EXPECT_EQ(g.TileAt(1, 1), 1);
}

TEST(EditorWork, ARenameIsOneStepOfUndoAndLeavingAsksAboutIt) {
    GameEditor g;
    g.Enter();
    ASSERT_TRUE(g.editor->Open(g.ContentLevelPath("1-1")));
    const std::string opened = Level::WriteLevelSave(*g.editor->GetLevelSave());
    ASSERT_FALSE(g.editor->HasUnsavedChanges());
    const std::string& name = g.Refs().levelName->Value();

    // Every letter rubbed out and typed again, ended by Enter: one step.
    g.TypeName("renamed");
    EXPECT_TRUE(g.editor->HasUnsavedChanges());
    g.Press("SafeArea/Top/Tools/Menu");
    EXPECT_TRUE(g.editor->IsAskingToLeave());
    g.Press("SafeArea/LeaveQuestion/Panel/Cancel");
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(name, "1-1");
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), opened);
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
    g.Press("SafeArea/Top/Tools/Redo");
    EXPECT_EQ(name, "renamed");
    EXPECT_TRUE(g.editor->HasUnsavedChanges());

    // A rename and a paint are two steps, taken back in turn.
    g.TypeName("painted");
    const std::size_t decorations = g.editor->BackgroundObjMapEditor().Ids().size();
    g.PickDecoration(0);
    g.TapCell(0, 0);
    ASSERT_EQ(g.editor->BackgroundObjMapEditor().Ids().size(), decorations + 1);
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(name, "painted");
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), opened);
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(name, "renamed");

    // Saved under the name, then retyped and the window closed before the edit ended: asked.
    ASSERT_TRUE(g.editor->Save());
    EXPECT_TRUE(fs::exists(g.LevelPath("renamed")));
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
    g.Tap(GameEditor::ScreenOf(*g.Refs().levelName));
    g.app.Backend().Type("2");
    g.app.Step();
    ASSERT_TRUE(g.Refs().levelName->IsFocused());
    g.app.Backend().RequestQuit();
    g.app.Step();
    EXPECT_TRUE(g.editor->IsAskingToLeave());
    EXPECT_FALSE(g.engine.QuitRequested());
    g.Press("SafeArea/LeaveQuestion/Panel/Cancel");
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(name, "renamed");
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
}

TEST(EditorWork, LeavingWithUnsavedChangesAsksFirst) {
    GameEditor g;
    g.Enter();
    // Nothing changed: the menu button leaves at once.
    g.Press("SafeArea/Top/Tools/Menu");
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    EXPECT_EQ(g.engine.Scenes().FindFirst<LevelEditor>(), nullptr);

    g.Enter();
    PaintOneCardLevel(g);
    const std::string level = Level::WriteLevelSave(*g.editor->GetLevelSave());
    for (const char* way : {"menu", "escape", "window"}) {
        SCOPED_TRACE(way);
        if (std::string(way) == "menu") g.Press("SafeArea/Top/Tools/Menu");
        if (std::string(way) == "escape") {
            g.app.Backend().ReleaseKey(Platform::Key::Escape);
            g.app.Step();
        }
        if (std::string(way) == "window") {
            g.app.Backend().RequestQuit();
            g.app.Step();
        }
        g.app.StepFrames(30);
        EXPECT_TRUE(g.editor->IsAskingToLeave());
        EXPECT_TRUE(g.Refs().leaveQuestion->ActiveInHierarchy());
        EXPECT_FALSE(g.engine.QuitRequested());
        EXPECT_EQ(g.engine.Scenes().FindFirst<LevelEditor>(), g.editor);
        // While asked, the map takes no paint.
        g.TapCell(2, 2);
        EXPECT_EQ(g.TileAt(2, 2), -1);
        g.Press("SafeArea/LeaveQuestion/Panel/Cancel");
        EXPECT_FALSE(g.editor->IsAskingToLeave());
        EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), level);
    }

    // Save, then leave: the file is written and the menu opens.
    g.TypeName("asked");
    g.Press("SafeArea/Top/Tools/Menu");
    g.Press("SafeArea/LeaveQuestion/Panel/Save");
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.engine.Scenes().FindFirst<LevelEditor>() == nullptr; }, 600));
    EXPECT_EQ(ReadFile(g.LevelPath("asked")), level);
    EXPECT_FALSE(fs::exists(g.saves.path + "/editor_recovery_world_1_name.txt"));

    // Discard and quit: nothing written, the game quits.
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.Enter();
    g.TapCell(0, 0);
    g.app.Backend().RequestQuit();
    g.app.Step();
    ASSERT_TRUE(g.editor->IsAskingToLeave());
    g.Press("SafeArea/LeaveQuestion/Panel/Discard");
    EXPECT_TRUE(g.engine.QuitRequested());
    EXPECT_FALSE(fs::exists(g.saves.path + "/editor_recovery_world_1_name.txt"));
}

TEST(EditorWork, WorkLeftByACrashIsOfferedBackNextTime) {
    // The killed run is this test run again in a new process: it finds the folder by name.
    const char* inherited = std::getenv("RUNEGROVE_TEST_CRASH_SAVES");
    std::optional<TempFolder> own;
    if (inherited == nullptr) own.emplace();
    const std::string savesPath = inherited != nullptr ? std::string(inherited) : own->path;
    ::setenv("RUNEGROVE_TEST_CRASH_SAVES", savesPath.c_str(), 1);
    struct {
        std::string path;
    } saves{savesPath};
    const std::string recovery = saves.path + "/editor_recovery_world_1_name.txt";
    // The editor killed mid-edit: no destructor runs, only what was written after each change.
    // A fresh process, not a fork of this one with its audio and file locks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GameEditor g(saves.path);
            g.Enter();
            PaintOneCardLevel(g);
            g.TypeName("crashed");
            g.PickTile(0);
            g.TapCell(0, 0);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(fs::exists(recovery));

    GameEditor g(saves.path);
    g.Enter();
    ASSERT_TRUE(g.editor->IsOfferingRecovery());
    ASSERT_TRUE(g.Refs().recoveryQuestion->ActiveInHierarchy());
    g.TapCell(2, 2);  // the question first
    EXPECT_EQ(g.TileAt(2, 2), -1);
    g.Press("SafeArea/RecoveryQuestion/Panel/Restore");
    EXPECT_FALSE(g.editor->IsOfferingRecovery());
    EXPECT_EQ(g.editor->MapSize(), (Int2{3, 3}));
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{0, 1, Start, 0}, {1, 1, Plant, 0}, {2, 1, End, 0}}));
    EXPECT_EQ(g.TileAt(0, 0), 0);
    EXPECT_EQ(g.Cards().size(), 1u);
    EXPECT_EQ(g.Refs().levelName->Value(), "crashed");
    EXPECT_TRUE(g.editor->HasUnsavedChanges());
    ASSERT_TRUE(g.editor->Save());
    EXPECT_FALSE(fs::exists(recovery));
}

TEST(EditorWork, ARecoveryTurnedDownIsGone) {
    TempFolder saves;
    {
        GameEditor g(saves.path);
        g.Enter();
        g.TapCell(1, 1);
        EXPECT_TRUE(fs::exists(saves.path + "/editor_recovery_world_1_name.txt"));
    }
    GameEditor g(saves.path);
    g.Enter();
    ASSERT_TRUE(g.editor->IsOfferingRecovery());
    g.Press("SafeArea/RecoveryQuestion/Panel/Discard");
    EXPECT_FALSE(fs::exists(saves.path + "/editor_recovery_world_1_name.txt"));
    EXPECT_EQ(g.TileAt(1, 1), -1);
}

}  // namespace
}  // namespace Fennick::Editing::Testing

namespace Fennick::Editing::Testing {
namespace {

TEST(EditorSolve, SaysWhenThereIsNoSolutionAndStopsWhenPressedAgainOrTheLevelChanges) {
    GameEditor g;
    g.Enter();
    // Start and end with a block between them: no card can help.
    PaintOneCardLevel(g, 3);
    g.Press("SafeArea/Top/Tools/Solve");
    g.editor->WaitForSolve();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.editor->IsSolving(); }, 600));
    EXPECT_EQ(g.editor->Message().rfind("No solution", 0), 0u) << g.editor->Message();
    EXPECT_FALSE(g.Refs().playSolutionButton->ActiveSelf());

    // The world's hardest level, searched a few moves a frame, takes many frames on any machine:
    // pressed again, the search stops. Opened from world 1's editor, it is edited in its own
    // world's.
    ASSERT_TRUE(g.OpenFile(g.ContentLevelPath("3-15", "world3")));
    EXPECT_EQ(g.editor->WorldSetting()->WorldName(), "world_3_name");
    g.editor->SetSolveMovesPerFrame(4);
    g.Press("SafeArea/Top/Tools/Solve");
    ASSERT_TRUE(g.editor->IsSolving()) << g.editor->Message();
    EXPECT_EQ(g.Refs().solveLabel->Value(), "Stop");
    g.app.StepFrames(3);
    g.Press("SafeArea/Top/Tools/Solve");
    EXPECT_FALSE(g.editor->IsSolving());
    EXPECT_EQ(g.editor->Message(), "Solve stopped");
    EXPECT_EQ(g.Refs().solveLabel->Value(), "Solve");
    // An edit stops it too: the answer would be for another level.
    g.Press("SafeArea/Top/Tools/Solve");
    ASSERT_TRUE(g.editor->IsSolving());
    g.PickTile(0);
    g.TapCell(0, 0);
    EXPECT_FALSE(g.editor->IsSolving());
    EXPECT_EQ(g.editor->Message(), "Solve stopped: the level changed");
}

}  // namespace
}  // namespace Fennick::Editing::Testing
