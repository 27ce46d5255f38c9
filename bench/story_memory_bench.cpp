// Resident memory of the game with the story screen open: before a story plays, while the first
// world's story plays through the real decoder (offscreen SDL backend), and after the
// browser is closed. Counters in MiB: rss_idle, rss_playing, rss_closed (and rss_closed_trimmed,
// once the allocator has given back its free pages; rss_idle is measured trimmed too).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <string>

#include "menu/story_video.h"
#include "platform/sdl/sdl_app.h"
#include "tests/support/story_menu_scene.h"

namespace Fennick {
namespace {

double ResidentMiB() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            in >> kib;
            return kib / 1024.0;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

void Frames(Platform::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 30.0f);
}

void StoryMemory(benchmark::State& state) {
    Platform::SdlAppOptions options;
    options.backend.offscreen = true;
    options.contentPath = RUNEGROVE_CONTENT_DIR;
    options.persistentPath = Testing::FreshSaveFolder("rg-story-bench", {0, 1, 2});
    Platform::SdlApp app(options);
    Platform::Engine& engine = app.GetEngine();
    engine.GetBackend().RequestDisplay({540, 1080}, true);
    Testing::StoryMenuScene menu;
    if (!Testing::StartWithStoryMenu(engine, menu)) {
        state.SkipWithError("the catalogue is refused");
        return;
    }
    Frames(engine, 30);

    double idle = 0, playing = 0, closed = 0, trimmed = 0;
    // One story played and closed first, so that the pictures drawn on the way (the still at the
    // sizes of its zoom) are in the caches they stay in; what is left to compare is the video's.
    menu.Open(0, true);
    Frames(engine, 30 * 2);
    menu.screen.storyVideo->Close();
    for (auto _ : state) {
        menu.Open(0);
        Frames(engine, 30);
        malloc_trim(0);
        idle = ResidentMiB();
        menu.screen.storyVideo->Close();
        menu.Open(0, true);
        // The zoom, then three seconds of the story.
        Frames(engine, 30 * 4);
        playing = ResidentMiB();
        if (!menu.player->IsPlaying()) state.SkipWithError("the story did not play");
        menu.screen.storyVideo->Close();
        Frames(engine, 30);
        closed = ResidentMiB();
        malloc_trim(0);
        trimmed = ResidentMiB();
    }
    state.counters["rss_idle"] = idle;
    state.counters["rss_playing"] = playing;
    state.counters["rss_closed"] = closed;
    state.counters["rss_closed_trimmed"] = trimmed;
}

BENCHMARK(StoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Fennick

BENCHMARK_MAIN();
