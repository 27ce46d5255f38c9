// The level generator as a designer runs it: 20 levels of 4 cards on a 6 x 6 map of each world,
// in one thread (goal: a minute a world).
#include <benchmark/benchmark.h>

#include <sstream>

#include "game_data/catalogue.h"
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

}  // namespace
}  // namespace Fennick::Generator

BENCHMARK_MAIN();
