// Pictures of the level editor as the game draws it, rendered offscreen by the SDL backend: a
// shipped level opened with the palettes, the card composer, a test play and its win menu, and
// the question before unsaved changes are dropped. Not a test: run it to look at the screen
// (editor_screenshots OUT_DIR). It opens levels and saves nothing.
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/drawer.h"
#include "editor/level_editor.h"
#include "editor/rune_card_editor.h"
#include "framework/game_manager.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "platform/render/camera.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/offscreen_game.h"

using namespace Fennick;

using Scenes::Testing::Centre;
using Scenes::Testing::Frames;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: editor_screenshots OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out);

    Platform::SdlApp app(Scenes::Testing::OffscreenOptions("rg-editor-shots"));
    Platform::Engine& engine = app.GetEngine();
    engine.GetBackend().RequestDisplay({540, 1080}, true);
    if (!Scenes::StartGame(engine)) return 1;
    Framework::GameManager* game = Framework::GameManager::Instance();
    Frames(engine, 2);
    for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);
    game->LoadEditor(0);
    Frames(engine, 2);
    for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);
    auto* editor = engine.Scenes().FindFirst<Level::LevelEditor::LevelEditor>();
    if (editor == nullptr) return 1;
    Frames(engine, 10);
    app.Backend().SaveScreenshot(out + "/editor_empty.png");

    // A shipped level, its cards in the drawer; the object palette chosen.
    if (!editor->Open(engine.GetStorage().DataPath() + "/levels/world1/1-6.txt")) return 1;
    editor->Refs().levelObjDrawer->At(2)->OnClick();
    Frames(engine, 10);
    app.Backend().SaveScreenshot(out + "/editor_palettes.png");

    // Solved: the shortest solution's length, and the button that plays it.
    editor->ToggleSolve();
    editor->WaitForSolve();
    for (int i = 0; i < 60 * 60 && editor->IsSolving(); ++i) Frames(engine, 1);
    Frames(engine, 2);
    app.Backend().SaveScreenshot(out + "/editor_solved.png");

    auto& composer = *editor->Refs().runeCardEditor;
    composer.SetOpen(true);
    for (int i : {1, 4, 4, 7, 7, 7}) composer.OnButtonPressed(composer.Refs().images[static_cast<std::size_t>(i)]);
    Frames(engine, 5);
    app.Backend().SaveScreenshot(out + "/editor_composer.png");
    composer.SetOpen(false);
    // A hand of many cards, then back to the level's own.
    for (int k = 0; k < 10; ++k) composer.Add();
    Frames(engine, 5);
    app.Backend().SaveScreenshot(out + "/editor_many_cards.png");
    for (int k = 0; k < 10; ++k) editor->Undo();

    editor->ToggleOpenList();
    Frames(engine, 5);
    app.Backend().SaveScreenshot(out + "/editor_open.png");
    editor->ToggleOpenList();

    // A level one card wins, test-played.
    if (!editor->Open(engine.GetStorage().DataPath() + "/levels/world1/1-1.txt")) return 1;
    editor->TestPlay();
    Level::LevelManager* manager = nullptr;
    for (int i = 0; i < 600 && (manager == nullptr || game->IsLoading()); ++i) {
        Frames(engine, 1);
        manager = engine.Scenes().FindFirst<Level::LevelManager>();
    }
    if (manager == nullptr) return 1;
    Frames(engine, 10);
    app.Backend().SaveScreenshot(out + "/editor_test_play.png");
    Level::Rune::RuneCard& card = *manager->Refs().runeCardManager->Cards().at(0);
    Platform::PointerEventData data;
    data.position = data.pressPosition = Centre(card.Owner());
    data.dragging = true;
    card.OnBeginDrag(data);
    Frames(engine, 1);
    const Vec3 screen = game->MainCamera()->WorldToScreenPoint(Vec3{1.5f, -1.5f, 0});
    data.position = {screen.x, screen.y};
    card.OnDrag(data);
    Frames(engine, 30);
    card.OnEndDrag(data);
    for (int i = 0; i < 60 * 20 && !manager->Refs().levelUI->Refs().winMenu->Interactable(); ++i) Frames(engine, 1);
    Frames(engine, 60);
    app.Backend().SaveScreenshot(out + "/editor_test_win.png");
    manager->LoadNextLevel();
    for (int i = 0; i < 600 && engine.Scenes().FindFirst<Level::LevelManager>() != nullptr; ++i) Frames(engine, 1);
    Frames(engine, 10);
    app.Backend().SaveScreenshot(out + "/editor_after_test.png");

    // The eraser on, a refused name, the palettes hidden.
    editor->ToggleEraser();
    editor->Refs().levelName->SetText("../" + std::string(40, 'x'));
    editor->Save();
    Frames(engine, 5);
    app.Backend().SaveScreenshot(out + "/editor_refused.png");
    editor->ToggleDrawerVisibility();
    Frames(engine, 5);
    app.Backend().SaveScreenshot(out + "/editor_hidden.png");
    editor->ToggleDrawerVisibility();
    editor->ToggleEraser();

    editor->Undo();        // the refused name
    editor->Undo();        // back to the level edited before: unsaved
    editor->BackToMenu();  // the question
    Frames(engine, 5);
    app.Backend().SaveScreenshot(out + "/editor_unsaved.png");

    // The last world on its largest map, with work left for the recovery question next time.
    editor->DiscardAndLeave();
    for (int i = 0; i < 600 && (game->IsLoading() || engine.Scenes().FindFirst<Level::LevelEditor::LevelEditor>()); ++i)
        Frames(engine, 1);
    game->LoadEditor(static_cast<int>(game->WorldSettings().Settings().size()) - 1);
    Frames(engine, 2);
    for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);
    editor = engine.Scenes().FindFirst<Level::LevelEditor::LevelEditor>();
    if (editor == nullptr) return 1;
    editor->Refs().xSlider->SetValue(1);
    editor->Refs().ySlider->SetValue(1);
    Frames(engine, 10);
    app.Backend().SaveScreenshot(out + "/editor_largest.png");

    // The river world's largest shipped map, test-played: the map between the level's bars.
    editor->DiscardAndLeave();
    for (int i = 0; i < 600 && (game->IsLoading() || engine.Scenes().FindFirst<Level::LevelEditor::LevelEditor>()); ++i)
        Frames(engine, 1);
    game->LoadEditor(1);
    Frames(engine, 2);
    for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);
    editor = engine.Scenes().FindFirst<Level::LevelEditor::LevelEditor>();
    if (editor == nullptr || !editor->Open(engine.GetStorage().DataPath() + "/levels/world2/2-9.txt")) return 1;
    editor->TestPlay();
    manager = nullptr;
    for (int i = 0; i < 600 && (manager == nullptr || game->IsLoading()); ++i) {
        Frames(engine, 1);
        manager = engine.Scenes().FindFirst<Level::LevelManager>();
    }
    if (manager == nullptr) return 1;
    Frames(engine, 10);
    app.Backend().SaveScreenshot(out + "/editor_test_largest.png");
    return 0;
}
