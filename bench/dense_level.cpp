// Writes a dense random map (dense_levels.h) whose whole search keeps about a number of states:
//   dense_level WORLD SIDE STATES [FIRST_SEED]
// tries seeds from FIRST_SEED on until a map that the solver wins keeps STATES within 5 %, and
// prints it as a level file, its seed and states on standard error. STATES 0 lists the search of
// every seed from FIRST_SEED to FIRST_SEED + 99 instead, whole and as the hint searches (its
// limits, the win first), with the time the hint took; STATES -1 prints the map of FIRST_SEED.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "bench/dense_levels.h"
#include "game_data/catalogue.h"
#include "solver/solver.h"
#include "tools/runegrove_levels/tool_support.h"

int main(int argc, char** argv) {
    using namespace Fennick;
    if (argc < 4) {
        std::cerr << "usage: dense_level WORLD SIDE STATES [FIRST_SEED]\n";
        return 2;
    }
    const auto worldIndex = static_cast<std::size_t>(std::stoul(argv[1]));
    const int side = std::stoi(argv[2]);
    const double wanted = std::stod(argv[3]);
    std::uint64_t seed = argc > 4 ? std::stoull(argv[4]) : 1;
    std::ostringstream quiet;
    Tools::ToolContext context{RUNEGROVE_CONTENT_DIR, quiet, quiet};
    Tools::ContentStorage content(RUNEGROVE_CONTENT_DIR);
    Framework::Catalogue catalogue;
    if (!Tools::LoadCatalogueWithRules(context, content.storage, catalogue)) {
        std::cerr << quiet.str();
        return 1;
    }
    const Framework::WorldSetting& world = catalogue.worldSettings.Settings().at(worldIndex);
    const std::uint64_t first = seed;
    for (;; ++seed) {
        const Level::LevelSave save = Level::DenseLevel(world, side, seed);
        if (wanted < 0) {
            std::cout << Level::WriteLevelSave(save) << "\n";
            return 0;
        }
        const Level::SolveResult result = Level::Solve(save, world);
        const auto states = static_cast<double>(result.states);
        if (wanted == 0) {
            Level::SolveOptions hint;
            hint.findWinFirst = true;
            hint.limits = Level::HintLimits();
            const auto begin = std::chrono::steady_clock::now();
            const Level::SolveResult quick = Level::Solve(save, world, hint);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            const auto said = [](const Level::SolveResult& r) {
                return std::string(r.outcome == Level::SolveOutcome::Solved ? "solved" : "not solved") + ", " +
                       std::to_string(r.states) + " states, " + std::to_string(r.moves.size()) + " cards";
            };
            std::cout << "seed " << seed << ": " << said(result) << "; as the hint: " << said(quick) << ", " << ms
                      << " ms\n";
            if (seed == first + 99) return 0;
            continue;
        }
        if (result.outcome != Level::SolveOutcome::Solved || states < 0.95 * wanted || states > 1.05 * wanted) continue;
        std::cerr << "seed " << seed << ": " << result.states << " states, " << result.moves.size() << " cards\n";
        std::cout << Level::WriteLevelSave(save) << "\n";
        return 0;
    }
}
