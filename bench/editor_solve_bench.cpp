// One editor frame while its solver searches the hardest shipped level on its own thread: the frame's
// cost is what keeps the editor responsive (the goal: well under 50 ms; the search takes none of it).
#include <benchmark/benchmark.h>

#include "editor/level_editor.h"
#include "framework/game_manager.h"
#include "platform/headless/headless_app.h"
#include "scenes/game_scenes.h"

namespace {

using namespace Fennick;

void BM_EditorFrameWhileSolving(benchmark::State& state) {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    if (!Scenes::StartGame(app.GetEngine())) {
        state.SkipWithError("the game did not start");
        return;
    }
    auto* game = Framework::GameManager::Instance();
    app.Step();
    app.StepUntil([game] { return !game->IsLoading(); }, 600);
    game->LoadEditor(2);
    app.StepUntil([game] { return !game->IsLoading(); }, 600);
    auto* editor = app.GetEngine().Scenes().FindFirst<Level::LevelEditor::LevelEditor>();
    if (editor == nullptr || !editor->Open(std::string(RUNEGROVE_CONTENT_DIR) + "/levels/world3/3-15.txt")) {
        state.SkipWithError("the editor did not open the level");
        return;
    }
    editor->ToggleSolve();
    for (auto _ : state) {
        if (!editor->IsSolving()) editor->ToggleSolve();
        app.Step();
    }
}
BENCHMARK(BM_EditorFrameWhileSolving)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
