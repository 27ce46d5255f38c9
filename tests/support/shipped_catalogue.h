// The catalogue as shipped, with the world rules' objects that a board plays.
#pragma once

#include <string>

#include "game_data/catalogue.h"
#include "platform/file_system.h"
#include "platform/storage.h"
#include "world_rules/world_rules.h"

namespace Fennick::Testing {

inline bool LoadShippedCatalogue(Framework::Catalogue& catalogue, std::string& error) {
    Platform::OsFileSystem files;
    Platform::Storage storage(files, RUNEGROVE_CONTENT_DIR, RUNEGROVE_CONTENT_DIR);
    Framework::WorldRuleRegistry rules;
    Level::RegisterWorldRules(rules);
    return Framework::LoadCatalogue(storage, &rules, catalogue, error);
}

}  // namespace Fennick::Testing
