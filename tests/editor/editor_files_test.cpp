// A designer's files are never replaced or lost: saves that ask before replacing, shipped levels
// and stored solutions left alone, one recovery file per world kept by the copy holding the lock
// until it is answered, damaged recovery files kept aside, names of any bytes, levels of another
// world opened in their own world's editor.
#include <gtest/gtest.h>

#include <functional>

#include "editor/level_name.h"
#include "editor_fixture.h"
#include "game_data/level_save.h"
#include "level_model/level_validation.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/ui/text.h"

namespace Fennick::Editing::Testing {
namespace {

namespace LevelEditing = Level::LevelEditor;

// Ids in the object palette, as PickObject takes them.
constexpr int Start = 0;
constexpr int End = 1;
constexpr int Plant = 2;

// Paints a small map that a save accepts: three tiles in row 1 with the start on the left and the
// end on the right, and no card. A tap paints whatever was picked last, so the tiles come first
// and the end object is still picked afterwards.
void PaintPlayable(GameEditor& g) {
    g.PickTile(0);
    for (int x = 0; x < 3; ++x) g.TapCell(x, 1);
    g.PickObject(Start);
    g.TapCell(0, 1);
    g.PickObject(End);
    g.TapCell(2, 1);
}

// True when the editor's state and the visible panel agree. A false result means that at least one
// of them is not asking.
bool Asking(GameEditor& g) { return g.editor->IsAskingToReplace() && g.Refs().replaceQuestion->ActiveInHierarchy(); }

// Reads the text on the screen rather than the editor's own message, so a message that is set but
// not shown fails the test.
std::string Shown(GameEditor& g) { return g.Refs().messageText->Value(); }

TEST(EditorFiles, AShippedLevelEditedIsSavedAsTheUsersOwnAndAnExistingFileIsReplacedOnlyWhenAsked) {
    GameEditor g;
    g.Enter();
    const std::string shipped = g.ContentLevelPath("1-15");
    // Taken before the edit, to compare byte for byte after the save.
    const std::string shippedText = ReadFile(shipped);
    const std::string shippedSolution = ReadFile(g.ContentLevelPath("1-15.solution"));
    ASSERT_TRUE(g.OpenFile(shipped));
    // Any edit will do; it gives the save something that differs from the shipped level.
    g.PickObject(Plant);
    g.TapCell(0, 0);
    g.Press("SafeArea/Top/Tools/Save");
    // The user's folder is fresh and has no "1-15" yet, so there is nothing to replace and no
    // question.
    EXPECT_FALSE(Asking(g));
    EXPECT_EQ(ReadFile(shipped), shippedText);
    EXPECT_EQ(ReadFile(g.ContentLevelPath("1-15.solution")), shippedSolution);
    const std::string mine = g.LevelPath("1-15");
    ASSERT_TRUE(fs::exists(mine)) << g.editor->Message();
    EXPECT_EQ(Shown(g), "Saved " + mine);

    // A name of a file this editor did not write: asked, named, and left alone until answered.
    const std::string other = g.LevelPath("other");
    // The text is no level, so even a save of an identical level would show as a change.
    WriteFile(other, "earlier");
    g.TypeName("other");
    g.Press("SafeArea/Top/Tools/Save");
    ASSERT_TRUE(Asking(g));
    EXPECT_EQ(g.Refs().replaceQuestionText->Value(), "\"other\" exists already in your level folder. Replace it?");
    g.TapCell(1, 1);  // the question first
    EXPECT_EQ(ReadFile(other), "earlier");
    g.Press("SafeArea/ReplaceQuestion/Panel/Cancel");
    EXPECT_EQ(ReadFile(other), "earlier");
    // Cancelling drops the save but not the work, which still counts as unsaved.
    EXPECT_TRUE(g.editor->HasUnsavedChanges());
    g.Press("SafeArea/Top/Tools/Save");
    g.Press("SafeArea/ReplaceQuestion/Panel/Replace");
    EXPECT_EQ(ReadFile(other), Level::WriteLevelSave(*g.editor->GetLevelSave()));
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
    // Written by this editor, the same file is saved again without a question.
    g.TapCell(1, 0);
    g.Press("SafeArea/Top/Tools/Save");
    EXPECT_FALSE(Asking(g));
    EXPECT_EQ(ReadFile(other), Level::WriteLevelSave(*g.editor->GetLevelSave()));
}

TEST(EditorFiles, StartedToEditContentTheEditorReplacesAShippedLevelAfterAsking) {
    GameEditor g;
    // Set before the editor is entered. The fixture copies the levels folder, so the replaced file
    // is the copy and not the one in the source content.
    g.Game().SetContentWritable(true);
    g.Enter();
    const std::string shipped = g.ContentLevelPath("1-15");
    const std::string before = ReadFile(shipped);
    ASSERT_TRUE(g.OpenFile(shipped));
    g.PickObject(Plant);
    g.TapCell(0, 0);
    g.Press("SafeArea/Top/Tools/Save");
    ASSERT_TRUE(Asking(g));
    EXPECT_EQ(ReadFile(shipped), before);
    g.Press("SafeArea/ReplaceQuestion/Panel/Replace");
    EXPECT_EQ(ReadFile(shipped), Level::WriteLevelSave(*g.editor->GetLevelSave()));
    // The save went to the content folder alone, without a second copy in the user's folder.
    EXPECT_FALSE(fs::exists(g.LevelPath("1-15")));
}

// After a rename, a save and an edit, two undos bring the old name back: the next save asks.
TEST(EditorFiles, AnOldNameBroughtBackByUndoAsksBeforeItsFileIsReplaced) {
    GameEditor g;
    g.Enter();
    PaintPlayable(g);
    g.TypeName("first");
    ASSERT_TRUE(g.editor->Save());
    const std::string first = ReadFile(g.LevelPath("first"));
    g.TypeName("second");
    ASSERT_TRUE(g.editor->Save());
    // PaintPlayable leaves the end object picked, so a tile is picked again before the tap adds
    // one edit after the rename.
    g.PickTile(0);
    g.TapCell(0, 0);
    // The first undo takes back the tile at 0,0, the second the rename from "first" to "second".
    g.Press("SafeArea/Top/Tools/Undo");
    g.Press("SafeArea/Top/Tools/Undo");
    ASSERT_EQ(g.Refs().levelName->Value(), "first");
    g.Press("SafeArea/Top/Tools/Save");
    // This editor wrote "first" itself, but "second" was saved since, so the right to replace
    // without asking no longer holds for the old name.
    EXPECT_TRUE(Asking(g));
    EXPECT_EQ(ReadFile(g.LevelPath("first")), first);
}

// Level files get ".txt" added, so a level named "1-1.solution" would land on the stored solution
// of level 1-1. The list also covers capitals and temporary names with endings of different
// lengths.
TEST(EditorFiles, NamesOfStoredSolutionsAndTemporariesAreRefused) {
    GameEditor g;
    g.Enter();
    PaintPlayable(g);
    for (const std::string& name :
         std::vector<std::string>{"1-1.solution", "x.SOLUTION", "kept.txt.tmp-0123456789abcdef", "plan.tmp-beef"}) {
        SCOPED_TRACE(name);
        g.TypeName(name);
        g.Press("SafeArea/Top/Tools/Save");
        // rfind with position 0 tests for a prefix: the message must start with the refused name,
        // while the reason after the colon is left open.
        EXPECT_EQ(Shown(g).rfind("Not saved: \"" + name + "\": ", 0), 0u) << Shown(g);
        EXPECT_FALSE(fs::exists(g.LevelPath(name)));
    }
    // Compared with the source content, since the game runs on a copy of it.
    EXPECT_EQ(ReadFile(g.ContentLevelPath("1-1.solution")),
              ReadFile(std::string(RUNEGROVE_CONTENT_DIR) + "/levels/world1/1-1.solution.txt"));
}

// What the level tool's validate refuses is refused on screen, saying which part is missing.
TEST(EditorFiles, ASaveOfALevelTheRulesRefuseSaysWhatIsWrongAndWritesNothing) {
    struct Case {
        const char* what;
        // Paints a level with one fault. The first tap needs no picked tile, because a tile is
        // already the brush when the editor opens.
        std::function<void(GameEditor&)> paint;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"no end",
         [](GameEditor& g) {
             g.TapCell(0, 0);
             g.PickObject(Start);
             g.TapCell(0, 0);
         },
         "the map has no end point"},
        {"no start",
         [](GameEditor& g) {
             g.TapCell(0, 0);
             g.PickObject(End);
             g.TapCell(0, 0);
         },
         "the map has no start point"},
        {"an empty card",
         [](GameEditor& g) {
             PaintPlayable(g);
             g.Press("SafeArea/Top/Cards/Compose");
             g.Press("SafeArea/Composer/Clear");
             g.Press("SafeArea/Composer/Add");
             g.Press("SafeArea/Top/Cards/Compose");
         },
         "card 1 has no active cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game per case, so neither the map, the name nor the save folder carries over.
        GameEditor g;
        g.Enter();
        c.paint(g);
        g.TypeName("refused");
        g.Press("SafeArea/Top/Tools/Save");
        EXPECT_EQ(Shown(g), std::string("Not saved: ") + c.problem);
        EXPECT_FALSE(fs::exists(g.LevelPath("refused")));
        // Solve says the same instead of solving a level that cannot be saved.
        g.Press("SafeArea/Top/Tools/Solve");
        // The search must not even start, so the refusal is on screen at once.
        EXPECT_FALSE(g.editor->IsSolving());
        EXPECT_EQ(Shown(g), std::string("Not solved: ") + c.problem);
    }
}

TEST(EditorFiles, SavingWritesTheShortestSolutionTheSolverFinds) {
    GameEditor g;
    g.Enter();
    PaintOneCardLevel(g);
    g.TypeName("solved");
    g.Press("SafeArea/Top/Tools/Save");
    const std::string solution = g.LevelPath("solved.solution");
    // Waiting ends the search, but the editor writes the file while frames run, hence the steps
    // that follow.
    g.editor->WaitForSolve();
    ASSERT_TRUE(g.app.StepUntil([&] { return fs::exists(solution); }, 600)) << g.editor->Message();
    // Writing the solution later must not replace the message about the save.
    EXPECT_EQ(Shown(g), "Saved " + g.LevelPath("solved"));
    // Null when there is no result for the level as it now stands, so it is checked before use.
    const Level::SolveResult* result = g.editor->SolveResultForLevel();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->moves.size(), 1u);
    // The file starts with the single move on its own line, followed by a line that begins with
    // "#"; the rest of that line is not checked.
    EXPECT_EQ(ReadFile(solution).rfind(result->moves[0].Text() + "\n#", 0), 0u) << ReadFile(solution);
}

// Left right after the save, the search still running: it gets its last second and writes.
TEST(EditorFiles, SaveAndLeaveStillWritesTheStoredSolution) {
    GameEditor g;
    g.Enter();
    PaintOneCardLevel(g);
    g.TypeName("left");
    // Slows the search to one move a frame, so that it is still running when the editor is left.
    g.editor->SetSolveMovesPerFrame(1);
    g.Press("SafeArea/Top/Tools/Menu");
    ASSERT_TRUE(g.editor->IsAskingToLeave());
    g.Press("SafeArea/LeaveQuestion/Panel/Save");
    // From here g.editor points to an editor that is gone, so the checks below use paths alone.
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.engine.Scenes().FindFirst<LevelEditor>() == nullptr; }, 600));
    EXPECT_TRUE(fs::exists(g.LevelPath("left")));
    EXPECT_TRUE(fs::exists(g.LevelPath("left.solution")));
}

