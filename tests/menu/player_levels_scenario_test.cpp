// A player's own level, by pointer alone on the real menu and editor scenes: made in the editor
// and saved, found in My levels and proven solvable, its code copied, the level deleted (asked
// first), the code pasted back, shown with its title, world and size and proven again, saved,
// played to a win and shown as won, then closed onto the carousel alone; the catalogue's save file is
// the same byte for byte after it.
#include <gtest/gtest.h>

#include "framework/localize_text.h"
#include "level_model/level_code.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "menu/level_option.h"
#include "menu/level_selector.h"
#include "menu/menu.h"
#include "menu/player_levels_screen.h"
#include "menu/world_selector.h"
#include "platform/render/camera.h"
#include "platform/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "scenes/player_level_files.h"
#include "solver/solver.h"
#include "tests/editor/editor_fixture.h"

namespace Fennick::Editing::Testing {
namespace {

Platform::GameObject* Up(Platform::GameObject* o, const std::string& name) {
    while (o != nullptr && o->Name() != name) o = o->Parent();
    return o;
}

std::string Shown(const Platform::GameObject& o, const std::string& child) {
    const Platform::GameObject* label = child.empty() ? &o : o.Find(child);
    const auto* text = label != nullptr ? label->GetComponent<Platform::Text>() : nullptr;
    return text != nullptr ? text->Value() : "";
}

TEST(PlayerLevelsScenario, MadeSavedSharedDeletedPastedProvenAndWonWithoutTouchingTheSave) {
    GameEditor g(std::string(), false);
    // Progress in the catalogue's save: the file must come out of all this as it went in.
    const std::string savePath = g.userPath + "/Save.txt";
    WriteFile(savePath, R"({"_completedLevels":[],"_unlockedLevels":[],"_completedWorlds":[],"_unlockedWorlds":[0],)"
                        R"("_language":1})");
    const std::string saveBefore = ReadFile(savePath);
    EXPECT_TRUE(Scenes::StartGame(g.engine));
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    Menu::Menu* menu = g.engine.Scenes().FindFirst<Menu::Menu>();
    ASSERT_NE(menu, nullptr);
    auto menuUi = [&g] {
        Menu::Menu* m = g.engine.Scenes().FindFirst<Menu::Menu>();
        return m != nullptr ? Up(&m->Refs().videoGroup->Owner(), "MenuUI") : nullptr;
    };
    auto tapMenu = [&](const std::string& path) {
        Platform::GameObject* root = menuUi();
        ASSERT_NE(root, nullptr);
        Platform::GameObject* button = root->Find(path);
        ASSERT_NE(button, nullptr) << path;
        g.Tap(GameEditor::ScreenOf(*button));
        g.app.StepFrames(60);
    };
    tapMenu("StartingVideo/SafeArea/Skip");
    tapMenu("StartingVideo/SafeArea/Enter");

    // Made in the editor: start, a seedling and the end in a row, one card that grows it.
    tapMenu("SafeArea/WorldSelector/Editor");
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.editor = g.engine.Scenes().FindFirst<LevelEditor>();
    ASSERT_NE(g.editor, nullptr);
    g.app.StepFrames(2);
    PaintOneCardLevel(g);
    g.TypeName("Fox path");
    g.Press("SafeArea/Top/Tools/Save");
    const std::string file = g.LevelPath("Fox path");
    ASSERT_TRUE(fs::exists(file)) << g.editor->Message();
    const std::string made = ReadFile(file);
    g.Press("SafeArea/Top/Tools/Menu");
    ASSERT_TRUE(g.app.StepUntil(
        [&g] { return g.engine.Scenes().FindFirst<Menu::Menu>() != nullptr && !g.Game().IsLoading(); }, 600));
    g.app.StepFrames(30);
    menu = g.engine.Scenes().FindFirst<Menu::Menu>();
    if (menu->Refs().levelSelector->CanvasGroup().Interactable()) tapMenu("SafeArea/LevelSelector/Back");

    // Found in My levels, proven solvable in one card, not won.
    tapMenu("SafeArea/WorldSelector/MyLevels");
    auto* screen = g.engine.Scenes().FindFirst<Menu::PlayerLevelsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsOpen());
    ASSERT_EQ(screen->Entries().size(), 1u);
    const auto entry = [&] { return screen->Entries().at(0).object; };
    EXPECT_EQ(Shown(*entry(), "Title"), "Fox path");
    ASSERT_TRUE(g.app.StepUntil([&] { return Shown(*entry(), "Status").ends_with("solvable in 1 card"); }, 60 * 60))
        << Shown(*entry(), "Status");
    EXPECT_EQ(Shown(*entry(), "Status"), "Meadow of Steps · 3 × 3 · solvable in 1 card");

