// The shipped catalogue with its world rules, and its levels read, for the solver's tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "game_data/level_save.h"
#include "level_model/level_validation.h"
#include "solver/card_move.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Level {

// Loads the level catalogue from the content directory and flattens its worlds into one list of
// levels, each with its parsed save and stored solution. All the work happens in the constructor,
// and problems are passed over quietly: a failed catalogue leaves the list empty, and a level that
// does not load as valid is left out.
struct ShippedLevel {
    std::size_t world = 0;
    // Points into the catalogue's world settings, so it must not be used after the
    // ShippedCatalogue that filled it is gone.
    const Framework::WorldSetting* setting = nullptr;
    std::string path;  // under content/
    LevelSave save;
    std::vector<CardMove> solution;  // the stored one
};

struct ShippedCatalogue {
    ShippedCatalogue() : content(RUNEGROVE_CONTENT_DIR) {
        std::ostringstream quiet;
        Tools::ToolContext context{RUNEGROVE_CONTENT_DIR, quiet, quiet};
        if (!Tools::LoadCatalogueWithRules(context, content.storage, catalogue)) return;
        const auto& worlds = catalogue.worldSettings.Settings();
        for (std::size_t w = 0; w < worlds.size(); ++w) {
            for (const Framework::LevelSetting& setting : worlds[w].Levels()) {
                ShippedLevel level{w, &worlds[w], setting.LevelText().path, {}, {}};
                std::string error;
                const std::string path = level.path;
                if (!LoadValidLevel(content.storage, path, worlds[w], level.save, error)) continue;
                const auto text = content.storage.ReadText(
                    Platform::Storage::Join(RUNEGROVE_CONTENT_DIR, path.substr(0, path.size() - 4) + ".solution.txt"));
                // The solution sits beside the level: a/b.txt gives a/b.solution.txt. If it cannot
                // be read, the level stays with an empty solution.
                std::istringstream lines(text.value_or(""));
                for (std::string row; std::getline(lines, row);) {
                    if (row.empty() || row.front() == '#') continue;
                    // A row that does not parse is dropped, not reported.
                    if (auto move = ParseCardMove(row, error)) level.solution.push_back(*move);
                }
                levels.push_back(std::move(level));
            }
        }
    }

    Tools::ContentStorage content;
    Framework::Catalogue catalogue;
    std::vector<ShippedLevel> levels;
};

}  // namespace Fennick::Level