// ---- recovery ---------------------------------------------------------------------------------

TEST(EditorFiles, EachWorldHasItsOwnRecoveryFileAndAnotherWorldsEditorLeavesItAlone) {
    // Declared outside the blocks so that the folder outlives each game. Each block ends its game
    // before the next one starts, because they share the folder and its lock.
    TempFolder saves;
    const std::string world2 = saves.path + "/editor_recovery_world_2_name.txt";
    {
        GameEditor g(saves.path);
        // Worlds are counted from 0 here: index 1 is world_2_name.
        g.Enter(1);
        // A single edit is enough to write the recovery file, without any save.
        g.TapCell(1, 1);
        ASSERT_TRUE(fs::exists(world2));
    }
    const std::string kept = ReadFile(world2);
    {
        GameEditor g(saves.path);
        g.Enter(2);
        EXPECT_FALSE(g.editor->IsOfferingRecovery());
        g.TapCell(1, 1);
        EXPECT_TRUE(fs::exists(saves.path + "/editor_recovery_world_3_name.txt"));
        // Undoing the one edit leaves nothing to recover, so the editor removes its own file, and
        // the other world's file must survive that.
        g.Press("SafeArea/Top/Tools/Undo");
        EXPECT_FALSE(fs::exists(saves.path + "/editor_recovery_world_3_name.txt"));
        EXPECT_EQ(ReadFile(world2), kept);
    }
    GameEditor g(saves.path);
    g.Enter(1);
    EXPECT_TRUE(g.editor->IsOfferingRecovery());
}

