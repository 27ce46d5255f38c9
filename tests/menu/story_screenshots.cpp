// Pictures of the story screen as the game draws it, rendered offscreen by the SDL backend: the
// browser on a complete world, on a locked one, halfway through a drag, and a story playing over
// the screen. Not a test: run it to look (story_screenshots OUT_DIR).
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/game_manager.h"
#include "menu/story_video.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/pointer_events.h"
#include "tests/support/story_menu_scene.h"

using namespace Fennick;

namespace {

void Frames(Platform::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
}

Platform::PointerEventData At(float x) {
    Platform::PointerEventData data;
    data.position = {x, 540};
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: story_screenshots OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out);
    Platform::SdlAppOptions options;
    options.backend.offscreen = true;
    options.contentPath = RUNEGROVE_CONTENT_DIR;
    options.persistentPath = Testing::FreshSaveFolder("rg-story-shots", {0});
    Platform::SdlApp app(options);
    Platform::Engine& engine = app.GetEngine();
    engine.GetBackend().RequestDisplay({540, 1080}, true);
    Testing::StoryMenuScene menu;
    if (!Testing::StartWithStoryMenu(engine, menu)) return 1;
    Frames(engine, 60);

    Menu::StoryVideo& browser = *menu.screen.storyVideo;
    menu.Open(0);
    Frames(engine, 10);
    app.Backend().SaveScreenshot(out + "/story_unlocked.png");

    browser.OnBeginDrag(At(400));
    browser.OnDrag(At(300));
    browser.OnDrag(At(220));
    Frames(engine, 2);
    app.Backend().SaveScreenshot(out + "/story_drag.png");
    browser.OnEndDrag(At(220));
    Frames(engine, 40);
    app.Backend().SaveScreenshot(out + "/story_locked.png");

    browser.Close();
    menu.Open(0, true);
    Frames(engine, 15);
    app.Backend().SaveScreenshot(out + "/story_zoom.png");
    Frames(engine, 60 * 8);
    app.Backend().SaveScreenshot(out + "/story_playing.png");
    browser.Close();
    return 0;
}
