// A designer's whole way through the editor by pointer alone, from the menu: a 6 x 4 map sized,
// painted, its start, end and seedlings placed, two cards composed, the level solved, its
// solution test-played to a win, back in the editor, saved; the level tool then validates,
// solves and plays the file, and the editor opens it again unchanged.
#include <gtest/gtest.h>

#include <sstream>

#include "editor_fixture.h"
#include "game_data/level_save.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "menu/menu.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"
#include "tools/runegrove_levels/commands.h"

namespace Fennick::Editing::Testing {
namespace {

constexpr int Start = 0;
constexpr int End = 1;
constexpr int Plant = 2;

Platform::GameObject* Up(Platform::GameObject* o, const std::string& name) {
    while (o != nullptr && o->Name() != name) o = o->Parent();
    return o;
}

struct ToolRun {
    int status;
    std::string out;
};

ToolRun Tool(const std::string& content, std::vector<std::string> args) {
    args.insert(args.begin(), {"--content", content});
    std::ostringstream out, err;
    const int status = Tools::RunLevelsTool(args, out, err);
    return {status, out.str() + err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(EditorScenario, FromTheMenuToASavedLevelTheToolSolvesAndTheEditorOpensAgain) {
    GameEditor g(std::string(), false);
    EXPECT_TRUE(Scenes::StartGame(g.engine));
    g.app.Step();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    Menu::Menu* menu = g.engine.Scenes().FindFirst<Menu::Menu>();
    ASSERT_NE(menu, nullptr);
    Platform::GameObject* menuUi = Up(&menu->Refs().videoGroup->Owner(), "MenuUI");
    ASSERT_NE(menuUi, nullptr);
    auto tapMenu = [&](const std::string& path) {
        Platform::GameObject* button = menuUi->Find(path);
        ASSERT_NE(button, nullptr) << path;
        g.Tap(GameEditor::ScreenOf(*button));
        g.app.StepFrames(60);
    };
    tapMenu("StartingVideo/SafeArea/Skip");
    tapMenu("StartingVideo/SafeArea/Enter");
    tapMenu("SafeArea/WorldSelector/Editor");
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.Game().IsLoading(); }, 600));
    g.editor = g.engine.Scenes().FindFirst<LevelEditor>();
    ASSERT_NE(g.editor, nullptr);
    EXPECT_EQ(g.engine.Scenes().FindFirst<Menu::Menu>(), nullptr);

    // 6 x 4: width at 0.7 of its slider (3 + 4 x 0.7 = 5.8, up to 6), height at 0.2 (3.8, up to 4).
    g.Slide(*g.Refs().xSlider, 0.7f);
    g.Slide(*g.Refs().ySlider, 0.2f);
    ASSERT_EQ(g.editor->MapSize(), (Int2{6, 4}));
    g.PickTile(1);
    for (int x = 0; x < 6; ++x) g.TapCell(x, 1);
    g.PickTile(3);
    for (int x = 0; x < 6; ++x) g.TapCell(x, 2);
    g.PickObject(Start);
    g.TapCell(0, 1);
    g.PickObject(End);
    g.TapCell(5, 1);
    g.PickObject(Plant);
    for (int x = 1; x < 5; ++x) g.TapCell(x, 1);

    // A card of three in a row, and one of a single cell.
    g.Press("SafeArea/Top/Cards/Compose");
    auto& composer = *g.Refs().runeCardEditor;
    for (int cell : {3, 4, 5}) g.Tap(GameEditor::ScreenOf(*composer.Refs().images[static_cast<std::size_t>(cell)]));
    g.Press("SafeArea/Composer/Add");
    g.Press("SafeArea/Composer/Clear");
    g.Tap(GameEditor::ScreenOf(*composer.Refs().images[4]));
    g.Press("SafeArea/Composer/Add");
    g.Press("SafeArea/Top/Cards/Compose");
    ASSERT_EQ(g.Cards().size(), 2u);

    // Solved on the solver's own thread, its end shown on the next frame.
    g.Press("SafeArea/Top/Tools/Solve");
    g.editor->WaitForSolve();
    ASSERT_TRUE(g.app.StepUntil([&g] { return !g.editor->IsSolving(); }, 60 * 60));
    ASSERT_NE(g.editor->SolveResultForLevel(), nullptr);
    EXPECT_EQ(g.editor->SolveResultForLevel()->outcome, Level::SolveOutcome::Solved);
    EXPECT_EQ(g.editor->SolveResultForLevel()->moves.size(), 2u);
    EXPECT_EQ(g.editor->Message().rfind("Shortest solution: 2 cards", 0), 0u) << g.editor->Message();

    // The solution played in a test play: a win, and next leads back here.
    g.Press("SafeArea/Top/Tools/PlaySolution");
    Level::LevelManager* level = nullptr;
    ASSERT_TRUE(g.app.StepUntil(
        [&] {
            level = g.engine.Scenes().FindFirst<Level::LevelManager>();
            return level != nullptr && level->Initialized() && level->Refs().levelUI->Refs().winMenu->Alpha() > 0.99f;
        },
        60 * 30));
    g.app.StepFrames(60);
    g.Tap(GameEditor::ScreenOf(*level->Refs().levelUI->Refs().winMenu->Owner().Find("Panel/Next")));
    ASSERT_TRUE(g.app.StepUntil(
        [&g] { return g.engine.Scenes().FindFirst<Level::LevelManager>() == nullptr && !g.Game().IsLoading(); }, 600));
    EXPECT_FALSE(g.editor->IsInTestPlay());

    g.TypeName("designed");
    g.Press("SafeArea/Top/Tools/Save");
    const std::string path = g.LevelPath("designed");
    ASSERT_TRUE(fs::exists(path)) << g.editor->Message();
    const std::string saved = ReadFile(path);

    // Opened again from the list, the rename since answered for first: the same level.
    g.Refs().levelName->SetText("");
    g.Press("SafeArea/Top/Tools/Open");
    g.app.StepFrames(2);
    // The world's levels fill more than the list's view: scrolled to its end, where the designer's
    // own levels follow them.
    g.Refs().openList->Parent()->GetComponent<Platform::ScrollRect>()->SetVerticalNormalizedPosition(0.0f);
    g.app.StepFrames(1);
    const Platform::GameObject* entry = g.Refs().openList->Find("designed");
    ASSERT_NE(entry, nullptr);
    g.Tap(GameEditor::ScreenOf(*entry));
    ASSERT_TRUE(g.editor->IsAskingToLeave());
    g.Press("SafeArea/LeaveQuestion/Panel/Discard");
    EXPECT_EQ(g.Refs().levelName->Value(), "designed");
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), saved);
    EXPECT_EQ(g.Cards().size(), 2u);
    EXPECT_FALSE(g.editor->HasUnsavedChanges());

    // The level tool on the file (last: it runs a game of its own in this process).
    const ToolRun valid = Tool(g.content.path, {"validate", "--world", "0", path});
    EXPECT_EQ(valid.status, 0) << valid.out;
    EXPECT_EQ(valid.out, "ok\n");
    const ToolRun solved = Tool(g.content.path, {"solve", "--world", "0", path});
    ASSERT_EQ(solved.status, 0) << solved.out;
    const auto lines = Lines(solved.out);
    ASSERT_EQ(lines.size(), 3u) << solved.out;
    const ToolRun played = Tool(g.content.path, {"play", "--world", "0", path, lines[0], lines[1]});
    EXPECT_NE(played.out.find("\"status\":\"Win\""), std::string::npos) << played.out;
}

}  // namespace
}  // namespace Fennick::Editing::Testing