// The one recovery file of earlier builds: its world's editor takes it as its own and offers it.
TEST(EditorFiles, TheSharedRecoveryFileOfEarlierBuildsGoesToItsWorld) {
    TempFolder saves;
    std::string work;
    {
        GameEditor g(saves.path);
        g.Enter();
        g.TapCell(1, 1);
        work = ReadFile(g.RecoveryPath());
    }
    // Puts the work under the shared name. The world it belongs to is now known from the file's
    // content alone.
    fs::rename(saves.path + "/editor_recovery_world_1_name.txt", saves.path + "/editor_recovery.txt");
    {
        GameEditor g(saves.path);
        g.Enter(1);  // another world's: left alone
        EXPECT_FALSE(g.editor->IsOfferingRecovery());
        EXPECT_EQ(ReadFile(saves.path + "/editor_recovery.txt"), work);
    }
    GameEditor g(saves.path);
    g.Enter();
    EXPECT_TRUE(g.editor->IsOfferingRecovery());
    // The bytes are moved unchanged to the world's own name, and the shared file is gone, so the
    // work cannot be offered twice.
    EXPECT_EQ(ReadFile(g.RecoveryPath()), work);
    EXPECT_FALSE(fs::exists(saves.path + "/editor_recovery.txt"));
}

TEST(EditorFiles, ACopyWithoutTheSaveFoldersLockSaysItsWorkCannotBeKeptAndWritesNothing) {
    TempFolder saves;
    const std::string recovery = saves.path + "/editor_recovery_world_1_name.txt";
    WriteFile(recovery, "the first copy's work");
    Platform::OsFileSystem files;
    // A second Storage on the same folder plays the other running copy.
    Platform::Storage first(files, RUNEGROVE_CONTENT_DIR, saves.path);
    bool heldByAnother = false;
    // The lock is held as long as this object lives. It is declared before the game, so it is
    // released after the game has ended.
    const auto lock = first.LockFolder(saves.path, heldByAnother);
    ASSERT_NE(lock, nullptr);
    GameEditor g(saves.path);
    g.Enter();
    const std::string cannot = "Another copy of the game is running: the work in this editor cannot be kept";
    EXPECT_EQ(Shown(g), cannot);
    EXPECT_FALSE(g.editor->IsOfferingRecovery());
    // Edits would normally write the recovery file and undoing them could remove it; without the
    // lock neither may touch the other copy's work.
    PaintPlayable(g);
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(ReadFile(recovery), "the first copy's work");
    g.TypeName("mine");
    g.Press("SafeArea/Top/Tools/Save");
    EXPECT_EQ(Shown(g), "Not saved: " + cannot);
    EXPECT_FALSE(fs::exists(g.LevelPath("mine")));
}

