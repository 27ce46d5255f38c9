// Pictures of every menu screen as the game draws them, rendered offscreen by the SDL backend, in
// one language each run, with a check of what a player would see: every shown label fits its
// box and every shown button is at least 44 px each way. Not a test: run it to look at the
// screens (menu_screenshots OUT_DIR [Chinese|English|Korean|...]); it exits 1 on a problem.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "tests/scenes/screen_tour.h"

using namespace Fennick;

namespace {

// Buttons too small on the screen as it was last drawn.
int SmallButtons(Platform::Engine& engine, const std::string& screen) {
    int problems = 0;
    for (Platform::Button* button : engine.Scenes().FindAll<Platform::Button>()) {
        const Platform::GroupState state = Platform::GroupStateOf(button->Owner());
        if (!button->Owner().ActiveInHierarchy() || state.alpha <= 0.01f || !state.interactable) continue;
        const auto corners = Platform::RequireRectTransform(button->Owner()).ScreenCorners();
        const float w = corners[2].x - corners[0].x;
        const float h = corners[0].y - corners[2].y;
        if (w < 44 || h < 44) {
            std::printf("%s: button %s is %.0fx%.0f px\n", screen.c_str(), button->Owner().Name().c_str(),
                        static_cast<double>(w), static_cast<double>(h));
            ++problems;
        }
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: menu_screenshots OUT_DIR [LANGUAGE]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string languageName = argc > 2 ? argv[2] : "English";
    const auto language = Framework::ParseLanguageName(languageName);
    if (!language) {
        std::fprintf(stderr, "menu_screenshots: no language %s\n", languageName.c_str());
        return 2;
    }
    std::filesystem::create_directories(out);

    Scenes::Testing::ScreenTour tour("rg-menu-shots", *language, 1.0f / 60.0f);
    int problems = 0;
    const std::string prefix = out + "/menu_" + languageName;
    const auto shot = [&](const std::string& name) {
        tour.App().Backend().SaveScreenshot(prefix + "_" + name + ".png");
        for (const auto& overflow : tour.Overflows(name)) {
            std::printf("%s\n", Scenes::Testing::Describe(overflow).c_str());
            ++problems;
        }
        problems += SmallButtons(tour.Engine(), name);
    };
    tour.Menu(shot);
    tour.UnlockedMenu(shot);
    tour.PlayerLevels(shot);
    if (!tour.Ok()) return 1;
    std::printf("menu_screenshots: %s, %d problem(s)\n", prefix.c_str(), problems);
    return problems == 0 ? 0 : 1;
}
