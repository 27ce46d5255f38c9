// Pictures of every tutorial page of the shipped levels, in one language a run, rendered offscreen
// by the SDL backend, with a check that each page's text fits its bubble without a word cut across
// lines. Not a test: run it to look at the pages (tutorial_screenshots OUT_DIR [English|Spanish|
// Chinese|...]); it exits 1 on a problem.
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/game_manager.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/offscreen_game.h"

using namespace Fennick;

namespace {

void Frames(Platform::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tutorial_screenshots OUT_DIR [LANGUAGE]\n");
        return 2;
    }
    const std::string language = argc > 2 ? argv[2] : "English";
    const std::string out = std::string(argv[1]) + "/tutorial_" + language;
    std::filesystem::create_directories(out);
    Platform::SdlApp app(Scenes::Testing::OffscreenOptions("rg-tutorial-shots"));
    Platform::Engine& engine = app.GetEngine();
    engine.GetBackend().RequestDisplay({540, 1080}, true);
    if (!Scenes::StartGame(engine)) return 1;
    Framework::GameManager* game = Framework::GameManager::Instance();
    game->ToggleLanguage(language);
    int problems = 0;
    const auto& worlds = game->WorldSettings().Settings();
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        for (std::size_t l = 0; l < worlds[w].Levels().size(); ++l) {
            const auto& pages = worlds[w].Levels()[l].TutorialUI();
            if (pages.empty()) continue;
            game->LoadLevel(static_cast<int>(w), static_cast<int>(l));
            for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);
            auto* manager = engine.Scenes().FindFirst<Level::LevelManager>();
            if (manager == nullptr) return 1;
            auto* ui = manager->Refs().levelUI;
            for (std::size_t p = 0; p < ui->TutorialContents().size(); ++p) {
                // Mid-drag for the hand of the dragging page.
                Frames(engine, 70);
                const std::string name = std::to_string(w + 1) + "-" + std::to_string(l + 1) + "_page" +
                                         std::to_string(p + 1) + "_" + pages[p].substr(pages[p].find('/') + 1);
                app.Backend().SaveScreenshot(out + "/" + name + ".png");
                const Platform::Text* text = ui->TutorialContents()[p]->GetComponentInChildren<Platform::Text>();
                if (text != nullptr) {
                    const Vec2 box = text->Owner().GetComponent<Platform::RectTransform>()->Size();
                    const Vec2 drawn = text->RenderedSize();
                    if (drawn.x > box.x + 0.5f || drawn.y > box.y + 0.5f) {
                        std::printf("%s: \"%s\" needs %.0fx%.0f in %.0fx%.0f\n", name.c_str(), text->Value().c_str(),
                                    static_cast<double>(drawn.x), static_cast<double>(drawn.y),
                                    static_cast<double>(box.x), static_cast<double>(box.y));
                        ++problems;
                    }
                }
                ui->OnNextTutorialButtonPressed();
            }
        }
    }
    std::printf("tutorial_screenshots: %s, %d problem(s)\n", out.c_str(), problems);
    return problems == 0 ? 0 : 1;
}