    // Its code copied, then the level deleted, asked first.
    g.Tap(GameEditor::ScreenOf(*entry()->Find("Copy")));
    const std::string code = g.app.Backend().ClipboardText();
    EXPECT_TRUE(code.starts_with("RG1.0.")) << code;
    EXPECT_EQ(Shown(screen->Refs().message->Owner(), ""), "Code copied");
    g.Tap(GameEditor::ScreenOf(*entry()->Find("Delete")));
    ASSERT_TRUE(screen->Refs().deletePage->ActiveInHierarchy());
    EXPECT_EQ(Shown(screen->Refs().deleteQuestion->Owner(), ""), "Delete “Fox path”?");
    EXPECT_TRUE(fs::exists(file));
    g.Tap(GameEditor::ScreenOf(*screen->Refs().deletePage->Find("Board/Yes")));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(screen->Entries().empty());
    EXPECT_TRUE(screen->Refs().emptyText->Owner().ActiveInHierarchy());

    // The code pasted back: what it holds and the solver's word, then saved into My levels.
    tapMenu("SafeArea/PlayerLevels/Board/Paste");
    ASSERT_TRUE(screen->Refs().pastePage->ActiveInHierarchy());
    EXPECT_EQ(Shown(screen->Refs().pasteTitle->Owner(), ""), "Fox path");
    EXPECT_EQ(Shown(screen->Refs().pasteDetail->Owner(), ""), "Meadow of Steps · 3 × 3 · 1 card");
    ASSERT_TRUE(g.app.StepUntil([&] { return screen->ProofDone(); }, 60 * 60));
    g.app.Step();
    EXPECT_EQ(Shown(screen->Refs().pasteProof->Owner(), ""), "solvable in 1 card");
    g.Tap(GameEditor::ScreenOf(screen->Refs().saveButton->Owner()));
    EXPECT_FALSE(screen->Refs().pastePage->ActiveInHierarchy());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadFile(file), made);
    ASSERT_EQ(screen->Entries().size(), 1u);
    EXPECT_EQ(Shown(*entry(), "Status"), "Meadow of Steps · 3 × 3 · solvable in 1 card");

