// The level generator as a designer runs it: 20 levels of 4 cards on a 6 x 6 map of each world,
// in one thread (goal: a minute a world); and the daily puzzle as the device makes it, for 14 days
// running from a Monday, each proven before it is shown (goal: under a second a day; the counter
// "slowest_day_s" is the slowest of the 14), and every day of a year.
#include <benchmark/benchmark.h>

#include <sstream>

#include <algorithm>
#include <chrono>
#include "game_data/catalogue.h"

#include "generator/daily_puzzle.h"
#include "generator/level_generator.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Generator {
namespace {

struct Shipped {
    Shipped() : content(RUNEGROVE_CONTENT_DIR) {
        std::ostringstream quiet;
        Tools::ToolContext context{RUNEGROVE_CONTENT_DIR, quiet, quiet};
        Tools::LoadCatalogueWithRules(context, content.storage, catalogue);
    }
    Tools::ContentStorage content;
    Framework::Catalogue catalogue;
};

const Shipped& Catalogue() {
    static const Shipped shipped;
    return shipped;
}

void BM_TwentyFourCardLevels(benchmark::State& state) {
    const auto& world = Catalogue().catalogue.worldSettings.Settings().at(static_cast<std::size_t>(state.range(0)));
    GenerateOptions options;
    options.cards = 4;
    options.size = {6, 6};
    options.count = 20;
    std::size_t made = 0;
    for (auto _ : state) {
        const auto levels = GenerateLevels(world, options);
        made = levels.size();
        benchmark::DoNotOptimize(levels.data());
    }
    state.counters["levels"] = static_cast<double>(made);
}
BENCHMARK(BM_TwentyFourCardLevels)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

void BM_DailyPuzzleFortnight(benchmark::State& state) {
    const auto& worlds = Catalogue().catalogue.worldSettings;
    double slowest = 0;
    int made = 0;
    for (auto _ : state) {
        for (int k = 0; k < 14; ++k) {
            const CalendarDate date{2027, 1, 4 + k};  // from Monday the 4th to Sunday the 17th
            const auto start = std::chrono::steady_clock::now();
            const auto puzzle = MakeDailyPuzzle(worlds, date);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, seconds);
            state.counters["day" + std::to_string(k + 1) + "_s"] = seconds;
            if (puzzle) ++made;
        }
    }
    state.counters["slowest_day_s"] = slowest;
    state.counters["days_made"] = made;
}
BENCHMARK(BM_DailyPuzzleFortnight)->Unit(benchmark::kSecond)->Iterations(1);

// Every day of a year from Monday 2027-01-04: the slowest day, the days whose candidates did not
// reach their range of the measure ("out_of_range") or gave none of the day's cards ("fewer_cards"),
// and the days (Tuesday to Sunday) that measure less than the day before ("easier_than_before").
void BM_DailyPuzzleYear(benchmark::State& state) {
    const auto& worlds = Catalogue().catalogue.worldSettings;
    const int worldCount = static_cast<int>(worlds.Settings().size());
    double slowest = 0;
    int outOfRange = 0;
    int fewer = 0;
    int easier = 0;
    int made = 0;
    for (auto _ : state) {
        const long monday = CalendarDate{2027, 1, 4}.DaysSinceEpoch();
        int before = 0;
        for (long k = 0; k < 364; ++k) {
            const CalendarDate date = CalendarDate::FromDaysSinceEpoch(monday + k);
            const auto start = std::chrono::steady_clock::now();
            const auto puzzle = MakeDailyPuzzle(worlds, date);
            slowest =
                std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!puzzle) continue;
            ++made;
            const DailyPlan plan = PlanOf(date, worldCount);
            const int score = puzzle->difficulty.Score();
            if (score < plan.minDifficulty || score >= plan.maxDifficulty) ++outOfRange;
            if (static_cast<int>(puzzle->solution.size()) < plan.cards) ++fewer;
            if (date.Weekday() > 0 && score < before) ++easier;
            before = score;
        }
    }
    state.counters["slowest_day_s"] = slowest;
    state.counters["days_made"] = made;
    state.counters["out_of_range"] = outOfRange;
    state.counters["fewer_cards"] = fewer;
    state.counters["easier_than_before"] = easier;
}
BENCHMARK(BM_DailyPuzzleYear)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace Fennick::Generator

BENCHMARK_MAIN();
