// Heap allocations per drag event of the placement preview (Init on a drag's start, Move and
// CanPerform on every drag event): the "allocs_per_call" counter must read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "game_data/catalogue.h"
#include "level_model/level_obj.h"
#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"
#include "platform/headless/headless_app.h"
#include "platform/media/audio_player.h"
#include "platform/render/tile_surface.h"
#include "runes/rune_indicator.h"
#include "runes/rune_level.h"

// Replacing the global allocation functions is the only way to see every allocation, so this
// program keeps the one counter that does it.
namespace {
// Switched on only around the measured call, so that building the scene and the benchmark
// library's own work stay out of the count. Both variables are atomic because an allocation on any
// thread passes through operator new, and they are constant-initialised, so allocations made
// before main find them ready.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Nothing in here may allocate through new, or it would call itself. Relaxed order is enough for a
// plain tally. malloc(0) may return null, which would look like a failure, so an empty request
// asks for one byte.
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
// Memory comes from malloc above, so each form of delete has to hand it to free; the sized forms
// ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Fennick::Level::Rune {
namespace {

// The position in _levelObjs is the id that Place takes below: 0 is the start point, 1 the end
// point, 2 the plant with its two stages and 3 the block. Reordering the list changes what the
// scene places.
const char* WorldText = R"({
  "In Level": {
    "_tiles": ["art/tiles/w1/ground_0.svg"],
    "_levelObjs": [
      {"Type": 2, "L0": ["art/objects/start_point.svg"]},
      {"Type": 3, "L0": ["art/objects/end_point_0.svg"]},
      {"Type": 0, "L0": ["art/objects/plants/w1/plant_0.svg"], "L1": ["art/objects/plants/w1/plant_1.svg"]},
      {"Type": 1, "L0": ["art/objects/blocks/w1/block.svg"]}
    ],
    "_growSound": "audio/sfx/grow.ogg",
    "_shrinkSound": "audio/sfx/shrink.ogg"
  }
})";

// The least a RuneIndicator needs of a level: interaction is always allowed and the two callbacks
// for a performed card do nothing. The map editors are owned here and stay null until Scene's
// constructor makes them; world is only borrowed from Scene.
struct Level : RuneLevel {
    std::unique_ptr<Editor::TileMapEditor> tiles;
    std::unique_ptr<Editor::ObjMapEditor> objs;
    const Framework::WorldSetting* world = nullptr;
    bool CanInteractWithRune() const override { return true; }
    void BeforeRunePerformed(RuneCard&) override {}
    void OnRunePerformed(const std::vector<Vec3>&, std::span<const RuneType>) override {}
    Editor::TileMapEditor* TileMapEditor() const override { return tiles.get(); }
    Editor::ObjMapEditor* ObjMapEditor() const override { return objs.get(); }
    const Framework::WorldSetting* WorldSetting() const override { return world; }
};

// A 9 x 9 level with plants and blocks scattered over it and the preview with its nine cells.
struct Scene {
    Platform::HeadlessApp app{RUNEGROVE_CONTENT_DIR};
    Framework::WorldSetting world;
    Platform::SharedVec2 mapSize;
    Level level;
    // These four point to objects that belong to the app's scene. They are null until the scene is
    // built by LoadNow.
    RuneIndicator* indicator = nullptr;
    Obj::LevelObj* prefab = nullptr;
    Platform::GameObject* objRoot = nullptr;
    Platform::TileSurface* surface = nullptr;

    Scene() {
        std::string error;
        Framework::CatalogueReader::ReadWorldSetting(WorldText, "w.json", nullptr, world, error);
        Platform::Engine& engine = app.GetEngine();
        // The function captures this and stores the pointers used further down, so the Scene must
        // stay at its address and the load must come before the editors are made.
        engine.Scenes().Register("Level", [this](Platform::Scene& scene) {
            Platform::GameObject& root = scene.CreateRoot("Level");
            Platform::GameObject& obj = root.CreateChild("LevelObj");
            auto& renderer = obj.AddComponent<Platform::SpriteRenderer>();
            prefab = &obj.AddComponent<Obj::LevelObj>(Obj::LevelObj::SceneRefs{&renderer, nullptr});
            // The object serves as the pattern for the placed ones, so it is switched off itself.
            obj.SetActive(false);
            objRoot = &root.CreateChild("Objects");
            surface = &root.CreateChild("Tiles").AddComponent<Platform::TileSurface>();
            Platform::GameObject& preview = root.CreateChild("RuneIndicator");
            Platform::GameObject& cellRoot = preview.CreateChild("Cells");
            RuneIndicator::SceneRefs refs;
            refs.cellRoot = &cellRoot;
            for (int i = 0; i < 9; ++i) {
                Platform::GameObject& cell = cellRoot.CreateChild("Cell");
                // Row by row from the top left, around the centre: cell 0 is at (-1, 1), cell 4 at
                // (0, 0) and cell 8 at (1, -1).
                cell.SetLocalPosition(Vec3(static_cast<float>(i % 3 - 1), static_cast<float>(1 - i / 3), 0));
                Platform::GameObject& yes = cell.CreateChild("CanPerform");
                Platform::GameObject& no = cell.CreateChild("CannotPerform");
                refs.indicatorCells[static_cast<std::size_t>(i)] =
                    &cell.AddComponent<RuneIndicatorCell>(RuneIndicatorCell::SceneRefs{&yes, &no});
            }
            // Only the address is handed over here; the size itself is set after the map is
            // filled.
            refs.mapSize = &mapSize;
            refs.levelManager = &level;
            refs.audioSource = &preview.AddComponent<Platform::AudioPlayer>();
            indicator = &preview.AddComponent<RuneIndicator>(refs);
        });
        engine.Scenes().LoadNow("Level");
        const Int2 size{9, 9};
        level.world = &world;
        level.tiles = std::make_unique<Editor::TileMapEditor>(*surface, size, world);
        level.objs = std::make_unique<Editor::ObjMapEditor>(*prefab, size, world, *objRoot);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                // Leaves holes in the ground along two diagonals, where x + y is 3 or 10, which
                // makes 11 of the 81 cells.
                if ((x + y) % 7 != 3) level.tiles->Place(Int2{x, y}, 0);
                // Picks the 21 cells where x and y leave the same remainder by 4. A sum divisible
                // by 3 gives a block, otherwise a plant: (0, 0) and (5, 1) get blocks, (1, 1) a
                // plant.
                if ((x * 3 + y) % 4 == 0) level.objs->Place(Int2{x, y}, (x + y) % 3 == 0 ? 3 : 2, 0);
            }
        mapSize.SetValue({9, 9});
        indicator->Show();
    }
};