    // Played to a win with the solver's move, dragged by the finger.
    g.Tap(GameEditor::ScreenOf(*entry()->Find("Play")));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    auto* level = g.engine.Scenes().FindFirst<Level::LevelManager>();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(g.Game().CurPlayerLevel(), nullptr);
    EXPECT_EQ(g.Game().CurPlayerLevel()->title, "Fox path");
    const auto& world = g.Game().WorldSettings().Settings().at(0);
    const auto solved = Level::Solve(g.Game().CurPlayerLevel()->level, world);
    ASSERT_EQ(solved.moves.size(), 1u);
    g.app.StepFrames(10);
    const auto& card = *level->Refs().runeCardManager->Cards().at(0);
    const Vec3 drop = g.Game().MainCamera()->WorldToScreenPoint({solved.moves[0].point.x, solved.moves[0].point.y, 0});
    Fennick::Testing::Drag(g.app, GameEditor::ScreenOf(card.Owner()), {drop.x, drop.y});
    auto* levelUI = level->Refs().levelUI;
    ASSERT_TRUE(g.app.StepUntil([levelUI] { return levelUI->Refs().winMenu->Interactable(); }, 60 * 30));
    g.Tap(GameEditor::ScreenOf(*levelUI->Refs().winMenuButton));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));

    // Back in My levels, won; the win kept beside the save, the save as it was.
    screen = g.engine.Scenes().FindFirst<Menu::PlayerLevelsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsOpen());
    ASSERT_EQ(screen->Entries().size(), 1u);
    EXPECT_EQ(Shown(*entry(), "Status"), "Meadow of Steps · 3 × 3 · solvable in 1 card · won");
    EXPECT_NE(ReadFile(g.userPath + "/PlayerLevels.txt").find("\"_won\":[\"0-"), std::string::npos);
    EXPECT_EQ(ReadFile(savePath), saveBefore);
    EXPECT_FALSE(g.Game().IsLevelComplete(0, 0));

    // Closed, it leaves the carousel alone on screen: the level list the menu opened under it
    // neither shows nor takes the tap where its first (locked) level would be.
    g.app.StepFrames(60);
    tapMenu("SafeArea/PlayerLevels/Board/Close");
    menu = g.engine.Scenes().FindFirst<Menu::Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(screen->IsOpen());
    const auto& list = menu->Refs().levelSelector->CanvasGroup();
    const auto& carousel = menu->Refs().worldSelector->CanvasGroup();
    EXPECT_EQ(list.Alpha(), 0.0f);
    EXPECT_FALSE(list.Interactable());
    EXPECT_EQ(carousel.Alpha(), 1.0f);
    EXPECT_TRUE(carousel.Interactable());
    g.Tap(GameEditor::ScreenOf(menu->Refs().levelSelector->LevelOptions().at(0)->Owner()));
    g.app.StepFrames(2);
    EXPECT_NE(g.Game().Refs().noticeText->Key(), "level_locked");
}

// A level file dropped on the window is received as a pasted code is: a level file (its world the
// first that takes it, its title the file's name), a file holding a code, and files that are
// neither, refused with the reason. A received level saved is listed, and Edit opens it in the
// editor, whose way back leads to My levels again.
TEST(PlayerLevelsScenario, AFileDroppedOnTheWindowIsReceivedAndASavedOneOpensInTheEditor) {
    GameEditor g(std::string(), false);
    WriteFile(g.userPath + "/Save.txt", R"({"_unlockedWorlds":[0],"_language":1})");
    EXPECT_TRUE(Scenes::StartGame(g.engine));
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    auto* screen = g.engine.Scenes().FindFirst<Menu::PlayerLevelsScreen>();
    ASSERT_NE(screen, nullptr);
    const std::string shipped = g.ContentLevelPath("1-4");
    Level::LevelSave record;
    Level::JsonProblem problem;
    ASSERT_TRUE(Level::ReadLevelSave(ReadFile(shipped), record, problem));
    const std::string codeFile = g.userPath + "/shared.txt";
    WriteFile(codeFile, Level::EncodeLevelCode(2, "Ash bridge", record) + "\n");
    const std::string noise = g.userPath + "/noise.txt";
    WriteFile(noise, "hello");
    struct Case {
        std::string path;
        std::string title;
        std::string detail;
    };
    const std::string size = std::to_string(record.MapSize.x) + " × " + std::to_string(record.MapSize.y) + " · " +
                             std::to_string(record.RuneCards.size()) + " cards";
    const std::vector<Case> cases = {
        {shipped, "1-4", "Meadow of Steps · " + size},
        {codeFile, "Ash bridge", "Ember Hollow · " + size},
        {noise, "This code cannot be opened", "code: not a level code: it does not start with RG"},
        {g.userPath + "/missing.txt", "This code cannot be opened",
         g.userPath + "/missing.txt: the file cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        g.app.Backend().DropFile(c.path);
        g.app.StepFrames(2);
        ASSERT_TRUE(screen->IsOpen());
        ASSERT_TRUE(screen->Refs().pastePage->ActiveInHierarchy());
        EXPECT_EQ(Shown(screen->Refs().pasteTitle->Owner(), ""), c.title);
        EXPECT_EQ(Shown(screen->Refs().pasteDetail->Owner(), ""), c.detail);
        EXPECT_EQ(screen->HasReceived(), c.title != "This code cannot be opened");
    }
    // The code's level saved, then opened in the editor from its entry.
    g.app.Backend().DropFile(codeFile);
    g.app.StepFrames(2);
    g.Tap(GameEditor::ScreenOf(screen->Refs().saveButton->Owner()));
    const std::string stored = g.LevelPath("Ash bridge", "world3");
    ASSERT_TRUE(fs::exists(stored));
    EXPECT_EQ(ReadFile(stored), Level::WriteLevelSave(record));
    ASSERT_EQ(screen->Entries().size(), 1u);
    g.Tap(GameEditor::ScreenOf(*screen->Entries().at(0).object->Find("Edit")));
    ASSERT_TRUE(g.app.StepUntil([&g] { return g.Game().IsLoading(); }, 10));
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.editor = g.engine.Scenes().FindFirst<LevelEditor>();
    ASSERT_NE(g.editor, nullptr);
    EXPECT_EQ(g.Game().CurWorldIndex(), 2);
    ASSERT_TRUE(g.editor->GetLevelSave().has_value());
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), Level::WriteLevelSave(record));
    g.Press("SafeArea/Top/Tools/Menu");
    ASSERT_TRUE(g.app.StepUntil(
        [&g] { return g.engine.Scenes().FindFirst<Menu::Menu>() != nullptr && !g.Game().IsLoading(); }, 600));
    screen = g.engine.Scenes().FindFirst<Menu::PlayerLevelsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsOpen());
}

