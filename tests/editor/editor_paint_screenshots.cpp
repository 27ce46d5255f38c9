// Pictures of painting in the editor, driven by a mouse through the window's own events and
// rendered offscreen by the SDL backend: a path painted in one drag, an object refused on a cell
// without a tile, a fill, the question before a save replaces a file, and a long name in the
// Open list. Not a test: run it to
// look at the screen (editor_paint_screenshots OUT_DIR [LANGUAGE]).
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/drawer.h"
#include "editor/level_editor.h"
#include "framework/game_manager.h"
#include "framework/language.h"
#include "platform/render/camera.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/offscreen_game.h"

using namespace Fennick;

using Scenes::Testing::Centre;
using Scenes::Testing::Frames;

namespace {

void Mouse(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
    }
    SDL_PushEvent(&e);
}

// A press, a move through every point, a release: one frame each.
void Drag(Platform::Engine& engine, const std::vector<Vec2>& points) {
    Mouse(SDL_MOUSEBUTTONDOWN, points.front());
    Frames(engine, 1);
    for (const Vec2& p : points) {
        Mouse(SDL_MOUSEMOTION, p);
        Frames(engine, 1);
    }
    Mouse(SDL_MOUSEBUTTONUP, points.back());
    Frames(engine, 2);
}

void Tap(Platform::Engine& engine, Vec2 at) { Drag(engine, {at}); }

Vec2 CellOnScreen(Platform::Engine& engine, int x, int y) {
    const Vec3 s = Platform::Camera::Main(engine)->WorldToScreenPoint(
        {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0});
    return {s.x, s.y};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: editor_paint_screenshots OUT_DIR [LANGUAGE]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string language = argc > 2 ? argv[2] : "English";
    std::filesystem::create_directories(out);

    Platform::SdlApp app(Scenes::Testing::OffscreenOptions("rg-editor-paint-" + language));
    Platform::Engine& engine = app.GetEngine();
    engine.GetBackend().RequestDisplay({540, 1080}, true);
    if (!Scenes::StartGame(engine)) return 1;
    Framework::GameManager* game = Framework::GameManager::Instance();
    Frames(engine, 2);
    for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);
    game->ToggleLanguage(language);
    game->LoadEditor(0);
    Frames(engine, 2);
    for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);
    auto* editor = engine.Scenes().FindFirst<Level::LevelEditor::LevelEditor>();
    if (editor == nullptr) return 1;
    editor->Refs().xSlider->SetValue(0.7f);  // 6 x 6
    editor->Refs().ySlider->SetValue(0.7f);
    Frames(engine, 10);
    const std::string prefix = out + "/editor_" + language;

    // A winding path in one drag: down the left column, along the bottom, up the right.
    std::vector<Vec2> path;
    for (int y = 0; y < 6; ++y) path.push_back(CellOnScreen(engine, 0, y));
    for (int x = 1; x < 6; ++x) path.push_back(CellOnScreen(engine, x, 5));
    for (int y = 4; y >= 2; --y) path.push_back(CellOnScreen(engine, 5, y));
    Drag(engine, path);
    Frames(engine, 5);
    app.Backend().SaveScreenshot(prefix + "_drag.png");

    // A start point on a cell with no tile: refused, and said.
    Tap(engine, Centre(editor->Refs().levelObjDrawer->At(0)->Owner()));
    Tap(engine, CellOnScreen(engine, 3, 2));
    Frames(engine, 5);
    app.Backend().SaveScreenshot(prefix + "_refused.png");

    // The rest filled with the second tile in one tap.
    Tap(engine, Centre(editor->Refs().tileDrawer->At(1)->Owner()));
    editor->ToggleFill();
    Tap(engine, CellOnScreen(engine, 3, 2));
    Frames(engine, 5);
    app.Backend().SaveScreenshot(prefix + "_fill.png");

    // Start, end, a name that a file of the user's level folder has already: the question.
    editor->ToggleFill();
    Tap(engine, Centre(editor->Refs().levelObjDrawer->At(0)->Owner()));
    Tap(engine, CellOnScreen(engine, 0, 0));
    Tap(engine, Centre(editor->Refs().levelObjDrawer->At(1)->Owner()));
    Tap(engine, CellOnScreen(engine, 5, 2));
    editor->Refs().levelName->SetText("Meadow path");
    const std::string existing = editor->SavePath("Meadow path");
    std::filesystem::create_directories(std::filesystem::path(existing).parent_path());
    std::ofstream(existing) << "{}";
    editor->Save();
    Frames(engine, 5);
    app.Backend().SaveScreenshot(prefix + "_replace.png");
    const bool asked = editor->IsAskingToReplace();

    // A name as long as names go, saved, in the Open list beside the shipped levels.
    editor->CancelReplace();
    editor->Refs().levelName->SetText(std::string(64, 'w'));
    editor->Save();
    editor->ToggleOpenList();
    Frames(engine, 5);
    app.Backend().SaveScreenshot(prefix + "_open_long.png");
    std::printf("editor_paint_screenshots: %s_*.png\n", prefix.c_str());
    return asked ? 0 : 1;
}
