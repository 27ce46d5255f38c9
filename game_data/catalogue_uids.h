// The authoring step "Generate level uid" on the catalogue files themselves: every level without
// a uid gets a fresh one, written into its world file with every other byte of the file kept.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game_data/catalogue.h"

namespace Fennick::Framework {

struct WorldFileRewrite {
    ContentPath file;
    std::string text;                           // the new file text
    std::vector<std::pair<int, int>> assigned;  // (level index, new uid)
};

// Sets In Level._levels[i].Level._uid for each (i, uid) in text, adding the key (and the Level
// group) where missing, and leaves every other byte as it was.
bool SetLevelUidsInText(const std::string& text, const std::vector<std::pair<int, int>>& uids, std::string& out,
                        std::string& error);

// Reads the catalogue under storage's data folder, runs GenerateLevelUid over it and returns the
// world files that change. draw: the random source (null: a seeded uniform one).
bool PlanLevelUids(const Platform::Storage& storage, std::vector<WorldFileRewrite>& rewrites, std::string& error,
                   const std::function<int()>* draw = nullptr);

}  // namespace Fennick::Framework
