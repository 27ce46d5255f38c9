// Turns played on the board, as the solver and check play them: "moves_per_second" over the
// shipped levels' stored solutions; the whole solve of the hardest shipped level (by states) and
// of two generated maps of six cards, 7 x 7 and 9 x 9, and of a dense 9 x 9 one (bench/levels),
// with the moves per second each search plays; the in-game hint from each of those levels' start,
// with the game's limits, and on dense random 7 x 7 maps of each world; and the slowest hint from
// any position one card in on a shipped level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/dense_levels.h"
#include "game_data/catalogue.h"
#include "level_model/level_validation.h"
#include "solver/position.h"
#include "solver/solver.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Level {
namespace {

// The shipped levels with their stored solutions, read once for the benchmarks below. Each entry's
// world points into the catalogue member, so the object must stay where it was built; Levels()
// sees to that by handing out a reference to a single static one.
struct Shipped {
    struct Entry {
        const Framework::WorldSetting* world = nullptr;
        std::string path;
        LevelSave save;
        std::vector<CardMove> solution;
    };

    Shipped() : content(RUNEGROVE_CONTENT_DIR) {
        std::ostringstream quiet;
        Tools::ToolContext context{RUNEGROVE_CONTENT_DIR, quiet, quiet};
        // On failure entries stays empty, and the benchmarks then have no level to play.
        if (!Tools::LoadCatalogueWithRules(context, content.storage, catalogue)) return;
        for (const Framework::WorldSetting& world : catalogue.worldSettings.Settings()) {
            for (const Framework::LevelSetting& setting : world.Levels()) {
                Entry entry{&world, setting.LevelText().path, {}, {}};
                std::string error;
                // A level that does not load as valid is left out, so entries can be shorter than
                // the catalogue's list.
                if (!LoadValidLevel(content.storage, entry.path, world, entry.save, error)) continue;
                // Cuts the last four characters, so the path must end in an extension of that
                // length: "levels/world3/3-8.txt" becomes "levels/world3/3-8.solution.txt".
                const std::string solution = entry.path.substr(0, entry.path.size() - 4) + ".solution.txt";
                // A solution file that cannot be read counts as empty text and gives an entry
                // without moves. Rows that ParseCardMove refuses are skipped.
                std::istringstream lines(
                    content.storage.ReadText(Platform::Storage::Join(RUNEGROVE_CONTENT_DIR, solution)).value_or(""));
                for (std::string row; std::getline(lines, row);)
                    if (auto move = ParseCardMove(row, error)) entry.solution.push_back(*move);
                entries.push_back(std::move(entry));
            }
        }
    }

    Tools::ContentStorage content;
    Framework::Catalogue catalogue;
    std::vector<Entry> entries;
};

const Shipped& Levels() {
    static const Shipped shipped;
    return shipped;
}

void BM_StoredSolutionTurns(benchmark::State& state) {
    const Shipped& shipped = Levels();
    std::vector<Position> starts;
    std::vector<TurnRule> rules;
    for (const auto& entry : shipped.entries) {
        starts.push_back(Position::Start(entry.save, *entry.world));
        rules.push_back(RuleOf(*entry.world));
    }
    long moves = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            Position position = starts[i];
            GameEndStatus status = GameEndStatus::None;
            for (const CardMove& move : shipped.entries[i].solution) {
                PlayMove(position, move, rules[i], status);
                ++moves;
            }
            benchmark::DoNotOptimize(status);
        }
    }
    state.counters["moves_per_second"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoredSolutionTurns)->Unit(benchmark::kMicrosecond);

// The shipped level whose search keeps the most positions.
const Shipped::Entry& Hardest() {
    static const Shipped::Entry* hardest = [] {
        const Shipped::Entry* most = nullptr;
        std::size_t states = 0;
        for (const auto& entry : Levels().entries) {
            const SolveResult result = Solve(entry.save, *entry.world);
            if (most == nullptr || result.states > states) {
                most = &entry;
                states = result.states;
            }
        }
        return most;
    }();
    return *hardest;
}

// A map of world 1 kept in bench/levels, read once.
const LevelSave& BenchLevel(const std::string& name) {
    static std::map<std::string, LevelSave> levels;
    auto it = levels.find(name);
    if (it == levels.end()) {
        const Shipped& shipped = Levels();
        LevelSave save;
        std::string error;
        const std::string path = std::string(RUNEGROVE_BENCH_LEVELS) + "/" + name;
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!ReadValidLevel(text, path, shipped.catalogue.worldSettings.Settings().at(0), save, error))
            throw std::runtime_error(error);
        it = levels.emplace(name, std::move(save)).first;
    }
    return it->second;
}
// The generated map of that side.
const LevelSave& Generated(int side) {
    return BenchLevel("generated_" + std::to_string(side) + "x" + std::to_string(side) + ".txt");
}
const Framework::WorldSetting& FirstWorld() { return Levels().catalogue.worldSettings.Settings().at(0); }