// The question about a crash's work stays until it is answered, whatever ends the editor first.
TEST(EditorFiles, TheRecoveryFileOutlivesAnEditorLeftWhileItsQuestionIsOpen) {
    TempFolder saves;
    const std::string recovery = saves.path + "/editor_recovery_world_1_name.txt";
    {
        // The game ends with unsaved work, which leaves a recovery file behind as a crash would.
        GameEditor g(saves.path);
        g.Enter();
        g.TapCell(1, 1);
    }
    const std::string kept = ReadFile(recovery);
    ASSERT_FALSE(kept.empty());
    // In both rounds the game is destroyed at the end of the loop body; the first also asks to
    // quit and runs a frame before that. The second round finds the question open again, which
    // shows that the first left the file in place.
    for (const char* how : {"quit", "scene unloaded"}) {
        SCOPED_TRACE(how);
        GameEditor g(saves.path);
        g.Enter();
        ASSERT_TRUE(g.editor->IsOfferingRecovery());
        if (std::string(how) == "quit") {
            g.app.Backend().RequestQuit();
            g.app.Step();
            EXPECT_TRUE(g.engine.QuitRequested());
        }
    }
    EXPECT_EQ(ReadFile(recovery), kept);
}

TEST(EditorFiles, ADamagedRecoveryFileIsKeptAsideWithAMessageAndTheEditorWorks) {
    const std::string level = R"({"MapSize":{"x":3,"y":3}})";
    // Each text breaks one thing: the type of World, LevelName, Level or MapSize, the JSON itself,
    // its end, or the size, where the name alone fills MaxLevelFileBytes.
    const std::vector<std::string> damaged = {
        R"({"World":5,"LevelName":"a","Level":)" + level + "}",
        R"({"World":"world_1_name","LevelName":7,"Level":)" + level + "}",
        R"({"World":"world_1_name","LevelName":"a","Level":[]})",
        R"({"World":"world_1_name","LevelName":"a","Level":{"MapSize":"big"}})",
        "{not json",
        // Bytes after the JSON value, which the parser took for the end of the text.
        R"({"World":"world_1_name","LevelName":"a","Level":)" + level + "}" + std::string(3, '\0'),
        R"({"World":"world_1_name","LevelName":")" + std::string(Level::MaxLevelFileBytes, 'a') + R"(","Level":)" +
            level + "}",
    };
    for (const std::string& text : damaged) {
        // Cut to 80 characters, as the last text is very long.
        SCOPED_TRACE(text.substr(0, 80));
        GameEditor g;
        const std::string recovery = g.RecoveryPath();
        // Written before the editor is entered, because the file is looked for on entering.
        WriteFile(recovery, text);
        g.Enter();
        EXPECT_FALSE(g.editor->IsOfferingRecovery());
        // The damaged bytes are kept exactly, under a numbered name beside the original.
        EXPECT_EQ(ReadFile(recovery + ".unreadable-1"), text);
        EXPECT_NE(Shown(g).find("kept as " + recovery + ".unreadable-1"), std::string::npos) << Shown(g);
        // The old file no longer blocks its name: the next edit works and writes a new recovery
        // file there.
        g.TapCell(1, 1);
        EXPECT_EQ(g.TileAt(1, 1), 0);
        EXPECT_TRUE(fs::exists(recovery));
    }
}