// A received level's title becomes a file name that stays in its world's folder and hides nothing;
// a taken name gets a number, and the same level received again is not stored twice.
TEST(PlayerLevelsScenario, AReceivedTitleIsStoredUnderASafeFreeName) {
    const std::pair<std::string, std::string> names[] = {
        {"Fox path", "Fox path"},
        {"../../etc/passwd", "-.-etc-passwd"},
        {".hidden", "hidden"},
        {"a\\b/c", "a-b-c"},
        {"tab\there", "tab-here"},
        {"", "level"},
        {"1-1.solution", "1-1.solution-1"},
        {"  spaced  ", "spaced"},
        {"레벨 하나", "레벨 하나"},
    };
    for (const auto& [title, name] : names) EXPECT_EQ(Scenes::PlayerLevelFileName(title), name) << title;

    GameEditor g;
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    Scenes::PlayerLevelFiles files(g.engine);
    Framework::PlayerLevel level;
    level.world = 1;
    level.title = "../Twin";
    Level::JsonProblem problem;
    ASSERT_TRUE(Level::ReadLevelSave(ReadFile(g.ContentLevelPath("2-1", "world2")), level.level, problem));
    Framework::PlayerLevel other = level;
    other.level.BackgroundId = 1;
    std::string first, again, second, error;
    ASSERT_TRUE(files.Store(level, first, error)) << error;
    ASSERT_TRUE(files.Store(level, again, error)) << error;
    ASSERT_TRUE(files.Store(other, second, error)) << error;
    EXPECT_EQ(first, g.LevelPath("-Twin", "world2"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(second, g.LevelPath("-Twin 2", "world2"));
    const auto listed = files.List();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].level.title, "-Twin");
    EXPECT_EQ(listed[1].level.title, "-Twin 2");
}

// A second copy of the game, without the save folder's lock, neither stores a received level nor
// deletes one: the folder is the first copy's.
TEST(PlayerLevelsScenario, ACopyWithoutTheSaveFoldersLockStoresAndDeletesNothing) {
    TempFolder saves;
    const std::string mine = saves.path + "/levels/world2/Mine.txt";
    WriteFile(mine, "the first copy's level");
    Platform::OsFileSystem osFiles;
    Platform::Storage first(osFiles, RUNEGROVE_CONTENT_DIR, saves.path);
    bool heldByAnother = false;
    const auto lock = first.LockFolder(saves.path, heldByAnother);
    ASSERT_NE(lock, nullptr);
    GameEditor g(saves.path);
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    ASSERT_FALSE(g.Game().HoldsSaveLock());
    Scenes::PlayerLevelFiles files(g.engine);
    Framework::PlayerLevel level;
    level.world = 1;
    level.title = "Twin";
    Level::JsonProblem problem;
    ASSERT_TRUE(Level::ReadLevelSave(ReadFile(g.ContentLevelPath("2-1", "world2")), level.level, problem));
    std::string path, error;
    EXPECT_FALSE(files.Store(level, path, error));
    EXPECT_EQ(error, "Another copy of Runegrove is running: progress made here will not be saved");
    EXPECT_FALSE(fs::exists(g.LevelPath("Twin", "world2")));
    EXPECT_FALSE(files.Remove(mine));
    EXPECT_EQ(ReadFile(mine), "the first copy's level");
}

