// The in-game hint from a level's start, through the level scene (headless): the H key, then
// frames until the hint shows. "answer_ms" is the time from the key to the end of the frame that
// shows the hint, "slowest_frame_ms" the longest frame meanwhile (the search runs on its own
// thread, so a frame stays as cheap as when nothing searches). Levels: 2-15 and the shipped levels
// whose hint searches longest (1-c2, 2-c3), the generated 7 x 7 and 9 x 9 maps of six cards and
// the dense 9 x 9 one of about 95,000 states (bench/levels, world 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "level_play/level_manager.h"
#include "tools/runegrove_levels/played_level.h"

namespace {

using namespace Fennick;
using Clock = std::chrono::steady_clock;

// arg: 0 the shipped 2-15 (world 2), 7 or 9 a generated map (world 1).
std::string LevelFile(int which) {
    return which == 0 ? std::string(RUNEGROVE_CONTENT_DIR) + "/levels/world2/2-15.txt"
                      : std::string(RUNEGROVE_BENCH_LEVELS) + "/generated_" + std::to_string(which) + "x" +
                            std::to_string(which) + ".txt";
}

// world: its index; file: the level's, under the content folder or bench/levels.
void HintThroughTheScene(benchmark::State& state, const std::string& world, const std::string& file) {
    std::ostringstream quiet;
    Tools::ToolContext context{RUNEGROVE_CONTENT_DIR, quiet, quiet};
    Tools::PlayedLevel level(RUNEGROVE_CONTENT_DIR);
    if (level.Start(context, world, file) != Tools::ExitOk) {
        state.SkipWithError(quiet.str().c_str());
        return;
    }
    Level::LevelManager& manager = level.Manager();
    double slowestFrame = 0;
    double answer = 0;
    for (auto _ : state) {
        const auto asked = Clock::now();
        manager.ShowHint();
        for (;;) {
            const auto begin = Clock::now();
            level.GetEngine().Step(1.0f / 60.0f);
            slowestFrame =
                std::max(slowestFrame, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            // The frame that shows the hint ends the wait.
            if (!manager.HintSearching()) break;
            // A frame's budget, as a real frame loop waits for the display.
            std::this_thread::sleep_until(begin + std::chrono::microseconds(16667));
        }
        answer = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
    }
    state.counters["answer_ms"] = answer;
    state.counters["slowest_frame_ms"] = slowestFrame;
    state.counters["hinted"] = manager.LastHint().has_value() ? 1 : 0;
}
void BM_HintThroughTheScene(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    HintThroughTheScene(state, which == 0 ? "1" : "0", LevelFile(which));
}
BENCHMARK(BM_HintThroughTheScene)->Arg(0)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HintOnLevel(benchmark::State& state, const char* world, const char* file) {
    const std::string path(file);
    HintThroughTheScene(state, world,
                        path.starts_with("levels/") ? std::string(RUNEGROVE_CONTENT_DIR) + "/" + path
                                                    : std::string(RUNEGROVE_BENCH_LEVELS) + "/" + path);
}
BENCHMARK_CAPTURE(BM_HintOnLevel, shipped_1_c2, "0", "levels/world1/1-c2.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HintOnLevel, shipped_2_c3, "1", "levels/world2/2-c3.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HintOnLevel, dense_9x9, "0", "dense_9x9.txt")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
