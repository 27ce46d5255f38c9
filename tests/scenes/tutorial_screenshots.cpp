// Pictures of every tutorial page of the shipped levels, in one language a run, rendered offscreen
// by the SDL backend, with a check that each page's text fits its bubble without a word cut across
// lines. Not a test: run it to look at the pages (tutorial_screenshots OUT_DIR [English|Spanish|
// Chinese|...] [--levels]); it exits 1 on a problem. With --levels it draws every level's screen
// too, and the end menus and notices.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/scenes/screen_tour.h"

using namespace Fennick;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tutorial_screenshots OUT_DIR [LANGUAGE]\n");
        return 2;
    }
    const std::string languageName = argc > 2 ? argv[2] : "English";
    const auto language = Framework::ParseLanguageName(languageName);
    if (!language) {
        std::fprintf(stderr, "tutorial_screenshots: no language %s\n", languageName.c_str());
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/tutorial_" + languageName;
    std::filesystem::create_directories(out);
    Scenes::Testing::ScreenTour tour("rg-tutorial-shots", *language, 1.0f / 60.0f);
    int problems = 0;
    const auto shot = [&](const std::string& name) {
        tour.App().Backend().SaveScreenshot(out + "/" + name + ".png");
        for (const auto& overflow : tour.Overflows(name)) {
            std::printf("%s\n", Scenes::Testing::Describe(overflow).c_str());
            ++problems;
        }
    };
    if (argc > 3 && std::string(argv[3]) == "--levels")
        tour.Levels(shot);
    else
        tour.TutorialPages(shot);
    if (!tour.Ok()) return 1;
    std::printf("tutorial_screenshots: %s, %d problem(s)\n", out.c_str(), problems);
    return problems == 0 ? 0 : 1;
}