// A card with no empty slot: five positive runes on the even slots and four negative ones between
// them.
RuneCardRecord Full() {
    RuneCardRecord r;
    for (std::size_t i = 0; i < 9; ++i) r.RuneTypes[i] = i % 2 ? RuneType::Negative : RuneType::Positive;
    return r;
}

// The positions a finger passes over in one drag across the map and past its edges.
constexpr std::array<Vec3, 8> Path = {Vec3{-2.0f, 1.0f, 0},   Vec3{0.7f, -0.4f, 0}, Vec3{2.5f, -2.5f, 0},
                                      Vec3{4.1f, -3.9f, 0},   Vec3{6.5f, -5.5f, 0}, Vec3{8.9f, -8.8f, 0},
                                      Vec3{11.0f, -12.0f, 0}, Vec3{3.5f, -6.5f, 0}};

// Runs step once per iteration with the number of calls made so far, which the benchmarks use to
// vary their input. The counter is the mean over all calls, so a single allocation in 1000 calls
// gives 0.001 and not 0.
template <class Step>
void CountAllocations(benchmark::State& state, Step step) {
    long calls = 0;
    // The library may run a benchmark function several times with different iteration counts, so
    // each run starts from zero.
    g_allocations = 0;
    for (auto _ : state) {
        g_counting = true;
        step(calls);
        g_counting = false;
        ++calls;
    }
    // The divisor falls back to 1 so that a run without iterations does not divide by zero.
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(g_allocations.load()) / static_cast<double>(calls > 0 ? calls : 1));
}

void BM_RuneIndicatorInit(benchmark::State& state) {
    Scene scene;
    const std::array<RuneCardRecord, 2> runes = {Full(), RuneCardRecord{}};
    std::array<RuneCardRecord, 2> patterns = runes;
    // The second pattern has just two runes, so successive calls switch between nine filled slots
    // and two, and a buffer that grew with the pattern would show up.
    patterns[1].RuneTypes[1] = RuneType::Positive;
    patterns[1].RuneTypes[4] = RuneType::Negative;
    CountAllocations(state, [&](long i) {
        // Rotations go 0, 90, 180, 270 and start again; the full card meets 0 and 180, the small
        // one 90 and 270.
        scene.indicator->Init(patterns[static_cast<std::size_t>(i % 2)], static_cast<int>(i % 4) * 90);
    });
}

void BM_RuneIndicatorMove(benchmark::State& state) {
    Scene scene;
    const RuneCardRecord rune = Full();
    // Done before counting starts, so only Move is measured.
    scene.indicator->Init(rune, 90);
    // Wraps around after eight calls. Neighbouring entries differ, also from the last to the
    // first, so no call repeats the position before it.
    CountAllocations(state, [&](long i) { scene.indicator->Move(Path[static_cast<std::size_t>(i) % Path.size()]); });
}

void BM_RuneIndicatorCanPerform(benchmark::State& state) {
    Scene scene;
    const RuneCardRecord rune = Full();
    scene.indicator->Init(rune, 0);
    // One fixed position within the map, so the loop repeats the check alone. DoNotOptimize keeps
    // the compiler from dropping the unused answer.
    scene.indicator->Move({4.5f, -4.5f, 0});
    CountAllocations(state, [&](long) { benchmark::DoNotOptimize(scene.indicator->CanPerform()); });
}

BENCHMARK(BM_RuneIndicatorInit);
BENCHMARK(BM_RuneIndicatorMove);
BENCHMARK(BM_RuneIndicatorCanPerform);

}  // namespace
}  // namespace Fennick::Level::Rune

BENCHMARK_MAIN();
