// Settings asset of the world list: the worlds in play order, and the authoring step that gives
// every level without a uid a fresh one.
#pragma once

#include <functional>
#include <vector>

#include "game_data/world_setting.h"

namespace Fennick::Framework {

class WorldSettings {
public:
    const std::vector<WorldSetting>& Settings() const { return _settings; }

    // Authoring only. Levels with a uid of 1 or more are left alone; every other level gets a
    // uniformly drawn uid from 1 to 2147483646 that no level holds yet.
    void GenerateLevelUid();
    // The same with a chosen source of draws (each from 1 to 2147483646).
    void GenerateLevelUid(const std::function<int()>& draw);

    static constexpr int MaxUid = 2147483646;

private:
    friend class CatalogueReader;
    std::vector<WorldSetting> _settings;
};

}  // namespace Fennick::Framework