// A code that came from outside (a link in the browser) before the menu was up is shown on the
// paste page once it is, over the title screen.
TEST(PlayerLevelsScenario, ACodeReceivedBeforeTheMenuIsShownOnThePastePage) {
    GameEditor g(std::string(), false);
    WriteFile(g.userPath + "/Save.txt", R"({"_unlockedWorlds":[0],"_language":1})");
    EXPECT_TRUE(Scenes::StartGame(g.engine));
    Level::LevelSave record;
    Level::JsonProblem problem;
    ASSERT_TRUE(Level::ReadLevelSave(ReadFile(g.ContentLevelPath("1-2")), record, problem));
    g.Game().ReceiveLevelText("https://example.org/runegrove/#level=" + Level::EncodeLevelCode(0, "Linked", record));
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.app.StepFrames(2);
    auto* screen = g.engine.Scenes().FindFirst<Menu::PlayerLevelsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_TRUE(screen->Refs().pastePage->ActiveInHierarchy());
    EXPECT_EQ(Shown(screen->Refs().pasteTitle->Owner(), ""), "Linked");
    EXPECT_TRUE(screen->HasReceived());
    EXPECT_EQ(g.engine.Scenes().FindFirst<Menu::Menu>()->Refs().videoGroup->Alpha(), 0.0f);
}

// A level file dropped while a level is played waits for the menu and is shown there.
TEST(PlayerLevelsScenario, AFileDroppedInALevelIsShownWhenTheMenuIsBack) {
    GameEditor g(std::string(), false);
    WriteFile(g.userPath + "/Save.txt", R"({"_unlockedWorlds":[0],"_language":1})");
    EXPECT_TRUE(Scenes::StartGame(g.engine));
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.Game().LoadLevel(0, 0);
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    ASSERT_EQ(g.engine.Scenes().FindFirst<Menu::PlayerLevelsScreen>(), nullptr);
    g.app.Backend().DropFile(g.ContentLevelPath("1-3"));
    g.app.StepFrames(2);
    g.Game().LoadMenu();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.app.StepFrames(2);
    auto* screen = g.engine.Scenes().FindFirst<Menu::PlayerLevelsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Refs().pastePage->ActiveInHierarchy());
    EXPECT_EQ(Shown(screen->Refs().pasteTitle->Owner(), ""), "1-3");
    EXPECT_TRUE(screen->HasReceived());
}

// The editor's Copy code: the level being made, titled with its name, as My levels would paste it;
// a level the rules refuse is not copied and the reason is shown.
TEST(PlayerLevelsScenario, TheEditorCopiesTheLevelsCodeOrSaysWhyNot) {
    GameEditor g;
    g.Enter(1);
    g.app.Backend().SetClipboardText("before");
    g.Press("SafeArea/Bottom/Decorations/CopyCode");
    EXPECT_EQ(g.app.Backend().ClipboardText(), "before");
    EXPECT_NE(g.editor->Message().find("start point"), std::string::npos) << g.editor->Message();

    PaintOneCardLevel(g);
    g.TypeName("Twin stones");
    g.Press("SafeArea/Bottom/Decorations/CopyCode");
    Level::LevelCode code;
    std::string error;
    ASSERT_TRUE(Level::DecodeLevelCode(g.app.Backend().ClipboardText(), g.Game().WorldSettings(), 1, code, error))
        << error;
    EXPECT_EQ(code.title, "Twin stones");
    EXPECT_EQ(Level::WriteLevelSave(code.level), Level::WriteLevelSave(*g.editor->GetLevelSave()));
}

}  // namespace
}  // namespace Fennick::Editing::Testing