// A file's name of bytes that are not UTF-8, and a typed lone surrogate, come back as they were.
TEST(EditorFiles, NamesThatAreNotUtf8AreRecoveredByteForByte) {
    for (const std::string& name : {std::string("niveau-\xe9"), std::string("half-\xed\xa0\x80")}) {
        SCOPED_TRACE(LevelEditing::PrintableName(name));
        TempFolder saves;
        {
            GameEditor g(saves.path);
            g.Enter();
            const std::string file = g.LevelPath(name);
            // The content is a good level, so the name is the only unusual part.
            WriteFile(file, ReadFile(g.ContentLevelPath("1-1")));
            ASSERT_TRUE(g.OpenFile(file));
            g.PickDecoration(0);
            g.TapCell(0, 0);
            ASSERT_TRUE(fs::exists(g.RecoveryPath()));
            // JSON text must be UTF-8, so the name has to be stored in another form than its raw
            // bytes.
            EXPECT_TRUE(Platform::Json::accept(ReadFile(g.RecoveryPath())));
        }
        GameEditor g(saves.path);
        g.Enter();
        ASSERT_TRUE(g.editor->IsOfferingRecovery());
        g.Press("SafeArea/RecoveryQuestion/Panel/Restore");
        EXPECT_EQ(g.Refs().levelName->Value(), name);
        // The same round trip without the editor, to tell a fault in the encoding from one in the
        // restore.
        EXPECT_EQ(LevelEditing::ReadStoredName(LevelEditing::StoredName(name)), name);
    }
}

// ---- opening ----------------------------------------------------------------------------------