void Report(benchmark::State& state, const SolveResult& result, std::size_t played) {
    state.counters["states"] = static_cast<double>(result.states);
    state.counters["solution_moves"] = static_cast<double>(result.moves.size());
    state.counters["moves_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}

void BM_SolveHardestLevel(benchmark::State& state) {
    const Shipped::Entry& hardest = Hardest();
    state.SetLabel(hardest.path);
    std::size_t played = 0;
    SolveResult result;
    for (auto _ : state) {
        result = Solve(hardest.save, *hardest.world);
        played += result.played;
    }
    Report(state, result, played);
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

// The whole search of a map of world 1, again and again.
void SolveMap(benchmark::State& state, const LevelSave& save) {
    std::size_t played = 0;
    SolveResult result;
    for (auto _ : state) {
        result = Solve(save, FirstWorld());
        played += result.played;
    }
    Report(state, result, played);
}

// arg: the map's side, 7 or 9.
void BM_SolveGeneratedMap(benchmark::State& state) { SolveMap(state, Generated(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_SolveGeneratedMap)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond);

// The dense 9 x 9 map of six cards kept in bench/levels (about 95,000 states; made by
// dense_level 0 9 95008 5001).
void BM_SolveDenseMap(benchmark::State& state) { SolveMap(state, BenchLevel("dense_9x9.txt")); }
BENCHMARK(BM_SolveDenseMap)->Unit(benchmark::kMillisecond);

// The in-game hint from a level's start, with the limits the game gives it: 0 the hardest shipped
// level, 7 and 9 the generated maps, 95 the dense 9 x 9 one.
void BM_HintFromStart(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const LevelSave& save = which == 0 ? Hardest().save : which == 95 ? BenchLevel("dense_9x9.txt") : Generated(which);
    const Framework::WorldSetting& world = which == 0 ? *Hardest().world : FirstWorld();
    const Position start = Position::Start(save, world);
    const TurnRule rule = RuleOf(world);
    Hint hint;
    for (auto _ : state) {
        hint = NextHint(start, rule, HintLimits());
        benchmark::DoNotOptimize(hint);
    }
    state.counters["solved"] = hint.outcome == SolveOutcome::Solved ? 1 : 0;
}
BENCHMARK(BM_HintFromStart)->Arg(0)->Arg(7)->Arg(9)->Arg(95)->Unit(benchmark::kMillisecond);

// The hint from the start of dense random 7 x 7 maps of six cards of each world (dense_levels.h,
// seeds 1 to 25), as the editor can make them: how many it answers and the slowest answer, how
// many pass its limits and the slowest of those to say so.
void BM_HintOnDenseMaps(benchmark::State& state) {
    const auto& worlds = Levels().catalogue.worldSettings.Settings();
    const Framework::WorldSetting& world = worlds.at(static_cast<std::size_t>(state.range(0)));
    const TurnRule rule = RuleOf(world);
    int solved = 0;
    int passed = 0;
    double slowestSolved = 0;
    double slowestPassed = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= 25; ++seed) {
            const Position start = Position::Start(DenseLevel(world, 7, seed), world);
            const auto begin = std::chrono::steady_clock::now();
            const Hint hint = NextHint(start, rule, HintLimits());
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            if (hint.outcome == SolveOutcome::Solved) {
                ++solved;
                slowestSolved = std::max(slowestSolved, ms);
            } else {
                ++passed;
                slowestPassed = std::max(slowestPassed, ms);
            }
        }
    }
    state.counters["answered"] = solved;
    state.counters["slowest_answer_ms"] = slowestSolved;
    state.counters["past_limits"] = passed;
    state.counters["slowest_past_limits_ms"] = slowestPassed;
}
BENCHMARK(BM_HintOnDenseMaps)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

// A hint from every position one card in on every shipped level (each card, turn and cell
// centre that is played and leaves the game open): "slowest_ms" is the longest a hint took.
void BM_HintsOneCardIn(benchmark::State& state) {
    const Shipped& shipped = Levels();
    std::vector<std::pair<TurnRule, Position>> positions;
    for (const auto& entry : shipped.entries) {
        const Position start = Position::Start(entry.save, *entry.world);
        const TurnRule rule = RuleOf(*entry.world);
        for (std::size_t c = 0; c < start.cards.size(); ++c) {
            for (int angle = 0; angle < 360; angle += 90) {
                const Int2 size = start.board.Size();
                for (int y = 0; y < size.y; ++y) {
                    for (int x = 0; x < size.x; ++x) {
                        Position next = start;
                        GameEndStatus status = GameEndStatus::None;
                        const CardMove move{
                            static_cast<int>(c), angle, {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f}};
                        if (PlayMove(next, move, rule, status) && status == GameEndStatus::None)
                            positions.emplace_back(rule, std::move(next));
                    }
                }
            }
        }
    }
    double slowest = 0;
    for (auto _ : state) {
        for (const auto& [rule, position] : positions) {
            const auto begin = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(NextHint(position, rule));
            slowest = std::max(
                slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_HintsOneCardIn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Fennick::Level

BENCHMARK_MAIN();