TEST(EditorFiles, OpenAsksAboutUnsavedWorkAndKeepsItWhenCancelled) {
    GameEditor g;
    g.Enter();
    PaintPlayable(g);
    const std::string level = Level::WriteLevelSave(*g.editor->GetLevelSave());
    // Open returns false while it waits for an answer, so false does not mean that the file was
    // refused.
    EXPECT_FALSE(g.editor->Open(g.ContentLevelPath("1-1")));
    ASSERT_TRUE(g.editor->IsAskingToLeave());
    EXPECT_EQ(g.Refs().leaveQuestionText->Value(), "This level has unsaved changes. Save them before opening another?");
    g.Press("SafeArea/LeaveQuestion/Panel/Cancel");
    // Cancelling must leave the level as it was and its recovery file in place.
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), level);
    EXPECT_TRUE(fs::exists(g.RecoveryPath()));
    // OpenFile answers the same question with Discard, and this time the level opens.
    EXPECT_TRUE(g.OpenFile(g.ContentLevelPath("1-1")));
    EXPECT_EQ(g.Refs().levelName->Value(), "1-1");
}

// Escape closes what lies on top, one thing at a time, and never leaves behind a question's back.
TEST(EditorFiles, EscapeClosesTheQuestionListOrComposerOnTop) {
    GameEditor g;
    g.Enter();
    PaintPlayable(g);
    WriteFile(g.LevelPath("taken"), "earlier");
    g.TypeName("taken");
    // One key and one frame, so each call can close one thing at most.
    const auto escape = [&g] {
        g.app.Backend().ReleaseKey(Platform::Key::Escape);
        g.app.Step();
    };
    g.Press("SafeArea/Top/Tools/Save");
    ASSERT_TRUE(Asking(g));
    escape();
    EXPECT_FALSE(Asking(g));
    // The Escape that closed the replace question must not also start leaving the editor.
    EXPECT_FALSE(g.editor->IsAskingToLeave());
    EXPECT_EQ(ReadFile(g.LevelPath("taken")), "earlier");
    g.Press("SafeArea/Top/Tools/Open");
    escape();
    EXPECT_FALSE(g.Refs().openPanel->ActiveSelf());
    g.Press("SafeArea/Top/Cards/Compose");
    escape();
    EXPECT_FALSE(g.Refs().runeCardEditor->IsOpened());
    EXPECT_FALSE(g.editor->IsAskingToLeave());
    // Nothing on top: the question before unsaved work is lost.
    escape();
    // The unsaved map from the beginning is still there, so leaving asks first and the game does
    // not quit.
    EXPECT_TRUE(g.editor->IsAskingToLeave());
    EXPECT_FALSE(g.engine.QuitRequested());
}

TEST(EditorFiles, ALevelOfAnotherWorldOpensInItsOwnWorldsEditorAndAFileOfNoWorldIsRefused) {
    GameEditor g;
    g.Enter();
    const std::string path = g.ContentLevelPath("2-3", "world2");
    // Another world means a new editor; OpenFile waits for it and points g.editor at it, so the
    // checks below read the new one.
    ASSERT_TRUE(g.OpenFile(path));
    EXPECT_EQ(g.editor->WorldSetting()->WorldName(), "world_2_name");
    // The index counts from 0, while the message counts worlds from 1.
    EXPECT_EQ(g.Game().CurWorldIndex(), 1);
    EXPECT_EQ(Shown(g), "Opened " + path + ", a level of world 2");
    // The file is read and written again before comparing, so differences in its layout do not
    // count.
    Level::LevelSave expected;
    Level::JsonProblem problem;
    ASSERT_TRUE(Level::ReadLevelSave(ReadFile(path), expected, problem));
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), Level::WriteLevelSave(expected));

    // A copy of a good level outside the levels folders, so its place is the only reason to refuse
    // it.
    const std::string stray = g.saves.path + "/elsewhere/1-1.txt";
    WriteFile(stray, ReadFile(g.ContentLevelPath("1-1")));
    EXPECT_FALSE(g.editor->Open(stray));
    EXPECT_EQ(Shown(g), "Not opened: " + stray + ": it lies in no world's level folder, so its world is unknown");
    // The refused open leaves the editor in the world it was showing.
    EXPECT_EQ(g.editor->WorldSetting()->WorldName(), "world_2_name");
}

}  // namespace
}  // namespace Fennick::Editing::Testing
